#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/helpers/ProfileSettings.h"
#include "core/program/part_program.h"
#include "core/settings/DefaultSettings.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "platform/registry/Registry.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

class DefaultSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_defaults_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    setenv("VTX_RESOURCE_DIR", VTX_SHIPPED_TABLES, 1);
    AfxSetResourceHandle(LoadResourceLibrary(L"RESOURCE.dll"));
    RegistryReset();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegisterSetting(L"FileMan", L"DefUnits", L"MM", SETTING_STRING, TRUE, FALSE);
    RegisterSetting(L"Option", L"SearchOrder", L"0", SETTING_INT, TRUE, FALSE);
    RegisterSetting(L"Parameters", L"DimColorCount", L"0", SETTING_INT, TRUE, FALSE);
    for (int i = 1; i <= 10; ++i) {
      CString key;
      key.Format(L"DimColor%d", i);
      RegisterSetting(L"Parameters", key, L"0", SETTING_INT, TRUE, FALSE);
    }
  }
  void TearDown() override {
    ReleaseProgramSettings(&program_);
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  std::string dir_;
  CVTXpart_program program_;
};

}  // namespace

TEST_F(DefaultSettingsTest, SeedsUnitsSearchOrderAndColours) {
  CProgramSettings& p = ProgramSettings(&program_);
  for (DWORD c = 0; c < 12; ++c) p.dim_colors.push_back(100 + c);
  WriteDefaultSettings(&program_);
  EXPECT_EQ(VTXGetProfileString(L"FileMan", L"DefUnits", L""), CString(L"INCH"));
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"SearchOrder", 0), 146);
  EXPECT_EQ(VTXGetProfileInt(L"Parameters", L"DimColorCount", -1), 9);
  EXPECT_EQ(VTXGetProfileInt(L"Parameters", L"DimColor9", -1), 109);
  EXPECT_FALSE(VTXEntryExists(L"Parameters", L"DimColor10"));
}

TEST_F(DefaultSettingsTest, SmallColourTableWritesNoNumberedColours) {
  ProgramSettings(&program_).dim_colors = {1, 2, 3};
  WriteDefaultSettings(&program_);
  EXPECT_EQ(VTXGetProfileInt(L"Parameters", L"DimColorCount", -1), 0);
  EXPECT_FALSE(VTXEntryExists(L"Parameters", L"DimColor1"));
}
