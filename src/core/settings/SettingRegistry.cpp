#include "core/settings/SettingRegistry.h"

#include "core/settings/SettingReads.h"

#include <span>
#include <vector>

namespace {

std::vector<std::span<const CSettingDefinition>>& Tables() {
  static std::vector<std::span<const CSettingDefinition>> tables;
  return tables;
}

}  // namespace

bool AddSettingDefinitions(const CSettingDefinition* first, size_t count) {
  Tables().emplace_back(first, count);
  return true;
}

void RegisterProgramSettings() {
  for (const auto& table : Tables())
    for (const CSettingDefinition& d : table)
      RegisterSetting(d.section, d.entry, d.def, d.kind, d.anyUser ? TRUE : FALSE, d.perComputer ? TRUE : FALSE);
}

size_t SettingDefinitionCount() {
  size_t n = 0;
  for (const auto& table : Tables()) n += table.size();
  return n;
}
