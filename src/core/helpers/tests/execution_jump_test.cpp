#include "core/helpers/ExecutionJump.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

// Type 74 is a GOTO (branches), 22 an ATTACH_PROGRAM (branches elsewhere), 1 plain.
class JumpCommand : public CVTXcommand {
 public:
  JumpCommand(CVTXpart_program* p, int type) : CVTXcommand(p), m_type(type) {}
  int type() override { return m_type; }
  int command_branches() override { return m_type == 74 || m_type == 22; }
  void ResetOriginalMachineToParts() override { ++resets; }
  void CallSetupFlagsOnInternalCommands(int, int, int) override { ++internalCalls; }
  int m_type;
  int resets = 0;
  int internalCalls = 0;
};

class ExecutionJumpTest : public ::testing::Test {
 protected:
  void SetUp() override { HelperServices().DebugPrint = [](LPCWSTR) {}; }
  void TearDown() override { HelperServices().DebugPrint = nullptr; }
  std::vector<JumpCommand*> Build(std::initializer_list<int> types) {
    std::vector<JumpCommand*> out;
    for (int t : types) {
      auto* c = new JumpCommand(&program_, t);
      c->InsertAtEnd(0, 0);
      out.push_back(c);
    }
    return out;
  }
  // Every command executed and marked from an earlier pass on arm 1.
  static void MarkEarlierPass(const std::vector<JumpCommand*>& cs) {
    for (auto* c : cs) {
      c->SetHasBeenExecuted(1, 1);
      c->SetHasBeenExecutedOnce(1, 1);
      c->sbit(EXECUTING, 1);
      c->sbit(EXECUTED_OUT_OF_ORDER, 1);
      c->sbit(SKIPPED_DURING_EXECUTION, 1);
    }
  }
  static std::vector<int> Executed(const std::vector<JumpCommand*>& cs) {
    std::vector<int> v;
    for (auto* c : cs) v.push_back(c->GetHasBeenExecuted(1) ? 1 : 0);
    return v;
  }
  CVTXpart_program program_;
};

TEST_F(ExecutionJumpTest, RangeRunsAndTheRestCountsAsExecuted) {
  auto c = Build({1, 1, 1, 1, 1});
  set_up_flags(1, c[1], c[3], 0, 0, 0, 0);
  EXPECT_EQ(Executed(c), (std::vector<int>{1, 0, 0, 0, 1}));
  for (auto* x : c) EXPECT_EQ(x->internalCalls, 1);
  for (auto* x : c) EXPECT_EQ(x->resets, 0);
}

TEST_F(ExecutionJumpTest, ResetClearsMarksEverywhere) {
  auto c = Build({1, 1, 1, 1});
  MarkEarlierPass(c);
  // Value 1 for the range: an unexecuted command would read as executing anyway.
  set_up_flags(1, c[1], c[2], 1, 0, 0, 1);
  std::vector<int> once;
  for (auto* x : c) {
    EXPECT_FALSE(x->bit(EXECUTING));
    EXPECT_FALSE(x->bit(EXECUTED_OUT_OF_ORDER));
    EXPECT_FALSE(x->bit(SKIPPED_DURING_EXECUTION));
    EXPECT_EQ(x->resets, 1);
    once.push_back(x->GetHasBeenExecutedOnce(1) ? 1 : 0);
  }
  EXPECT_EQ(once, (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(Executed(c), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(ExecutionJumpTest, KeepBeforeChangesOnlyTheRange) {
  auto c = Build({1, 1, 1, 1});
  MarkEarlierPass(c);
  for (auto* x : c) x->SetHasBeenExecuted(1, 0);
  set_up_flags(1, c[1], c[2], 1, 1, 0, 1);
  EXPECT_EQ(Executed(c), (std::vector<int>{0, 1, 1, 0}));
  EXPECT_TRUE(c[0]->bit(EXECUTING));
  EXPECT_TRUE(c[3]->bit(EXECUTED_OUT_OF_ORDER));
  EXPECT_EQ(c[0]->resets + c[3]->resets, 0);
}

TEST_F(ExecutionJumpTest, NullLastRunsToTheEnd) {
  auto c = Build({1, 1, 1});
  set_up_flags(1, c[1], nullptr, 0, 0, 0, 0);
  EXPECT_EQ(Executed(c), (std::vector<int>{1, 0, 0}));
  set_up_flags(1, nullptr, nullptr, 0, 0, 0, 1);  // nothing without a first command
  EXPECT_EQ(Executed(c), (std::vector<int>{1, 0, 0}));
}

TEST_F(ExecutionJumpTest, StraightRunFlagFollowsBranches) {
  struct Case {
    std::initializer_list<int> types;
    int keepAfter;
    int straight;
  };
  const Case cases[] = {
      {{1, 74, 1}, 0, 0},   // a GOTO in the range
      {{1, 22, 1}, 0, 1},   // only an ATTACH_PROGRAM branches
      {{74, 1, 1}, 0, 0},   // a GOTO before the range
      {{1, 1, 1}, 1, 0},    // keeping a side never sets the flag
  };
  for (const Case& k : cases) {
    CVTXpart_program program;
    std::vector<JumpCommand*> c;
    for (int t : k.types) {
      c.push_back(new JumpCommand(&program, t));
      c.back()->InsertAtEnd(0, 0);
    }
    program.StraightRun = 0;
    set_up_flags(1, c[1], c[2], 1, 0, k.keepAfter, 0);
    EXPECT_EQ(program.StraightRun, k.straight);
  }
}

TEST_F(ExecutionJumpTest, UndoIsSuspendedOnlyDuringTheCall) {
  auto c = Build({1, 1});
  program_.UndoStack.Suspended = 0;
  set_up_flags(1, c[0], c[1], 1, 0, 0, 0);
  EXPECT_EQ(program_.UndoStack.Suspended, 0);
  program_.UndoStack.Suspended = 1;
  set_up_flags(1, c[0], c[1], 1, 0, 0, 0);
  EXPECT_EQ(program_.UndoStack.Suspended, 1);
}

TEST_F(ExecutionJumpTest, SuspendedUndoStackDropsRecords) {
  auto c = Build({1});
  CUndoStack& undo = program_.UndoStack;
  const size_t before = undo.GetCount();
  undo.Suspended = 1;
  EXPECT_EQ(undo.Push(new CUndoFlagWordBitChange(&program_, c[0], MARKED, 0)), 0);
  EXPECT_EQ(undo.GetCount(), before);
  undo.Suspended = 0;
  EXPECT_EQ(undo.Push(new CUndoFlagWordBitChange(&program_, c[0], MARKED, 0)), 1);
  EXPECT_EQ(undo.GetCount(), before + 1);
}

TEST_F(ExecutionJumpTest, NoFollowingListRunsNothing) {
  EXPECT_EQ(run_next_execute_list(&program_, 1, 0), 0);
  EXPECT_EQ(run_next_execute_list(nullptr, 1, 0), 0);
}

}  // namespace
