#include "core/helpers/ProfileSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/helpers/ProgramPaths.h"
#include "core/settings/Setting.h"
#include "platform/registry/Registry.h"

namespace {

// Every test starts from an empty registry in a temporary folder and an empty tree.
class ProfileSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_profile_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    RegistryReset();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
  }
  void TearDown() override {
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
    std::string cmd = "rm -rf " + dir_;
    std::system(cmd.c_str());
  }
  // Registers an integer setting with a value stored for machine index m.
  CSetting* AddInt(LPCWSTR section, LPCWSTR entry, int registered, int m, int value, BOOL anyUser = TRUE,
                   BOOL perComputer = FALSE) {
    auto* s = new CSetting(section, entry, registered, SETTING_INT, anyUser, perComputer);
    if (m >= 0) {
      s->m_nValue[m] = value;
      s->m_bStored[m] = true;
    }
    EXPECT_TRUE(GetSettingsTree().insert(s));
    return s;
  }
  std::string dir_;
};

TEST_F(ProfileSettingsTest, MachineSelectorAndCase) {
  AddInt(L"Probe", L"Speed", 1, 1, 42);  // machine 2 only
  struct Case { LPCWSTR section, entry; int def, expected; };
  const Case cases[] = {
      {L"Probe", L"Speed_CMM2", 5, 42},
      {L"Probe", L"speed_cmm2", 5, 42},   // upper-cased before the lookup
      {L"Probe_CMM2", L"Speed", 5, 42},   // the selector may stand in the section
      {L"Probe", L"Speed", 5, 5},         // machine 1: nothing stored, caller's default
      {L"Probe", L"Speed_CMM3", 7, 7},
      {L"Probe", L"Speed_CMM9", 8, 8},    // no such machine slot
      {L"Probe", L"Speed_CMM", 9, 9},     // no digit at all
      {L"Probe", L"Speed_CMM0", 3, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VTXGetProfileInt(c.section, c.entry, c.def), c.expected) << CString(c.entry).ToUtf8();
}

TEST_F(ProfileSettingsTest, MachineSelectorKeyCut) {
  struct Case { const wchar_t* key; int machine; const wchar_t* rest; };
  const Case cases[] = {
      {L"PROBESPEED", 0, L"PROBESPEED"}, {L"PROBESPEED_CMM2", 1, L"PROBESPEED"},
      {L"PROBE_CMM5SPEED", 4, L"PROBESPEED"}, {L"A_CMM6", -1, L"A"}, {L"A_CMM", -1, L"A"},
  };
  for (const auto& c : cases) {
    CString key(c.key);
    EXPECT_EQ(TakeMachineSelector(key), c.machine) << key.ToUtf8();
    EXPECT_EQ(key, CString(c.rest));
  }
}

TEST_F(ProfileSettingsTest, UserVariantNeedsBothFlags) {
  AddInt(L"USER_Option", L"Both", 0, 0, 11, TRUE, TRUE);
  AddInt(L"USER_Option", L"NotPerComputer", 0, 0, 12, TRUE, FALSE);
  AddInt(L"USER_Option", L"NotAnyUser", 0, 0, 13, FALSE, TRUE);
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"Both", -1), 11);
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"NotPerComputer", -1), -1);
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"NotAnyUser", -1), -1);
  EXPECT_FALSE(VTXEntryExists(L"Option", L"Both"));  // no user variant here
  EXPECT_TRUE(VTXEntryExists(L"USER_Option", L"Both"));
}

TEST_F(ProfileSettingsTest, TypedReadersAndDefaults) {
  auto* d = new CSetting(L"Option", L"TopSpeed", 254.0, SETTING_DOUBLE, TRUE, FALSE);
  d->m_dValue[0] = 12.5;
  d->m_bStored[0] = true;
  GetSettingsTree().insert(d);
  auto* b = new CSetting(L"Option", L"Flag", false, SETTING_BOOL, TRUE, FALSE);
  b->m_bValue[0] = true;
  b->m_bStored[0] = true;
  GetSettingsTree().insert(b);
  auto* u = new CSetting(L"Option", L"Color", DWORD(0), SETTING_COLOR, TRUE, FALSE);
  u->m_dwValue[0] = 0xFFFFFFF0u;
  u->m_bStored[0] = true;
  GetSettingsTree().insert(u);
  auto* t = new CSetting(L"Option", L"Name", L"registered", SETTING_STRING, TRUE, FALSE);
  GetSettingsTree().insert(t);  // nothing stored

  EXPECT_EQ(VTXGetProfileDouble(L"Option", L"TopSpeed", 1.0), 12.5);
  EXPECT_EQ(VTXGetProfileFloat(L"Option", L"TopSpeed", 1.0f), 12.5f);
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"TopSpeed", 0), 12);
  EXPECT_EQ(VTXGetProfileString(L"Option", L"TopSpeed", L"x"), CString(L"12.5"));
  EXPECT_TRUE(VTXGetProfileBool(L"Option", L"Flag", false));
  EXPECT_EQ(VTXGetProfileDWORD(L"Option", L"Color", 0), -16);
  // Not stored: the caller's default, not the registered one; a null default gives
  // the setting's own text.
  EXPECT_EQ(VTXGetProfileString(L"Option", L"Name", L"mine"), CString(L"mine"));
  EXPECT_EQ(VTXGetProfileString(L"Option", L"Name", nullptr), CString(L"registered"));
  EXPECT_EQ(VTXGetProfileString(L"Option", L"Missing", nullptr), CString());
  EXPECT_EQ(VTXGetProfileDouble(L"Option", L"Missing", 3.25), 3.25);
  EXPECT_FALSE(VTXEntryExists(L"Option", L"Name"));
  EXPECT_TRUE(VTXEntryExists(L"Option", L"TopSpeed"));
}

