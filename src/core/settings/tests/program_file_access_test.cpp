#include <gtest/gtest.h>

#include "core/program/ProgramFile.h"
#include "suite/PLOTKIT/OpenGLStorage.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/command/CommandServices.h"
#include "core/files/File_Header.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramFileAccess.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CFile.h"

namespace {

std::vector<unsigned> g_messages;

class ProgramFileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_header_XXXXXX";
    dir_ = mkdtemp(tmpl);
    g_messages.clear();
    CommandServices().MessageBox = [](CVTXpart_program*, unsigned id, const wchar_t*, unsigned) {
      g_messages.push_back(id);
      return 1;
    };
  }
  void TearDown() override {
    CommandServices().MessageBox = nullptr;
    std::system(("rm -rf " + dir_).c_str());
  }
  CString Write(const char* name, int type, bool withHeader) {
    const std::string path = dir_ + "/" + name;
    CFile file(CString(path.c_str()), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    // As the program writes it: the version, the images block, then the first record.
    const int schema = program_.SchemaNumber;
    ar << static_cast<int>(schema);
    OpenGLImagesArchive(schema, nullptr, ar, nullptr);
    ar << static_cast<WORD>(type);
    if (withHeader) {
      CVTXFile_Header header(&program_, L"BRACKET", L"REV B", L"SN7");
      ProgramFile::StoreRecord(ar, &header, schema);
    }
    ar.Close();
    return CString(path.c_str());
  }
  std::string dir_;
  CVTXpart_program program_;
};

}  // namespace

TEST_F(ProgramFileAccessTest, ReadsTheHeaderOfAPlainFile) {
  const CString path = Write("BRACKET.PRG", 12345, true);
  const int schema = program_.SchemaNumber;
  CProgramFileAccess access(&program_);
  CVTXcommand* header = access.ReadHeaderCommand(path);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(static_cast<CVTXFile_Header*>(header)->GetPartName(), CString(L"BRACKET"));
  EXPECT_EQ(program_.SchemaNumber, schema);
  EXPECT_EQ(global_header_access, 0);
  EXPECT_TRUE(g_messages.empty());
  delete header;
}

TEST_F(ProgramFileAccessTest, FailuresReportAndReturnNothing) {
  CProgramFileAccess access(&program_);
  EXPECT_EQ(access.ReadHeaderCommand(Write("OTHER.PRG", 1, false)), nullptr);
  EXPECT_TRUE(g_messages.empty());  // no header: no message
  EXPECT_EQ(access.ReadHeaderCommand(CString((dir_ + "/MISSING.PRG").c_str())), nullptr);
  std::ofstream(dir_ + "/EMPTY.PRG").close();
  EXPECT_EQ(access.ReadHeaderCommand(CString((dir_ + "/EMPTY.PRG").c_str())), nullptr);
  EXPECT_EQ(g_messages, (std::vector<unsigned>{3476, 3474}));
}
