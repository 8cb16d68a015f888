#include <gtest/gtest.h>

#include "core/program/CommandTextSink.h"
#include "core/program/ProgramReset.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "core/program/tests/TestCommands.h"

using testcmd::CValue;

namespace {

class CLinesSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t*, int, int, void*, int, int) override { return 1; }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
  int ClearLines() override { return ++clears; }
  int clears = 0;
};

UINT_PTR g_killedTimer = 0;

TEST(ResetToUnnamedProgram, ClearsTheProgramAndDeletesItsAutomaticSaveFiles) {
  testcmd::RegisterAll();
  TempDir dir;
  CVTXpart_program p;
  CLinesSink edit;
  p.EditWindow = &edit;
  p.Path = dir.WPath("");
  p.Name = L"BRACKET.";
  const std::string autoSave(CVTXpart_program::GetAutoSaveFileName(p.Name).ToUtf8());
  dir.Write(autoSave + "PRG", {1});
  dir.Write(autoSave + "CAD", {2});
  dir.Write("BRACKET.PRG", {3});
  (new CValue(&p))->InsertAtEnd(0, 0);
  p.AutoSaveTimerId = 12;
  p.LockMarkedSets = 1;
  global_part_program_in_tool_bar = &p;
  ProgramResetServices().KillGraphicsTimer = [](CVTXpart_program*, UINT_PTR id) { g_killedTimer = id; };

  EXPECT_EQ(p.ResetToUnnamedProgram(), 1);
  EXPECT_EQ(p.GetFirstCommand(), nullptr);
  EXPECT_GE(edit.clears, 1);  // the edit window shows no lines
  EXPECT_FALSE(dir.Exists(autoSave + "PRG"));
  EXPECT_FALSE(dir.Exists(autoSave + "CAD"));
  EXPECT_TRUE(dir.Exists("BRACKET.PRG"));  // the program file itself stays
  EXPECT_EQ(g_killedTimer, 12u);
  EXPECT_EQ(p.AutoSaveTimerId, 0u);
  EXPECT_EQ(p.Name, CString(L"."));
  EXPECT_EQ(p.HeaderPartName, CString(L"Default name"));
  EXPECT_EQ(p.HeaderSerialNumber, CString(L"999"));
  EXPECT_EQ(p.HeaderRevisionNumber, CString(L"1"));
  EXPECT_EQ(p.HeaderStatsCount, 1);
  EXPECT_EQ(p.LockMarkedSets, 0);
  EXPECT_EQ(global_part_program_in_tool_bar, nullptr);
  ProgramResetServices() = CProgramResetServices();
  p.EditWindow = nullptr;
}

}  // namespace
