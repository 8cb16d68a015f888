#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings/LayoutToolbar.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CFile.h"

namespace {

class LayoutToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_layouts_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  void Touch(int n) { std::ofstream(dir_ + "/layout" + std::to_string(n) + ".dat") << "layout"; }
  CString Folder() const { return CString(dir_.c_str()); }
  std::string dir_;
};

}  // namespace

TEST_F(LayoutToolbarTest, ListSurvivesARestartAndDeletionRemovesTheFile) {
  for (int n : {1, 2, 3}) Touch(n);
  {
    CLayoutToolbar bar(Folder());
    bar.AddLayout(0, L"Edit");
    bar.AddLayout(1, L"");
    bar.AddLayout(2, L"Report");
    EXPECT_EQ(bar.IsNameFree(L"edit"), 0);
    EXPECT_EQ(bar.IsNameFree(L"Other"), 1);
    EXPECT_FALSE(bar.QueryDelete(3, 1));  // a fixed button
    ASSERT_TRUE(bar.QueryDelete(6, 3));
    bar.OnToolbarChange();
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/layout3.dat"));
  }
  CLayoutToolbar bar(Folder());
  bar.LoadList();
  EXPECT_EQ(bar.m_order, (std::vector<int>{1, 2}));
  EXPECT_EQ(bar.m_names[0], CString(L"Edit"));
  EXPECT_EQ(bar.FreeSlot(), 2);
}

TEST_F(LayoutToolbarTest, OlderListsKeepTheirValuesAndMissingFilesAreDropped) {
  Touch(2);
  {
    CFile file(CString((dir_ + "/layouttoolbar.dat").c_str()), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << 3 << 2;
    ar << 1 << CString(L"Gone") << 10 << static_cast<DWORD>(5) << 6;
    ar << 2 << CString(L"Kept") << 20 << static_cast<DWORD>(7) << 8;
    ar.Close();
  }
  CLayoutToolbar bar(Folder());
  bar.LoadList();
  EXPECT_EQ(bar.m_order, (std::vector<int>{2}));
  EXPECT_EQ(bar.ExtrasOf(2).command, 20);
  EXPECT_EQ(bar.ExtrasOf(2).display, 8);
}

TEST_F(LayoutToolbarTest, TooManyEntriesIgnoreTheList) {
  {
    CFile file(CString((dir_ + "/layouttoolbar.dat").c_str()), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << 4 << 21;
    ar.Close();
  }
  CLayoutToolbar bar(Folder());
  bar.LoadList();
  EXPECT_TRUE(bar.m_order.empty());
}
