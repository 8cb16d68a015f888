#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/callbacks/SharedSettingsKeys.h"
#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "platform/registry/Registry.h"

namespace {

bool KeyExists(const wchar_t* path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

TEST(SharedSettingsKeys, KeysForEveryMachineOfQualifyingSections) {
  char tmpl[] = "/tmp/vtx_sharedkeys_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  setenv("VTX_REGISTRY_DIR", dir.c_str(), 1);
  RegistryReset();
  CSettingsTree::delete_tree_nodes(&GetSettingsTree());
  RegisterSetting(L"Probe", L"A", L"0", SETTING_INT, TRUE, TRUE);  // registered as USER_Probe
  RegisterSetting(L"Probe", L"B", L"0", SETTING_INT, TRUE, TRUE);
  RegisterSetting(L"Machine", L"Scale", L"0", SETTING_INT, FALSE, TRUE);
  RegisterSetting(L"Option", L"Speed", L"0", SETTING_INT, TRUE, FALSE);
  SharedKeyServices().MachineCount = [] { return 3; };
  open_settings_keys_to_users();
  EXPECT_TRUE(KeyExists(L"Software\\ORX\\Veltrix\\USER_Probe"));
  EXPECT_TRUE(KeyExists(L"Software\\ORX\\Veltrix\\USER_Probe_CMM2"));
  EXPECT_TRUE(KeyExists(L"Software\\ORX\\Veltrix\\USER_Probe_CMM3"));
  EXPECT_FALSE(KeyExists(L"Software\\ORX\\Veltrix\\USER_Probe_CMM4"));
  EXPECT_FALSE(KeyExists(L"Software\\ORX\\Veltrix\\Machine"));
  EXPECT_FALSE(KeyExists(L"Software\\ORX\\Veltrix\\Option"));
  SharedKeyServices() = CSharedKeyServices();
  CSettingsTree::delete_tree_nodes(&GetSettingsTree());
  RegistryReset();
  std::system(("rm -rf " + dir).c_str());
}
