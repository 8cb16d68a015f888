#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/callbacks/CallbackServices.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/command/CommandServices.h"
#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "platform/registry/Registry.h"

namespace {

std::vector<unsigned> g_boxes;

class ProfileWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_writes_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    RegistryReset();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    AdminPrivileges = FALSE;
    g_boxes.clear();
    CommandServices().MessageBox = [](CVTXpart_program*, unsigned id, const wchar_t*, unsigned) { g_boxes.push_back(id); return 1; };
  }
  void TearDown() override {
    CommandServices().MessageBox = nullptr;
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  std::string dir_;
};

}  // namespace

TEST_F(ProfileWritesTest, KeysIgnoreCaseAndSelectTheMachine) {
  RegisterSetting(L"Option", L"LargeStatusWindowMultiplier", L"1", SETTING_INT, TRUE, FALSE);
  RegisterSetting(L"NCSensorSettings", L"CGThreshold", L"0", SETTING_DOUBLE, TRUE, TRUE);
  struct Case { const wchar_t* section; const wchar_t* entry; int machine; };
  const Case cases[] = {
      {L"option", L"largestatuswindowmultiplier", 0},
      {L"OPTION_CMM2", L"LARGESTATUSWINDOWMULTIPLIER", 1},
      {L"Option", L"LargeStatusWindowMultiplier_CMM1", 0},
  };
  int value = 10;
  for (const auto& c : cases) {
    EXPECT_EQ(VTXWriteProfileInt(c.section, c.entry, ++value), 1) << c.section;
    EXPECT_EQ(GetSettingsTree().find(L"OPTIONLARGESTATUSWINDOWMULTIPLIER")->m_nValue[c.machine], value);
  }
  // Registered under "USER_NCSensorSettings": reached through the user variant.
  EXPECT_EQ(VTXWriteProfileDouble(L"NCSensorSettings_CMM2", L"CGThreshold", 2.5), 1);
  EXPECT_EQ(GetSettingDouble(L"NCSensorSettings_CMM2", L"CGThreshold", 0), 2.5);
  EXPECT_EQ(GetSettingDouble(L"NCSensorSettings", L"CGThreshold", 9), 0.0);
}

TEST_F(ProfileWritesTest, UnknownAndAdministratorOnlySettings) {
  RegisterSetting(L"Machine", L"Scale", L"1", SETTING_INT, FALSE, FALSE);
  // A user variant that not any user may change counts as missing.
  RegisterSetting(L"USER_Probe", L"Depth", L"1", SETTING_INT, FALSE, TRUE);
  EXPECT_EQ(VTXWriteProfileInt(L"No", L"Such", 1), 0);
  EXPECT_EQ(VTXWriteProfileInt(L"Probe", L"Depth", 1), 0);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(VTXWriteProfileInt(L"Machine", L"Scale", 4), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], 572u);
  EXPECT_EQ(GetSettingInt(L"Machine", L"Scale", 0), 1);
  AdminPrivileges = TRUE;
  EXPECT_EQ(VTXWriteProfileInt(L"Machine", L"Scale", 4), 1);
  EXPECT_EQ(GetSettingInt(L"Machine", L"Scale", 0), 4);
}

TEST_F(ProfileWritesTest, PointWritesThreeEntries) {
  for (const wchar_t* e : {L"RackPos1X", L"RackPos1Y", L"RackPos1Z"})
    RegisterSetting(L"Rack", e, L"0", SETTING_DOUBLE, TRUE, FALSE);
  EXPECT_EQ(VTXWriteProfileCPoint3(L"Rack", L"RackPos1?", CPoint3(1, 2, 3)), 1);
  CPoint3 p = GetSettingCPoint3(L"Rack", L"RackPos1?", CPoint3());
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 2);
  EXPECT_EQ(p.z, 3);
  EXPECT_EQ(VTXWriteProfileCPoint3(L"Rack", L"Missing?", CPoint3(1, 2, 3)), 0);
}

TEST_F(ProfileWritesTest, DeleteEntryRemovesTheSettingAndDeleteSectionResets) {
  RegisterSetting(L"Option", L"Count", L"3", SETTING_INT, TRUE, FALSE);
  RegisterSetting(L"Option", L"Other", L"5", SETTING_INT, TRUE, FALSE);
  ASSERT_EQ(VTXWriteProfileInt(L"Option", L"Count", 8), 1);
  ASSERT_EQ(VTXWriteProfileInt(L"Option", L"Other", 9), 1);
  EXPECT_TRUE(VTXDeleteEntry(L"Option", L"Count"));
  EXPECT_EQ(GetSettingsTree().find(L"OPTIONCOUNT"), nullptr);
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"Count", 7), 7);
  EXPECT_EQ(VTXWriteProfileInt(L"Option", L"Count", 1), 0);
  EXPECT_TRUE(VTXDeleteEntry(L"Never", L"Registered"));

  EXPECT_TRUE(VTXDeleteSection(L"Option"));
  EXPECT_EQ(GetSettingInt(L"Option", L"Other", 0), 5);
  EXPECT_FALSE(VTXEntryExists(L"Option", L"Other"));
  EXPECT_TRUE(VTXDeleteSection(L"Nothing_CMM2"));
}

TEST_F(ProfileWritesTest, IdLetterEntries) {
  struct Case { const wchar_t* entry; bool names; int family; int index; bool upper; };
  const Case cases[] = {
      {L"FLtrs0", true, ID_FAMILY_FEATURE, 0, true},     {L"fltrs17", true, ID_FAMILY_FEATURE, 17, true},
      {L"FLtrs18", false, 0, 0, true},                   {L"DLtrs15", true, ID_FAMILY_DIMENSION, 15, false},
      {L"DLtrs14", true, ID_FAMILY_DIMENSION, 14, true}, {L"FCFLtrs16", true, ID_FAMILY_FCF, 16, false},
      {L"CSLtrs0", true, ID_FAMILY_SIXTH, 0, true},      {L"CLtrs0", true, ID_FAMILY_COMMENT, 0, true},
      {L"COPOperLtrs0", true, ID_FAMILY_COP_OPERATOR, 0, true}, {L"ALtrs1", false, 0, 0, true},
      {L"XLtrs0", false, 0, 0, true},
  };
  for (const auto& c : cases) {
    int family = -1, index = -1;
    bool upper = true;
    ASSERT_EQ(IdLetterGroupOfEntry(CString(c.entry), &family, &index, &upper), c.names) << c.entry;
    if (!c.names) continue;
    EXPECT_EQ(family, c.family) << c.entry;
    EXPECT_EQ(index, c.index) << c.entry;
    EXPECT_EQ(upper, c.upper) << c.entry;
  }
}
