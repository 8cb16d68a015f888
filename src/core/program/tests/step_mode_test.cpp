#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandFlags.h"
#include "core/helpers/MessageBox.h"
#include "core/program/CommandTextSink.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/StepModeServices.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"

using testcmd::CValue;

namespace {

// Commands that keep the marking they are given.
struct CStep : CValue {
  using CValue::CValue;
  int can_be_unmarked() override { return 1; }
};
struct CBlockStart : CStep {
  using CStep::CStep;
  int is_start_block() override { return 1; }
};
struct CBlockEnd : CStep {
  using CStep::CStep;
  int is_end_block() override { return 1; }
};

class CCursorSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t*, int, int, void*, int, int) override { return 1; }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
  int MoveCursorAfterCommand(CVTXcommand* c, int) override {
    cursorAfter.push_back(c);
    return 1;
  }
  std::vector<CVTXcommand*> cursorAfter;
};

int g_answer = IDCANCEL;
int g_choice = 0;

// A program [start a b end c d] stepping in an execute list of arm 1.
class StepModeTest : public ::testing::Test {
 public:
  void SetUp() override {
    testcmd::RegisterAll();
    p.EditWindow = &edit;
    start = new CBlockStart(&p);
    a = new CStep(&p);
    b = new CStep(&p);
    end = new CBlockEnd(&p);
    c = new CStep(&p);
    d = new CStep(&p);
    for (CVTXcommand* x : {start, a, b, end, c, d}) x->InsertAtEnd(0, 0);
    list.ExecuteMode = 1;
    list.ExecutingCommand = d;
    p.ActiveSettings = &list;
    StepModeServices().ShowStepDialog = [](CVTXpart_program*, int* choice) {
      *choice = g_choice;
      return g_answer;
    };
  }
  void TearDown() override {
    StepModeServices() = CStepModeServices();
    p.ActiveSettings = nullptr;
  }
  CCursorSink edit;  // outlives the program, which reports its deletions to it
  CVTXpart_program p;
  CModalSettingsBase list{&p};
  CVTXcommand *start, *a, *b, *end, *c, *d;
};

TEST(StepMode, TheStepDialogsChoiceMovesTheCurrentCommand) {
  struct Case {
    int answer, choice;
    CVTXcommand* StepModeTest::*expected;  // null: the current command stays
    bool marked;
  };
  const Case cases[] = {
      {IDOK, 0, &StepModeTest::start, true},  // measure: from the block that holds the range
      {IDOK, 1, &StepModeTest::end, false},   // skip the range
      {IDOK, 2, &StepModeTest::c, false},     // skip the range's block
      {IDCANCEL, 0, nullptr, false},
  };
  for (const Case& k : cases) {
    struct Fresh : StepModeTest {
      void TestBody() override {}
    } t;
    t.SetUp();
    // Marks are read and cleared while learning.
    t.p.ActiveSettings = nullptr;
    t.p.SyncActiveState();
    for (CVTXcommand* x = t.p.GetFirstCommand(); x; x = x->GetNext()) x->sbit(MARKED, 0);
    t.p.ActiveSettings = &t.list;
    t.p.SyncActiveState();
    t.p.SetCurrentCommand(t.d);
    t.p.StepCommand = t.d;
    t.list.StepMode = 1;
    t.p.StepFromCommand = t.a;
    t.p.StepToCommand = t.b;
    g_answer = k.answer;
    g_choice = k.choice;
    EXPECT_EQ(t.p.CheckStepMode(), 1) << k.choice;
    CVTXcommand* expected = k.expected ? t.*k.expected : t.d;
    EXPECT_EQ(t.p.GetCurrentCommand(), expected) << k.choice;
    EXPECT_EQ(t.list.ExecutingCommand, expected) << k.choice;
    EXPECT_EQ(t.p.StepCommand, expected) << k.choice;
    t.p.ActiveSettings = nullptr;
    t.p.SyncActiveState();
    EXPECT_EQ(t.a->bit(MARKED) != 0, k.marked) << k.choice;
    EXPECT_EQ(t.b->bit(MARKED) != 0, k.marked) << k.choice;
    EXPECT_EQ(t.p.StepFromCommand, nullptr);  // any answer resets the range
    EXPECT_EQ(t.p.StepToCommand, nullptr);
    EXPECT_EQ(t.list.StepMode, 2);
    t.TearDown();
  }
}

TEST_F(StepModeTest, AStepPastTheEndPutsTheEditCursorAfterTheEndCommand) {
  list.ExecutingCommand = nullptr;
  list.EndCommand = end;
  list.StepMode = 2;
  EXPECT_EQ(p.CheckStepMode(), 0);
  EXPECT_EQ(list.StepMode, 1);
  ASSERT_EQ(edit.cursorAfter.size(), 1u);
  EXPECT_EQ(edit.cursorAfter[0], end);
}

}  // namespace
