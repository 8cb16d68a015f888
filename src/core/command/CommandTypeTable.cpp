#include "core/command/CommandTypeTable.h"

#include "core/command/CommandTypeRegistry.h"
#include "core/command/CommandWordLists.h"

CCommandTypeTables& CommandTypeTables() {
  static CCommandTypeTables tables;
  return tables;
}

void RegisterCommandType(CConfiguration record) { CommandTypeTables().m_CommandTypes.push_back(std::move(record)); }

void InitCommandTypes() {
  CCommandTypeTables& t = CommandTypeTables();
  t.m_CommandTypes.clear();
  t.m_CommandTypeMap.clear();
  RegisterCommandTypes1();
  RegisterCommandTypes2();
  for (const CConfiguration& c : t.m_CommandTypes) t.m_CommandTypeMap[c.TypeId] = c;
  BuildMajorWords();
  BuildTypeToggles();
}

bool LookupCommandType(int type, CConfiguration& out) {
  const auto& map = CommandTypeTables().m_CommandTypeMap;
  auto it = map.find(type);
  if (it == map.end()) return false;
  out = it->second;
  return true;
}
