#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/settings/IniTable.h"
#include "geometry/core/Point3.h"
#include "platform/registry/Registry.h"
#include "suite/Keystash/Keystash.h"

namespace {

class IniTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_initable_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    RegistryReset();
    ClearRegSettings();
  }
  void TearDown() override {
    ClearRegSettings();
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  std::string dir_;
};

}  // namespace

TEST_F(IniTableTest, RowsRoundTripThroughTheRegistry) {
  BYTE byteValue = 200;
  int flag = 1;
  double speed = 12.5;
  CPoint3 offset(1, 2, 3);
  CString name = L"JOG";
  const IniTableRow table[] = {
      {L"Count", INI_BYTE, &byteValue, L"7", 0, 1, 0, 0},
      {L"Enabled", INI_BOOL32, &flag, L"FALSE", 0, 1, 0, 0},
      {L"Speed", INI_DOUBLE, &speed, L"1.0", 0, 1, 0, 1},  // per computer, any user: "USER_" section
      {L"Offset?", INI_POINT, &offset, L"0", 0, 1, 0, 0},
      {L"Name", INI_STRING, &name, L"", 0, 1, 0, 0},
      {nullptr, INI_END, nullptr, nullptr, 0, 0, 0, 0},
  };
  RegisterIniTable(table, L"TERMIFLEX");
  EXPECT_FALSE(ReadIniTable(table, L"TERMIFLEX"));  // nothing stored yet: defaults
  EXPECT_EQ(byteValue, 7);
  EXPECT_EQ(flag, 0);
  byteValue = 200;
  flag = 1;
  speed = 12.5;
  offset = CPoint3(1, 2, 3);
  name = L"JOG";
  WriteIniTable(table, L"TERMIFLEX");
  EXPECT_EQ(GetRegString(L"TERMIFLEX", L"Count", L""), CString(L"200"));
  EXPECT_EQ(GetRegString(L"USER_TERMIFLEX", L"Speed", L""), CString(L"12.5000000000"));
  EXPECT_TRUE(IniValueExists(L"TERMIFLEX", L"OffsetY"));
  byteValue = 0;
  flag = 0;
  speed = 0;
  offset = CPoint3();
  name.Empty();
  EXPECT_TRUE(ReadIniTable(table, L"TERMIFLEX"));
  EXPECT_EQ(byteValue, 200);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(speed, 12.5);
  EXPECT_EQ(offset.z, 3);
  EXPECT_EQ(name, CString(L"JOG"));
}

TEST_F(IniTableTest, BooleansNeedTrueInTheText) {
  int flag = 0;
  const IniTableRow table[] = {{L"On", INI_BOOL32, &flag, L"FALSE", 0, 1, 0, 0}, {nullptr, INI_END, nullptr, nullptr, 0, 0, 0, 0}};
  for (auto [text, value] : {std::pair{L"TRUE", 1}, {L"FALSE", 0}, {L"1", 0}}) {
    WriteRegString(L"B", L"On", text);
    ReadIniTable(table, L"B");
    EXPECT_EQ(flag, value) << text;
  }
}

TEST_F(IniTableTest, AdministratorOnlyRowsAreSkippedForUsers) {
  if (IsAdmin()) GTEST_SKIP() << "runs as the superuser";
  int value = 5;
  const IniTableRow table[] = {{L"Scale", INI_LONG, &value, L"1", 0, 0, 0, 1}, {nullptr, INI_END, nullptr, nullptr, 0, 0, 0, 0}};
  WriteIniTable(table, L"MACHINE");
  EXPECT_FALSE(IniValueExists(L"MACHINE", L"Scale"));
}

TEST_F(IniTableTest, EmptyTableDoesNothing) {
  const IniTableRow empty[] = {{nullptr, INI_END, nullptr, nullptr, 0, 0, 0, 0}};
  RegisterIniTable(empty, L"NONE");
  WriteIniTable(empty, L"NONE");
  EXPECT_FALSE(ReadIniTable(empty, L"NONE"));
  EXPECT_FALSE(IniSectionExists(L"NONE"));
}
