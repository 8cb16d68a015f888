#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/program/CommandTextSink.h"
#include "core/program/ExecuteLayout.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

class CNullSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t*, int, int, void*, int, int) override { return -1; }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
};

struct Calls {
  static inline std::vector<std::string> Log;
};

class ExecuteLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls::Log.clear();
    std::filesystem::remove(Path());
    CExecuteLayoutServices& s = ExecuteLayoutServices();
    s.ReportStart = [](CVTXpart_program*, bool dialog) { Calls::Log.push_back(dialog ? "report-dialog" : "report"); };
    s.ReportFinish = [](CVTXpart_program*) { Calls::Log.push_back("finish"); };
    s.SaveFrameLayout = [](CVTXpart_program*) { Calls::Log.push_back("save"); };
    s.RestoreFrameLayout = [](CVTXpart_program*) { Calls::Log.push_back("restore"); };
    s.LoadLayoutFile = [](CVTXpart_program*, const CString&, DWORD* bits, DWORD* mask) {
      Calls::Log.push_back("load");
      *bits = 0x4;
      *mask = 0x6;
      return true;
    };
    s.WriteLayoutFile = [](CVTXpart_program*, const CString& path) {
      Calls::Log.push_back("write");
      std::ofstream(path.ToUtf8()) << "layout";
      return true;
    };
    s.ApplyDefaultExecutionLayout = [](CVTXpart_program*) { Calls::Log.push_back("default"); };
    s.EditWindowStartExecute = [](CVTXpart_program*) { Calls::Log.push_back("edit-start"); };
    s.EditWindowEndExecute = [](CVTXpart_program*, int mode) {
      Calls::Log.push_back("edit-end " + std::to_string(mode));
    };
    program.EditWindow = &sink;
    list = new CModalSettingsBase(&program);  // the program deletes it
    program.ActiveSettings = list;
  }
  void TearDown() override {
    program.EditWindow = nullptr;
    ExecuteLayoutServices() = CExecuteLayoutServices();
    std::filesystem::remove(Path());
  }
  static std::string Path() { return ExecuteBarStatePath().ToUtf8(); }
  CNullSink sink;
  CVTXpart_program program;
  CModalSettingsBase* list = nullptr;
};

TEST_F(ExecuteLayoutTest, LayoutIsSavedAtTheEndAndLoadedAtTheNextStart) {
  program.DisplayState = 1 | 2 | 64;
  program.StartExecuteInEditor();  // no layout file yet
  EXPECT_EQ(Calls::Log, (std::vector<std::string>{"report", "save", "default", "edit-start"}));
  EXPECT_EQ(program.ExecutionWindowsShown, 1);
  Calls::Log.clear();
  program.EndExecuteInEditor(2);
  EXPECT_EQ(Calls::Log, (std::vector<std::string>{"edit-end 2", "write", "restore", "finish"}));
  EXPECT_EQ(program.ExecutionWindowsShown, 0);
  ASSERT_TRUE(std::filesystem::exists(Path()));
  Calls::Log.clear();
  program.StartExecuteInEditor();
  EXPECT_EQ(Calls::Log, (std::vector<std::string>{"report", "save", "load", "edit-start"}));
  EXPECT_EQ(program.DisplayState, static_cast<DWORD>(1 | 4));  // bits 2 and 4 from the layout, 64 cleared
}

TEST_F(ExecuteLayoutTest, DialogExecutionAndStepModeLeaveTheLayoutAlone) {
  program.DisplayState = 1 | DIALOG_EXECUTION;
  program.StartExecuteInEditor();
  EXPECT_EQ(Calls::Log, (std::vector<std::string>{"report-dialog", "save", "edit-start"}));
  EXPECT_EQ(program.DisplayState & DIALOG_EXECUTION, 0u);
  program.ExecutionWindowsShown = 0;
  Calls::Log.clear();
  list->StepMode = 1;
  program.StartExecuteInEditor();
  program.EndExecuteInEditor(1);
  EXPECT_EQ(Calls::Log,
            (std::vector<std::string>{"report", "save", "edit-start", "edit-end 1", "finish"}));
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(ExecuteLayoutTest, NothingButTheReportWithoutAnEditWindow) {
  program.EditWindow = nullptr;
  program.StartExecuteInEditor();
  program.EndExecuteInEditor(1);
  EXPECT_EQ(Calls::Log, std::vector<std::string>{"report"});
}

}  // namespace
