#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "platform/registry/Registry.h"

namespace {

// Every test starts from an empty registry in a temporary folder and an empty store.
class SettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_setting_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    RegistryReset();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    AdminPrivileges = FALSE;
  }
  void TearDown() override {
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  // Forgets everything in memory, as a new start of the program does.
  void Restart() {
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
  }
  CString RegistryText(HKEY root, LPCWSTR path, LPCWSTR name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<no key>";
    wchar_t buffer[512] = {};
    DWORD size = sizeof buffer, type = 0;
    LSTATUS rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? CString(buffer) : CString(L"<no value>");
  }
  std::string dir_;
};

}  // namespace

TEST_F(SettingTest, DoubleTextTrimsZerosAndHidesHugeValues) {
  struct Case { double value; bool keep; const wchar_t* text; };
  const Case cases[] = {
      {2.5, false, L"2.5"}, {100, false, L"100"}, {-0.0, false, L"0"}, {0.1, false, L"0.1"},
      {1e120, false, L"0"}, {1e-120, false, L"0"}, {-3.25, false, L"-3.25"},
  };
  CSetting s(L"Option", L"Tol", 0.0, SETTING_DOUBLE, TRUE, FALSE);
  for (const auto& c : cases) {
    s.m_dValue[0] = c.value;
    EXPECT_EQ(s.GetValueText(0, c.keep), CString(c.text)) << c.value;
  }
  s.m_dValue[0] = 1e120;
  s.GetValueText(0, false);
  EXPECT_EQ(s.m_dValue[0], 0.0);  // the value itself is set to 0
}

TEST_F(SettingTest, SetStringConvertsIntoEveryKind) {
  struct Case { int kind; const wchar_t* text; const wchar_t* stored; };
  const Case cases[] = {
      {SETTING_DWORD, L"0x10", L"16"}, {SETTING_INT, L"0x10", L"0"},   {SETTING_INT, L"-12abc", L"-12"},
      {SETTING_BOOL, L"true", L"FALSE"}, {SETTING_BOOL, L"1", L"TRUE"}, {SETTING_BOOL, L"TRUE", L"TRUE"},
      {SETTING_DOUBLE, L"2.50x", L"2.5"}, {SETTING_COLOR, L"010", L"8"},  {SETTING_STRING, L"abc", L"abc"},
  };
  for (const auto& c : cases) {
    CSetting s(L"Conv", L"Value", L"", SETTING_STRING, TRUE, FALSE);
    s.m_nKind = c.kind;
    s.m_nRegType = (c.kind == SETTING_INT || c.kind == SETTING_DWORD || c.kind == SETTING_COLOR) ? REG_DWORD : REG_SZ;
    ASSERT_TRUE(s.SetStringValue(0, c.text)) << c.text;
    EXPECT_EQ(s.GetValueText(0, true), CString(c.stored)) << c.kind << " " << c.text;
  }
}

TEST_F(SettingTest, TypedSetsOnATextSetting) {
  CSetting s(L"Conv", L"Text", L"x", SETTING_STRING, TRUE, FALSE);
  ASSERT_TRUE(s.SetBoolValue(0, true));
  EXPECT_EQ(s.m_strValue[0], CString(L"TRUE"));
  ASSERT_TRUE(s.SetIntValue(1, -4));
  EXPECT_EQ(s.m_strValue[1], CString(L"-4"));
  ASSERT_TRUE(s.SetDoubleValue(2, 1.5));
  EXPECT_EQ(s.m_strValue[2], CString(L"1.500000"));
}

TEST_F(SettingTest, ValuesPersistAcrossARestartPerMachine) {
  RegisterSetting(L"Option", L"Speed", L"5", SETTING_INT, TRUE, FALSE);
  RegisterSetting(L"Option", L"Tol", L"0.5", SETTING_DOUBLE, TRUE, FALSE);
  CSetting* speed = GetSettingsTree().find(L"OPTIONSPEED");
  ASSERT_NE(speed, nullptr);
  ASSERT_TRUE(speed->SetIntValue(2, 42));
  ASSERT_TRUE(GetSettingsTree().find(L"OPTIONTOL")->SetDoubleValue(0, 0.1));
  // Doubles are kept as text with ten decimals; machine 3 under "Option_CMM3".
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\Option", L"Tol"), CString(L"0.1000000000"));
  EXPECT_EQ(RegistryText(HKEY_USERS, L".DEFAULT\\Software\\ORX\\Veltrix\\Option", L"Tol"), CString(L"0.1000000000"));

  Restart();
  RegisterSetting(L"Option", L"Speed", L"5", SETTING_INT, TRUE, FALSE);
  RegisterSetting(L"Option", L"Tol", L"0.5", SETTING_DOUBLE, TRUE, FALSE);
  speed = GetSettingsTree().find(L"OPTIONSPEED");
  EXPECT_TRUE(speed->IsStored(2));
  EXPECT_FALSE(speed->IsStored(0));
  EXPECT_EQ(speed->m_nValue[2], 42);
  EXPECT_EQ(GetSettingInt(L"Option_CMM3", L"Speed", 7), 42);
  // The program's own read answers the registered default, the exported read the caller's.
  EXPECT_EQ(GetSettingInt(L"Option", L"Speed", 7), 5);
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"Speed", 7), 7);
  EXPECT_EQ(GetSettingString(L"option", L"TOL", L""), CString(L"0.1"));
}

