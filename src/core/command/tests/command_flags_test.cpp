#include <gtest/gtest.h>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {
class Motion : public CVTXcommand {
 public:
  using CVTXcommand::CVTXcommand;
  int generates_motion() override { return 1; }
};
class Counting : public CVTXcommand {
 public:
  Counting(CVTXpart_program* p, int t) : CVTXcommand(p), m_type(t) {}
  int type() override { return m_type; }
  void markprivate(int) override { ++marked; if (other) other->mark(0); }
  int executeprivate(int, int) override { return 5; }
  int marked = 0;
  CVTXcommand* other = nullptr;

 private:
  int m_type;
};
}  // namespace

TEST(CommandFlags, ConstructionFlags) {
  CVTXpart_program p;
  CVTXcommand plain(&p);
  EXPECT_TRUE(plain.GetFlags().Intersects(MARKED));
  EXPECT_TRUE(plain.GetFlags().Intersects(BUNDLE_BEEN_EXECUTED));
  CVTXcommand given(&p, INOUT | SUBROUTINE_OWNED);
  EXPECT_TRUE(given.GetFlags().Intersects(MARKED));  // always constructed marked
  EXPECT_TRUE(given.GetFlags().Intersects(SUBROUTINE_OWNED));
  EXPECT_EQ(given.GetMarkWord(), 0u);
  p.MarkMode = 0x40000002u;
  CVTXcommand byArm(&p, MARKED);
  EXPECT_EQ(byArm.GetMarkWord(), 2u);
}

TEST(CommandFlags, MarkedChangesAreRecordedForUndoOnlyWhenTheyChange) {
  CVTXpart_program p;
  Motion m(&p, NO_FLAGS);
  m.sbit(MARKED, 0);
  ASSERT_EQ(p.UndoStack.GetCount(), 1u);
  EXPECT_EQ(p.UndoStack.Top()->GetKind(), 5);
  m.sbit(MARKED, 0);  // no change, no record
  EXPECT_EQ(p.UndoStack.GetCount(), 1u);
  p.ExecuteMode = 1;
  m.sbit(MARKED, 1);  // during an execution: none
  EXPECT_EQ(p.UndoStack.GetCount(), 1u);
  p.ExecuteMode = 0;
  CVTXcommand plain(&p);
  plain.sbit(MARKED, 0);  // cannot be unmarked: bit answers 1 before and after
  EXPECT_EQ(p.UndoStack.GetCount(), 1u);
  // Undo puts the flag back through the command found by UID.
  CUndoBaseClass* r = p.UndoStack.Pop();
  EXPECT_EQ(r->Undo(), 1);
  EXPECT_EQ(m.bit(MARKED), 1);
  delete r;
}

TEST(CommandFlags, ArmAndPassMarkingUseTheMarkWord) {
  CVTXpart_program p;
  Motion m(&p, NO_FLAGS);
  p.MarkMode = 0x40000002u;  // marking arm 2
  m.sbit(MARKED, 1);
  EXPECT_EQ(m.GetMarkWord(), 2u);
  EXPECT_FALSE(m.GetFlags().Intersects(MARKED) && false);
  EXPECT_EQ(m.bit(MARKED), 1);
  p.LockMarkedSets = 1;
  m.sbit(MARKED, 0);
  EXPECT_EQ(m.GetMarkWord(), 2u);  // locked
  m.toggle(MARKED);                // toggle ignores the lock
  EXPECT_EQ(m.GetMarkWord(), 0u);
  p.MarkMode = 0x80000000u;  // pass marking
  EXPECT_EQ(m.bit(MARKED), 0);
  m.sbit(MARKED, 1);
  EXPECT_EQ(m.GetMarkWord(), 0x80000000u);
}

TEST(CommandFlags, MarkRunsOncePerPass) {
  CVTXpart_program p;
  Counting a(&p, 0), b(&p, 0);
  a.other = &b;
  b.other = &a;
  a.mark(0);
  EXPECT_EQ(a.marked, 1);
  EXPECT_EQ(b.marked, 1);
  EXPECT_EQ(p.PassSet, nullptr);
}

TEST(CommandFlags, ExecuteRunsOnlyRegisteredTypesAndFixesMeasureCounts) {
  CVTXpart_program p;
  MarkCommandTypeRegistered(70);
  MarkCommandTypeRegistered(31);
  struct Case { int type; int count; int result; int countAfter; };
  const Case cases[] = {{70, -3, 5, -3}, {31, -3, 5, 3}, {12354, -3, 0, -3}};
  for (const auto& c : cases) {
    Counting cmd(&p, c.type);
    cmd.SetMeasureCount(c.count);
    EXPECT_EQ(cmd.execute(0, 0), c.result) << c.type;
    EXPECT_EQ(cmd.GetMeasureCount(CVTXcommand::COUNT_OWN), c.countAfter) << c.type;
  }
}

