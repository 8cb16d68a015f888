#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Globals.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramOptions.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "core/vocabulary/AppGlobals.h"
#include "platform/registry/Registry.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

class ProgramOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_options_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    setenv("VTX_RESOURCE_DIR", VTX_SHIPPED_TABLES, 1);
    AfxSetResourceHandle(LoadResourceLibrary(L"RESOURCE.dll"));
    RegistryReset();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    program_.InchFactor = 25.4;
  }
  void TearDown() override {
    ReleaseProgramSettings(&program_);
    ProgramOptionServices() = CProgramOptionServices();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  void Store(LPCWSTR section, LPCWSTR key, int value) {
    RegisterSetting(section, key, L"0", SETTING_INT, TRUE, FALSE);
    ASSERT_TRUE(GetSettingsTree().find(MakeSettingKey(section, key))->SetIntValue(0, value));
  }
  std::string dir_;
  CVTXpart_program program_;
};

}  // namespace

TEST_F(ProgramOptionsTest, EmptyStoreGivesTheDocumentedDefaults) {
  global_inst_path = L"C:\\Veltrix";
  LoadProgramOptions(&program_);
  const CProgramSettings& p = ProgramSettings(&program_);
  EXPECT_EQ(global_search_order, 146u);
  EXPECT_EQ(global_inst_path, CString(L"C:\\Veltrix\\"));
  EXPECT_EQ(global_loadprobe_user_search_directory, global_inst_path);
  EXPECT_EQ(p.decimals, 4);
  const int dimInfo[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(p.dim_info_order[i], dimInfo[i]);
  EXPECT_EQ(p.location_axis_order[0], -2);
  EXPECT_EQ(p.true_position_axis_order[0], -2);
  EXPECT_EQ(p.location_axis_order[5], 0);
  EXPECT_EQ(p.dim_colors.size(), 12u);
  EXPECT_EQ(p.view_flags, 0x4u | 0x8 | 0x10 | 0x20 | 0x40);
  EXPECT_EQ(p.auto_trigger_distance, 2.54);
  EXPECT_EQ(p.avoid_table_info[0], 2);
  EXPECT_EQ(p.avoid_table_info[1], 1);
  EXPECT_EQ(p.feat_label_display[1], 0xFFFFFF);
}

TEST_F(ProgramOptionsTest, DecimalsAndColumnOrder) {
  Store(L"Option", L"Report5Places", 1);
  const int columns[6] = {1, 2, 5, 3, 4, 6};
  for (int i = 0; i < 6; ++i) {
    CString key;
    key.Format(L"ColumnOrder%d", i);
    Store(L"Parameters", key, columns[i]);
  }
  LoadProgramOptions(&program_);
  const CProgramSettings& p = ProgramSettings(&program_);
  EXPECT_EQ(p.decimals, 5);
  const int expected[7] = {1, 2, 5, 7, 3, 4, 6};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(p.column_order[i], expected[i]) << i;
  Store(L"Option", L"ReportDecimals", 3);
  LoadProgramOptions(&program_);
  EXPECT_EQ(ProgramSettings(&program_).decimals, 3);
}

TEST_F(ProgramOptionsTest, DefaultsOfANewProgram) {
  ApplyProgramOptionDefaults(&program_);
  const CProgramSettings& p = ProgramSettings(&program_);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(p.distance_presets[i], 0.01, 1e-12);
  EXPECT_EQ(p.distance_presets[6], 10.0);
  EXPECT_EQ(p.print_to_file_op, 'U');
  EXPECT_EQ(p.option_flags1 & (0x1 | 0x2 | 0x20000 | 0x40000000 | 0x40 | 0x2000), 0x1u | 0x2 | 0x20000 | 0x40000000 | 0x40 | 0x2000);
  for (int t : p.type_codes) EXPECT_EQ(t, -5);

  ReleaseProgramSettings(&program_);
  program_.InchFactor = 1.0;  // an inch program on a portable arm
  ProgramOptionServices().PortableOrTracker = [](CVTXpart_program*) { return true; };
  ProgramOptionServices().OtherInstanceRunning = [] { return true; };
  Store(L"Option", L"DisplayGraphicsWhileExecuting", 1);
  ApplyProgramOptionDefaults(&program_);
  EXPECT_NEAR(ProgramSettings(&program_).distance_presets[0], 0.1 / 25.4, 1e-12);
  EXPECT_EQ(ProgramSettings(&program_).option_flags1 & 0x4000, 0u);
}

TEST_F(ProgramOptionsTest, TempCompScaleReturnsToOne) {
  CProgramSettings& p = ProgramSettings(&program_);
  p.temp_comp_scale = 1.00000000001;
  ApplyProgramOptionDefaults(&program_);
  EXPECT_EQ(p.temp_comp_scale, 1.00000000001);
  EXPECT_EQ(p.temp_comp_scale_changed, 0);
  p.temp_comp_scale = 1.001;
  ApplyProgramOptionDefaults(&program_);
  EXPECT_EQ(p.temp_comp_scale, 1.0);
  EXPECT_EQ(p.temp_comp_scale_changed, 1);
  p.temp_comp_scale = 1.001;
  p.defer_temp_comp_scale = 1;
  ApplyProgramOptionDefaults(&program_);
  EXPECT_EQ(p.deferred_scales.size(), 1u);
}