TEST_F(SettingTest, RegistrationKeysAndUserVariant) {
  RegisterSetting(L"NCSensorSettings", L"CGThreshold", L"3", SETTING_INT, TRUE, TRUE);
  RegisterSetting(L"Colors", L"Back", L"RGB(1,2,3)", SETTING_COLOR, TRUE, FALSE);
  RegisterSetting(L"Flags", L"On", L"True", SETTING_BOOL, TRUE, FALSE);
  RegisterSetting(L"Flags", L"On", L"false", SETTING_BOOL, TRUE, FALSE);  // present already: unchanged
  EXPECT_NE(GetSettingsTree().find(L"USER_NCSENSORSETTINGSCGTHRESHOLD"), nullptr);
  EXPECT_EQ(GetSettingInt(L"NCSensorSettings_CMM2", L"CGThreshold", 0), 3);
  EXPECT_EQ(GetSettingDWORD(L"Colors", L"Back", 0), 1u + 256u * 2 + 65536u * 3);
  EXPECT_TRUE(GetSettingBool(L"Flags", L"On", false));
  EXPECT_EQ(GetSettingInt(L"Nothing", L"Here", 9), 9);
}

TEST_F(SettingTest, LongTextIsRefusedNotLost) {
  RegisterSetting(L"Paths", L"Folder", L"/default", SETTING_STRING, TRUE, FALSE);
  CSetting* s = GetSettingsTree().find(L"PATHSFOLDER");
  ASSERT_TRUE(s->SetStringValue(0, L"/kept"));
  EXPECT_FALSE(s->SetStringValue(0, CString(std::wstring(300, L'a').c_str())));
  EXPECT_EQ(s->m_strValue[0], CString(L"/kept"));
  EXPECT_TRUE(s->SetStringValue(0, CString(std::wstring(255, L'b').c_str())));
  Restart();
  RegisterSetting(L"Paths", L"Folder", L"/default", SETTING_STRING, TRUE, FALSE);
  EXPECT_EQ(GetSettingString(L"Paths", L"Folder", L"").GetLength(), 255);
}

TEST_F(SettingTest, DeleteAndResetToDefaults) {
  RegisterSetting(L"Option", L"Count", L"3", SETTING_INT, TRUE, FALSE);
  CSetting* s = GetSettingsTree().find(L"OPTIONCOUNT");
  EXPECT_TRUE(s->DeleteValue(0));  // never stored counts as deleted
  ASSERT_TRUE(s->SetIntValue(0, 8));
  ASSERT_TRUE(s->SetIntValue(1, 9));
  EXPECT_TRUE(s->DeleteValue(0));
  EXPECT_FALSE(s->IsStored(0));
  EXPECT_EQ(RegistryText(HKEY_USERS, L".DEFAULT\\Software\\ORX\\Veltrix\\Option", L"Count"), CString(L"<no value>"));
  EXPECT_TRUE(s->DeleteSectionKey(1));
  EXPECT_FALSE(s->KeyExists(1));
  s->ResetToDefaults();
  EXPECT_EQ(s->m_nValue[1], 3);
  EXPECT_FALSE(s->IsStored(1));
}

TEST_F(SettingTest, CanWriteFollowsTheAdministratorSwitch) {
  CSetting admin(L"Machine", L"Scale", 1, SETTING_INT, FALSE, TRUE);
  CSetting any(L"Machine", L"Speed", 1, SETTING_INT, TRUE, TRUE);
  EXPECT_TRUE(any.CanWrite(0));
  AdminPrivileges = TRUE;
  EXPECT_TRUE(admin.CanWrite(0));
}
