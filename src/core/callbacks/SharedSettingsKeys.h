#pragma once
// Run once with the command-line switch "/s": creates the per-computer keys of the
// settings that any user may change, for every machine, so that later runs without
// administrator rights can store them.
void open_settings_keys_to_users();

// The number of machines: the machine interfaces of the machine list and the number
// configured at start-up, at least 1.
struct CSharedKeyServices {
  // Empty: 1 machine. Provided by: the machine interface.
  int (*MachineCount)() = nullptr;
  // Grants the users group read and write access to a per-computer key; false when
  // the registry keeps no access lists.
  // Empty: false. Provided by: the settings store.
  bool (*GrantUsersAccess)(const wchar_t* path) = nullptr;
};
CSharedKeyServices& SharedKeyServices();
