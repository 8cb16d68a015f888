#include "probes/ToolFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CFile.h"
#include "probes/ToolData.h"

namespace {

std::vector<CString>* g_lines = nullptr;
int g_link = 1;

// tool.dat in a temporary installation folder; the relay records its lines.
class ToolFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_tools_XXXXXX";
    dir_ = mkdtemp(tmpl);
    saved_ = global_inst_path;
    global_inst_path = CString(dir_.c_str()) + L"/";
    g_lines = &lines_;
    g_link = 1;
    ToolRelay().Usable = [](CVTXpart_program*) { return g_link != 0; };
    ToolRelay().Send = [](CVTXpart_program*, LPCWSTR line) { g_lines->push_back(line); };
    ToolRelay().StartCopyProgram = [](LPCWSTR) {};
    DeleteAllTools();
  }
  void TearDown() override {
    DeleteAllTools();
    ToolRelay() = CToolRelay();
    global_inst_path = saved_;
    std::system(("rm -rf " + dir_).c_str());
  }
  std::string File() const { return dir_ + "/tool.dat"; }
  std::string Bytes() const {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int Count() const {
    int n = 0;
    for (CVTXtool_data* t = global_tool_start; t; t = t->next) ++n;
    return n;
  }
  std::string dir_;
  CString saved_;
  std::vector<CString> lines_;
  CVTXpart_program program_;
};

TEST_F(ToolFileTest, AddSaveLoadRoundTrip) {
  const double pos[3] = {1, 2, 3}, shank[3] = {0, 0, 1}, over[3] = {0, 1, 0};
  EXPECT_EQ(AddOrUpdate_tool(&program_, L"SPHERE_WITH_A_LONG_NAME", 1, pos, shank, over, 25.0, 0.0), -3);
  EXPECT_EQ(AddOrUpdate_tool(&program_, L"ring", 2, pos, shank, over, 50.0, 10.0), 0);
  EXPECT_EQ(AddOrUpdate_tool(&program_, L"RING", 2, pos, shank, over, 51.0, 10.0), 0);  // same tool
  EXPECT_EQ(Count(), 2);
  DeleteAllTools();
  load_tools(&program_);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(global_tool_start->get_id(), CString(L"SPHERE_WITH_A_LONG_"));  // cut to 19 characters
  EXPECT_EQ(global_tool_start->get_id().GetLength(), 19);
  EXPECT_EQ(global_tool_start->next->get_diameter(), 51.0);
  EXPECT_EQ(global_tool_start->next->get_type(), 2);
  EXPECT_EQ(global_TOOLSCHEMA, 3);
  EXPECT_EQ(AddOrUpdate_tool(nullptr, L"X", 1, pos, shank, over, 1, 1), -1);
  EXPECT_EQ(AddOrUpdate_tool(&program_, L"", 1, pos, shank, over, 1, 1), -2);
}

TEST_F(ToolFileTest, ChangedToolsAreRelayedOnce) {
  const double pos[3] = {1, 2, 3}, v[3] = {0, 0, 1};
  AddOrUpdate_tool(&program_, L"S1", 1, pos, v, v, 25.0, 0.0);
  ASSERT_EQ(lines_.size(), 3u);
  EXPECT_EQ(lines_[0], CString(L"BEGINTOOL\n"));
  EXPECT_EQ(lines_[1].Left(8), CString(L"TOOL,S1,"));
  EXPECT_EQ(lines_[2], CString(L"ENDTOOL\n"));
  lines_.clear();
  save_tools(&program_);
  EXPECT_TRUE(lines_.empty());
  // Changed while no link is usable: kept marked through a save and a load.
  g_link = 0;
  AddOrUpdate_tool(&program_, L"S1", 1, pos, v, v, 26.0, 0.0);
  DeleteAllTools();
  load_tools(&program_);
  ASSERT_TRUE(global_tool_start);
  EXPECT_TRUE(global_tool_start->IsChanged());
  g_link = 1;
  save_tools(&program_);
  EXPECT_EQ(lines_.size(), 3u);
}

TEST_F(ToolFileTest, OldFilesWithoutSchemaWord) {
  {
    CFile f;
    ASSERT_TRUE(f.Open(CString(File().c_str()), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&f, CArchive::store);
    ar << 1;  // one tool, no schema word: schema 0
    const char id[] = "OLD1";
    ar.Write(id, 5);
    ar << 7 << CPoint3(1, 2, 3) << CPoint3(0, 0, 1) << 12.5 << 0.0;
  }
  load_tools(&program_);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(global_tool_start->get_id(), CString(L"OLD1"));
  EXPECT_EQ(global_tool_start->get_type(), 7);
  EXPECT_DOUBLE_EQ(global_tool_start->get_diameter(), 12.5 / 25.4);  // millimetres in the file, inches here
  EXPECT_EQ(global_TOOLSCHEMA, 3);  // the build's schema is back
}

TEST_F(ToolFileTest, ACountWithoutAPositiveFormReadsNoTool) {
  {
    CFile f;
    ASSERT_TRUE(f.Open(CString(File().c_str()), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&f, CArchive::store);
    ar << static_cast<int>(0x80000000u) << 3;  // the smallest count, then a schema word
  }
  load_tools(&program_);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(global_TOOLSCHEMA, 3);
}

TEST_F(ToolFileTest, FailedWriteKeepsTheOldFile) {
  const double pos[3] = {1, 2, 3}, v[3] = {0, 0, 1};
  AddOrUpdate_tool(&program_, L"S1", 1, pos, v, v, 25.0, 0.0);
  const std::string before = Bytes();
  ASSERT_FALSE(before.empty());
  mkdir((File() + ".tmp").c_str(), 0755);  // the temporary file cannot be made
  AddOrUpdate_tool(&program_, L"S2", 1, pos, v, v, 30.0, 0.0);
  EXPECT_EQ(Bytes(), before);
  // A truncated file loads the tools before the damage and nothing crashes.
  std::string cut = before.substr(0, before.size() / 2);
  std::ofstream(File(), std::ios::binary) << cut;
  DeleteAllTools();
  load_tools(&program_);
  EXPECT_LE(Count(), 1);
}

}  // namespace
