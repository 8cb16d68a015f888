#include "core/callbacks/SharedSettingsKeys.h"

#include <set>
#include <string>

#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"
#include "platform/registry/Registry.h"

CSharedKeyServices& SharedKeyServices() {
  static CSharedKeyServices services;
  return services;
}

void open_settings_keys_to_users() {
  int machines = SharedKeyServices().MachineCount ? SharedKeyServices().MachineCount() : 1;
  if (machines < 1) machines = 1;
  if (machines > CSetting::kMachines) machines = CSetting::kMachines;
  std::set<std::wstring> handled;
  CSettingsTree& tree = GetSettingsTree();
  for (CSetting* s = tree.first(); s; s = tree.next(s)) {
    if (!(s->AnyUser() && s->PerComputer())) continue;
    if (!handled.insert(s->SectionName(0).GetString()).second) continue;
    for (int m = 0; m < machines; ++m) {
      HKEY key = nullptr;
      if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, s->KeyPath(m), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                         nullptr, &key, nullptr) != ERROR_SUCCESS)
        continue;
      RegCloseKey(key);
      if (SharedKeyServices().GrantUsersAccess) SharedKeyServices().GrantUsersAccess(s->KeyPath(m));
    }
  }
}
