#include <gtest/gtest.h>

#include <vector>

#include "core/Globals.h"
#include "core/program/AutomationRefresh.h"
#include "core/program/CommandTextSink.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"

namespace {

class CNullSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t*, int, int, void*, int, int) override { return -1; }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
};

struct Seen {
  static inline std::vector<CVTXcommand*> Rewritten;
  static inline int Ended = 0;
  static inline int Script = 0;
  static inline std::vector<int> Sent;
  static inline int CadLevel = 0;
  static inline int ViewsSetWhileRedrawing = -1;
  static inline CEditWindowDisplay Display;
};

class RefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testcmd::RegisterAll();
    Seen::Rewritten.clear();
    Seen::Sent.clear();
    Seen::Ended = Seen::Script = Seen::CadLevel = 0;
    Seen::Display = CEditWindowDisplay();
    CAutomationRefreshServices& s = AutomationRefreshServices();
    s.ScriptOperation = [](CVTXpart_program*) { return Seen::Script; };
    s.RewriteCommandText = [](CVTXpart_program*, CVTXcommand* c) { Seen::Rewritten.push_back(c); };
    s.EndPendingTextUpdates = [](CVTXpart_program*) { ++Seen::Ended; };
    s.EditWindowState = [](CVTXpart_program*) { return Seen::Display; };
    s.SendEditWindowCommand = [](CVTXpart_program*, int id, bool) { Seen::Sent.push_back(id); };
    s.RefreshCadWindow = [](CVTXpart_program*, int level) {
      Seen::CadLevel = level;
      Seen::ViewsSetWhileRedrawing = should_set_views;
    };
    for (auto*& c : commands) {
      c = new testcmd::CValue(&program);
      c->InsertAtEnd(0, 0);
      program.SetCurrentCommand(c);
    }
    program.EditWindow = &sink;
  }
  void TearDown() override {
    program.EditWindow = nullptr;
    AutomationRefreshServices() = CAutomationRefreshServices();
  }
  CNullSink sink;
  CVTXpart_program program;
  testcmd::CValue* commands[3] = {};
};

TEST_F(RefreshTest, ChangedCommandsAreRewrittenInUidOrderAndTheCursorStays) {
  program.ChangedCommands.insert(commands[2]->get_UID());
  program.ChangedCommands.insert(commands[0]->get_UID());
  program.ChangedCommands.insert(0xFFFFFFF0ULL);  // a command that is gone
  program.SetCurrentCommand(commands[1]);
  program.ApplyAutomationChanges();
  EXPECT_EQ(Seen::Rewritten, (std::vector<CVTXcommand*>{commands[0], commands[2]}));
  EXPECT_TRUE(program.ChangedCommands.empty());
  EXPECT_EQ(Seen::Ended, 1);
  EXPECT_EQ(program.GetCurrentCommand(), commands[1]);
}

TEST_F(RefreshTest, NoTextIsRewrittenWhileAScriptRuns) {
  Seen::Script = 5;
  program.ChangedCommands.insert(commands[0]->get_UID());
  program.ApplyAutomationChanges();
  EXPECT_TRUE(Seen::Rewritten.empty());
  EXPECT_TRUE(program.ChangedCommands.empty());
}

TEST_F(RefreshTest, DisplayModeCommandFollowsWhatTheEditWindowShows) {
  struct Case {
    bool riru, summary, lastReport;
    DWORD state;
    int id;
  };
  const Case cases[] = {
      {true, true, false, 1, 9387},   {false, true, false, 1, 8798}, {false, false, false, 1 | 64, 8799},
      {false, false, true, 64, 23126}, {false, false, false, 64, 8800}, {false, false, false, 0, 8798},
  };
  for (const Case& c : cases) {
    program.DisplayState = c.state;
    EXPECT_EQ(program.EditWindowDisplayCommand(c.riru, c.summary, c.lastReport), c.id) << c.id;
  }
}

TEST_F(RefreshTest, RefreshPartFlushesAppliesAndRedraws) {
  program.RecordFieldGroupChange(commands[0], 2);
  program.ChangedCommands.insert(commands[1]->get_UID());
  program.DisplayState = 1;
  program.RefreshPart(-1);
  EXPECT_TRUE(program.PendingFieldGroupChanges.empty());
  EXPECT_EQ(Seen::Rewritten, std::vector<CVTXcommand*>{commands[1]});
  EXPECT_EQ(Seen::Sent, std::vector<int>{8799});
  EXPECT_EQ(Seen::CadLevel, -1);
  // The redraw keeps the views; the flag is back afterwards.
  EXPECT_EQ(Seen::ViewsSetWhileRedrawing, 0);
  EXPECT_EQ(should_set_views, 1);
}

TEST_F(RefreshTest, ForgetDeferredDeletionIgnoresUnknownIds) {
  program.AddDeferredDeletion(commands[0]);
  program.ForgetDeferredDeletion(12345);
  EXPECT_EQ(program.DeferredCommands.size(), 1u);
  program.ForgetDeferredDeletion(commands[0]->get_UID());
  EXPECT_TRUE(program.DeferredCommands.empty());
}

}  // namespace
