#include <gtest/gtest.h>

#include "core/command/CommandFlags.h"
#include "core/program/SubroutinePicker.h"
#include "core/program/part_program.h"
#include "core/program/start_subroutine.h"
#include "core/program/tests/TempDir.h"

namespace {

class SubroutinePicker : public ::testing::Test {
 protected:
  TempDir user, own;
  void SetUp() override {
    for (const char* n : {"A.PRG", "B.PRG", "notes.txt"}) user.Write(n, {1, 2, 3});
    own.Write("OWN.PRG", {1});
  }
  CSubroutineFolders Folders(bool searchUser, bool searchProgram, const CString& userFolder) {
    CSubroutineFolders f;
    f.SearchUser = searchUser;
    f.SearchProgram = searchProgram;
    f.UserFolder = userFolder;
    f.UserLabel = L"<User>";
    f.ProgramLabel = L"<Program>";
    return f;
  }
};

TEST_F(SubroutinePicker, ListsTheProgramFilesOfTheSearchedFoldersOnce) {
  CVTXpart_program program(own.WPath("OWN.PRG"));
  const CString userFolder = user.WPath("");  // with its trailing separator
  const CString bare = userFolder.Left(userFolder.GetLength() - 1);
  struct Case {
    bool searchUser, searchProgram;
    CString folder;
    std::vector<CString> entries;
  };
  const Case cases[] = {
      {true, false, bare, {L"<User>\\A.PRG", L"<User>\\B.PRG"}},  // no trailing separator given
      {false, true, bare, {L"<Program>\\OWN.PRG"}},
      {true, true, bare, {L"<User>\\A.PRG", L"<User>\\B.PRG", L"<Program>\\OWN.PRG"}},
      {true, true, own.WPath(""), {L"<User>\\OWN.PRG"}},  // the same folder: listed once
      {false, false, bare, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListSubroutineFiles(&program, Folders(c.searchUser, c.searchProgram, c.folder)), c.entries);
  }
}

TEST_F(SubroutinePicker, EntriesAndPathsMapBothWays) {
  CVTXpart_program program(own.WPath("OWN.PRG"));
  const CSubroutineFolders f = Folders(true, true, L"/subs");
  EXPECT_EQ(SubroutineEntryPath(&program, f, L"<User>\\X.PRG"), CString(L"/subs/X.PRG"));
  EXPECT_EQ(SubroutineEntryPath(&program, f, L"<program>\\OWN.PRG"), own.WPath("OWN.PRG"));
  EXPECT_EQ(SubroutineEntryPath(&program, f, L"/else/Y.PRG"), CString(L"/else/Y.PRG"));
  EXPECT_EQ(SubroutineFileEntry(&program, f, L"/SUBS/X.PRG"), CString(L"<User>\\X.PRG"));
  EXPECT_EQ(SubroutineFileEntry(&program, f, own.WPath("OWN.PRG")), CString(L"<Program>\\OWN.PRG"));
  EXPECT_TRUE(SubroutineFileEntry(&program, Folders(false, false, L"/subs"), L"/subs/X.PRG").IsEmpty());
}

TEST_F(SubroutinePicker, TheProgramsOwnFileGivesItsOwnSubroutinesWithoutReading) {
  CVTXpart_program program(own.WPath("OWN.PRG"));
  auto* s1 = new CVTXstart_subroutine(&program, NO_FLAGS);
  s1->Name = L"DRILL";
  s1->InsertAtEnd(0, 1, 1);
  auto* unnamed = new CVTXstart_subroutine(&program, NO_FLAGS);
  unnamed->InsertAtEnd(0, 1, 1);
  CVTXcommand* loaded = nullptr;
  bool ownList = false;
  ASSERT_EQ(LoadSubroutineChain(&program, own.WPath("own.prg"), &loaded, &ownList), 1);
  EXPECT_TRUE(ownList);
  EXPECT_EQ(loaded, program.GetFirstCommand());
  EXPECT_EQ(SubroutineNames(loaded), std::vector<CString>{L"DRILL"});
  EXPECT_EQ(FindSubroutineStart(loaded, L"drill"), s1);
  EXPECT_EQ(FindSubroutineStart(loaded, L"tap"), nullptr);
}

TEST_F(SubroutinePicker, UnreadableFilesGiveNoChainAndLeaveTheProgramAsItWas) {
  CVTXpart_program program(own.WPath("OWN.PRG"));
  const int schemaBefore = program.FileSchema;
  CVTXcommand* loaded = reinterpret_cast<CVTXcommand*>(1);
  bool ownList = true;
  EXPECT_EQ(LoadSubroutineChain(&program, user.WPath("MISSING.PRG"), &loaded, &ownList), -1);
  EXPECT_EQ(loaded, nullptr);
  EXPECT_FALSE(ownList);
  // A plain file of three bytes: no header.
  EXPECT_EQ(LoadSubroutineChain(&program, user.WPath("A.PRG"), &loaded, &ownList), 1);
  EXPECT_EQ(loaded, nullptr);
  EXPECT_EQ(program.FileSchema, schemaBefore);
  EXPECT_EQ(program.GetFirstCommand(), nullptr);
}

}  // namespace