TEST_F(ProfileSettingsTest, PointReadsThreeEntries) {
  AddInt(L"Table", L"OffsetX", 0, 0, 1);
  AddInt(L"Table", L"OffsetZ", 0, 0, 3);
  CPoint3 p = VTXGetProfileCPoint3(L"Table", L"Offset?", CPoint3(7, 8, 9));
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 8);
  EXPECT_EQ(p.z, 3);
  CPoint3 q = VTXGetProfileCPoint3(L"Table", L"Offset", CPoint3(7, 8, 9));
  EXPECT_EQ(q.x, 7);
  EXPECT_EQ(q.z, 9);
}

TEST_F(ProfileSettingsTest, ValuesComeFromTheRegistry) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\Probe_CMM2", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr), ERROR_SUCCESS);
  DWORD v = 77;
  RegSetValueEx(key, L"Speed", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
  RegCloseKey(key);
  GetSettingsTree().insert(new CSetting(L"Probe", L"Speed", 1, SETTING_INT, TRUE, FALSE));
  EXPECT_EQ(VTXGetProfileInt(L"Probe", L"Speed_CMM2", 0), 77);
  EXPECT_EQ(VTXGetProfileInt(L"Probe", L"Speed", 0), 0);
  EXPECT_TRUE(VTXSectionExists(L"Probe_CMM2"));
  EXPECT_FALSE(VTXSectionExists(L"Probe"));
  EXPECT_FALSE(VTXSectionExists(L"Probe_CMM7"));
}

TEST_F(ProfileSettingsTest, ProbefileLogAppendsWhenSwitchedOn) {
  CString saved = global_inst_path;
  global_inst_path = CString(dir_.c_str()) + L"/";
  std::string file = dir_ + "/ProbefileActivityLog.txt";
  LogProbefileActivity(L"off\n");
  EXPECT_FALSE(std::ifstream(file).good());
  AddInt(L"Option", L"ProbefileActivityLog", 0, 0, 1);
  LogProbefileActivity(L"first\n");
  LogProbefileActivity(nullptr);
  LogProbefileActivity(L"second\n");
  std::ifstream in(file);
  std::string l1, l2, l3;
  std::getline(in, l1);
  std::getline(in, l2);
  EXPECT_FALSE(std::getline(in, l3));
  EXPECT_EQ(l1.substr(l1.size() - 7), "  first");
  EXPECT_EQ(l2.substr(l2.size() - 8), "  second");
  EXPECT_EQ(l1[4], '/');
  global_inst_path = saved;
}

int g_migrateCalls = 0;
TEST_F(ProfileSettingsTest, MigrationForwardsToTheApplication) {
  MigrateINISetting(L"Old", L"A", 5, 1, 0, L"New", L"B");  // no handler: nothing happens
  SetMigrateINISettingHandler([](LPCWSTR os, LPCWSTR oe, int kind, BOOL au, BOOL pc, LPCWSTR ns, LPCWSTR ne) {
    ++g_migrateCalls;
    EXPECT_STREQ(os, L"Old");
    EXPECT_STREQ(oe, L"A");
    EXPECT_EQ(kind, 13);
    EXPECT_EQ(au, 1);
    EXPECT_EQ(pc, 0);
    EXPECT_STREQ(ns, L"New");
    EXPECT_STREQ(ne, L"B");
  });
  MigrateINISetting(L"Old", L"A", 13, 1, 0, L"New", L"B");
  SetMigrateINISettingHandler(nullptr);
  EXPECT_EQ(g_migrateCalls, 1);
}

}  // namespace
