#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/helpers/ProfileSettings.h"
#include "core/program/part_program.h"
#include "core/settings/IdLetterSettings.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "platform/registry/Registry.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

class IdLetterSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_idletters_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    setenv("VTX_RESOURCE_DIR", VTX_SHIPPED_TABLES, 1);
    AfxSetResourceHandle(LoadResourceLibrary(L"RESOURCE.dll"));
    RegistryReset();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    // The option keys the ID letters live under, as the start-up registers them.
    RegisterSetting(L"Option", L"FetIDGeneric", L"0", SETTING_INT, TRUE, FALSE);
    for (int k = 0; k <= 17; ++k) Register(L"F", k);
    for (int k = 0; k <= 16; ++k) Register(L"D", k);
  }
  void TearDown() override {
    ReleaseProgramSettings(&program_);
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  void Register(const wchar_t* family, int k) {
    CString l, s, n;
    l.Format(L"%sLtrs%d", family, k);
    s.Format(L"%sStart%d", family, k);
    n.Format(L"%sLength%d", family, k);
    RegisterSetting(L"Option", l, L"", SETTING_STRING, TRUE, FALSE);
    RegisterSetting(L"Option", s, L"1", SETTING_INT, TRUE, FALSE);
    RegisterSetting(L"Option", n, L"0", SETTING_INT, TRUE, FALSE);
  }
  std::string dir_;
  CVTXpart_program program_;
};

}  // namespace

TEST_F(IdLetterSettingsTest, EmptyStoreGivesResourceDefaults) {
  LoadIDLetterSettings(&program_);
  const CProgramIdScheme& ids = ProgramSettings(&program_).ids;
  EXPECT_EQ(ids.featureGeneric.letters, CString(L"F"));
  EXPECT_EQ(ids.feature[6].letters, CString(L"PNT"));
  EXPECT_EQ(ids.dimensionGeneric.letters, CString(L"DIM"));
  EXPECT_EQ(ids.alignment.letters, CString(L"A"));
  for (const CIdGroup& g : ids.feature) {
    EXPECT_EQ(g.start, 1);
    EXPECT_EQ(g.length, 0);
  }
}

TEST_F(IdLetterSettingsTest, SavingWithTheGenericSwitchWritesOnlyTheGenericRecord) {
  CProgramIdScheme& ids = ProgramSettings(&program_).ids;
  ids.genericFeatures = 1;
  ids.featureGeneric = CIdGroup{L"FEAT", 3, 6};
  ids.feature[0] = CIdGroup{L"XX", 9, 0};
  SaveIDLetterSettings(&program_, 3);
  EXPECT_EQ(VTXGetProfileString(L"Option", L"FLtrs0", L""), CString(L"FEAT"));
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"FLength0", -1), 6);
  EXPECT_FALSE(VTXEntryExists(L"Option", L"FLtrs1"));
  SaveIDLetterSettings(&program_, 12);  // no such family
  EXPECT_FALSE(VTXEntryExists(L"Option", L"DimIDGeneric"));
}

TEST_F(IdLetterSettingsTest, MigrationAddsTheTenthFeatureRecordOnce) {
  GetSettingsTree().find(L"OPTIONFLTRS9")->SetStringValue(0, L"SET");
  GetSettingsTree().find(L"OPTIONFLENGTH3")->SetIntValue(0, 10);
  GetSettingsTree().find(L"OPTIONDLENGTH16")->SetIntValue(0, 10);
  MigrateIDLetterSettings();
  EXPECT_EQ(VTXGetProfileString(L"Option", L"FLtrs10", L""), CString(L"SET"));
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"FLength3", -1), 0);
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"DLength16", -1), 0);
  GetSettingsTree().find(L"OPTIONFLENGTH3")->SetIntValue(0, 10);
  MigrateIDLetterSettings();
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"FLength3", -1), 10);
}
