#include "core/helpers/ProgramPaths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <clocale>
#include <string>

#include "platform/afx/CFileException.h"

namespace {

class ProgramPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_paths_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("chmod -R u+w " + dir_ + "; rm -rf " + dir_).c_str()); }
  std::string dir_;
};

TEST_F(ProgramPathsTest, LongPathKeepsTheMissingRest) {
  CString d(dir_.c_str());
  struct Case { CString in; CString out; };
  const Case cases[] = {
      {d + L"/", d + L"/"},
      {d + L"/missing/deeper/file.txt", d + L"/missing/deeper/file.txt"},
      {L"relative/name", L"relative/name"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetLongPathForm(c.in), c.out) << c.in.ToUtf8();
}

TEST_F(ProgramPathsTest, FileAccessFlags) {
  std::string missing = dir_ + "/new.dat";
  EXPECT_EQ(GetFileAccessFlags(CString(missing.c_str())), 12);
  struct stat st {};
  EXPECT_NE(stat(missing.c_str(), &st), 0);  // nothing left behind
  std::string existing = dir_ + "/old.dat";
  std::FILE* f = std::fopen(existing.c_str(), "w");
  std::fclose(f);
  EXPECT_EQ(GetFileAccessFlags(CString(existing.c_str())), 1 | 2 | 4 | 8);
  chmod(existing.c_str(), 0444);
  int flags = GetFileAccessFlags(CString(existing.c_str()));
  EXPECT_EQ(flags & 0x13, 0x13);
  if (geteuid() != 0) EXPECT_EQ(flags, 0x13);  // root may write anyway
  EXPECT_EQ(GetFileAccessFlags(nullptr), 0);
}

TEST_F(ProgramPathsTest, TextsOfTheProgram) {
  EXPECT_EQ(CString(VTXAPPGetVersStr()).Left(11), CString(L"vtxapp.exe "));
  EXPECT_FALSE(GetReleaseInfo().IsEmpty());
  EXPECT_EQ(GetTempFilePath(L"x.tmp").Right(6), CString(L"/x.tmp"));
  CFileException e(CFileException::fileNotFound, 2, L"/data/part.prg");
  EXPECT_GE(GetCFileOpenErrorCause(e).Find(L"/data/part.prg"), 0);
  EXPECT_EQ(GetUserPath().Find(GetAppPath() + L"/"), -1);  // never beside the program
  EXPECT_EQ(GetUserPath().Right(5), CString(L"/user"));
  EXPECT_EQ(ShutDownVeltrix(L"no-such-program.exe"), 0);
}

TEST(ProgramLocale, LanguageCodePagesAndRestore) {
  CString previous = SetLocaleToAppLanguage(1);  // any other language
  // C.UTF-8 is always present on Debian; the previous locale comes back for restoring.
  EXPECT_FALSE(previous.IsEmpty());
  std::setlocale(LC_ALL, previous.ToUtf8().c_str());
}

}  // namespace