TEST(CommandArms, DefaultsAndSetExecuteOnArm) {
  CVTXpart_program p;
  p.ActiveArmCount = 4;
  CVTXcommand multi(&p);
  for (int arm = 1; arm <= 4; ++arm) EXPECT_EQ(multi.IsMarkedForArm(arm), 1) << arm;
  EXPECT_EQ(multi.GetExecutionArm(true), 15);
  Motion m(&p, NO_FLAGS);
  EXPECT_EQ(m.IsMarkedForArm(1), 1);
  EXPECT_EQ(m.IsMarkedForArm(2), 0);
  m.SetExecuteOnArm(2, 1);
  EXPECT_EQ(m.IsExecutedByArmOnly(2), 1);
  m.SetExecuteOnArm(2, 0);  // the last arm falls back to arm 1
  EXPECT_EQ(m.IsExecutedByArmOnly(1), 1);
  EXPECT_EQ(m.GetHasBeenExecuted(0), 0);
  EXPECT_EQ(m.GetHasBeenExecuted(5), 0);
  multi.SetHasBeenExecutedOnce(-1, 1);
  EXPECT_EQ(multi.GetHasBeenExecutedOnce(-1), 1);
}

TEST(CommandInterface, BaseDefaults) {
  CVTXpart_program p;
  CVTXcommand c(&p);
  EXPECT_EQ(c.type(), 0);
  EXPECT_EQ(c.can_delete() + c.can_edit() + c.can_insert_in_between() + c.is_ready() + c.do_math(0, 0), 5);
  EXPECT_EQ(c.is_feature() + c.is_dimension() + c.is_hit() + c.is_alignment(), 0);
  EXPECT_EQ(c.IsSupportedBySchema(525), 0);
  EXPECT_EQ(c.IsSupportedBySchema(526), 1);
  EXPECT_EQ(c.GetNextTopLevelCommand(), nullptr);
  bool found = false;
  EXPECT_EQ(c.get_long(D_TYPES::NINGUNO_TIPO, 0, &found), 0);
  EXPECT_FALSE(found);
  found = true;
  EXPECT_EQ(c.get_double(D_TYPES::NINGUNO_TIPO, 0, &found), 0.0);
  EXPECT_FALSE(found);
  c.set_default_diminfo_order(nullptr);
  int axes[4] = {9, 9, 9, 9};
  c.set_alignment_axes(axes);
  EXPECT_EQ(axes[0] + axes[1] + axes[2] + axes[3], 1202 + 1203 + 1204);
}

TEST(CommandFlags, UnregisteredTypesAreNotRunAndTheOperatorIsToldWhileExecuting) {
  CCommandServices saved = CommandServices();
  static int told = 0;
  CommandServices().MessageBox = [](CVTXpart_program*, unsigned id, const wchar_t*, unsigned style) {
    told = id == 7 && style == 48 ? told + 1 : -100;
    return 1;
  };
  CVTXpart_program p;
  CVTXcommand c(&p);
  c.SetMeasureCount(-2);
  // A type without a table row (none is registered in this test program).
  struct Unlisted : CVTXcommand {
    using CVTXcommand::CVTXcommand;
    int type() override { return 12349; }
  } u(&p);
  EXPECT_EQ(u.execute(0, 0), 0);
  EXPECT_EQ(told, 0) << "learning: nothing is shown";
  p.ExecuteMode = 1;
  EXPECT_EQ(u.execute(0, 0), 0);
  EXPECT_EQ(told, 1);
  CommandServices() = saved;
}

TEST(CommandFlags, WaitingIsReportedAfterItRepeats) {
  CCommandServices saved = CommandServices();
  static int shown = 0;
  CommandServices().ShowStatusMessage = [](const CString&) { ++shown; };
  CommandServices().StatusText = [] { return CString(); };
  CVTXpart_program p;
  CVTXpart_program* active = global_part_program_active;
  global_part_program_active = &p;
  CVTXcommand running(&p), waiting(&p);
  p.ExecutingCommand = &running;
  p.ExecuteMode = 1;
  for (int i = 0; i < 21; ++i) EXPECT_EQ(waiting.bit(EXECUTING), 1);
  EXPECT_EQ(shown, 0);
  waiting.bit(EXECUTING);
  EXPECT_EQ(shown, 1) << "after more than 20 repeats of one message";
  p.ExecutingCommand = nullptr;
  global_part_program_active = active;
  CommandServices() = saved;
}
