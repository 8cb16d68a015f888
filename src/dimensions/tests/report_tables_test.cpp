// The report table definitions: the standard set, the custom tables file in both
// directions, its damaged and repeated records, operator mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "core/files/ArchiveFileWrite.h"
#include "core/helpers/ProgramPaths.h"
#include "dimensions/ReportTables.h"

namespace {

class ReportTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("vtx-tables-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "user");
    ::setenv("VTX_REGISTRY_DIR", folder_.c_str(), 1);
    Empty();
  }
  void TearDown() override {
    Empty();
    std::filesystem::remove_all(folder_);
  }
  static void Empty() { ReportTableIndex().delete_tree_nodes(&ReportTableIndex()); }
  static CString File() { return GetUserPath() + L"/CustomTables.dat"; }
  std::filesystem::path folder_;
};

TEST_F(ReportTablesTest, CustomTablesRoundTripUpperCasedAndStandardOnesStay) {
  WriteArchiveFile(File(), [](CArchive& ar) {
    ar << 1 << 3;
    ar << CString(L"mine") << 3 << CString(L"x") << CString(L"X") << CString(L"   ") << 1 << CString(L"o");
    ar << CString(L"MINE") << 0 << 0;  // the same key again: dropped
    ar << CString(L"cut") << 2 << CString(L"a");  // the file ends inside this record
  });
  LoadCustomTables();
  BuildStandardTables();
  CReportTableDef* mine = ReportTableIndex().find(CString(L"MINE"));
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->m_strDisplayName, CString(L"MINE"));
  ASSERT_EQ(mine->m_columns.size(), 1u);
  EXPECT_EQ(mine->m_columns[0], CString(L"X"));
  EXPECT_EQ(ReportTableIndex().find(CString(L"CUT")), nullptr);
  EXPECT_EQ(ReportTableIndex().size(), 9);
  ASSERT_NE(ReportTableIndex().find(CString(L"TEXTUAL ANALYSIS")), nullptr);
  EXPECT_EQ(ReportTableIndex().find(CString(L"SIZE TABLE"))->m_nCustom, 0);

  EXPECT_EQ(SaveCustomTables(true), 0);  // operator mode leaves the file alone
  ASSERT_EQ(SaveCustomTables(false), 1);
  Empty();
  LoadCustomTables();
  EXPECT_EQ(ReportTableIndex().size(), 1);
  EXPECT_EQ(ReportTableIndex().find(CString(L"MINE"))->m_options.size(), 1u);
}

TEST_F(ReportTablesTest, OnlyStandardTablesSaveAnEmptyFile) {
  BuildStandardTables();
  ASSERT_EQ(SaveCustomTables(false), 1);
  EXPECT_EQ(std::filesystem::file_size(File().ToUtf8()), 8u);  // version 1 and count 0
}

}  // namespace
