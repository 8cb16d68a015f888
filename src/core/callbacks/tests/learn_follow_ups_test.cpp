#include <gtest/gtest.h>

#include "core/callbacks/LearnFollowUps.h"
#include "core/callbacks/MachineErrors.h"
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {

class Learned : public CVTXcommand {
 public:
  Learned(CVTXpart_program* p, int t, bool f) : CVTXcommand(p), t(t), f(f) {}
  int type() override { return t; }
  int feature() override { return f; }
  int t;
  bool f;
};

CVTXcommand* g_learned = nullptr;
int g_pending = 1;
int g_errors = 0;
int g_draws = 0;

}  // namespace

TEST(LearnFollowUps, NothingLearnedOnlyClearsThePendingFlag) {
  CVTXpart_program program;
  g_learned = nullptr;
  g_pending = 1;
  LearnServices().LearnedCommand = [](CVTXpart_program*) { return g_learned; };
  LearnServices().SetLearnPending = [](CVTXpart_program*, int on) { g_pending = on; };
  cancel_learn_command(&program, true);
  EXPECT_EQ(g_pending, 0);
  LearnServices() = CLearnServices();
}

TEST(LearnFollowUps, CancelledFeatureIsRemovedThroughItsEnd) {
  CVTXpart_program program;
  auto* before = new Learned(&program, 31, true);
  auto* feature = new Learned(&program, 202, true);
  auto* hit = new Learned(&program, 5, false);
  auto* end = new Learned(&program, 213, false);
  auto* after = new Learned(&program, 31, true);
  for (CVTXcommand* c : {static_cast<CVTXcommand*>(before), static_cast<CVTXcommand*>(feature),
                         static_cast<CVTXcommand*>(hit), static_cast<CVTXcommand*>(end), static_cast<CVTXcommand*>(after)})
    ASSERT_EQ(c->InsertAtEnd(0, 0), 0);
  g_learned = feature;
  LearnServices().LearnedCommand = [](CVTXpart_program*) { return g_learned; };
  LearnServices().RemovalQuery = [](CVTXpart_program*) { return 0; };
  cancel_learn_command(&program, false);
  EXPECT_EQ(before->GetNext(), after);
  EXPECT_EQ(program.GetCurrentCommand(), before);
  LearnServices() = CLearnServices();
}

TEST(LearnFollowUps, ProbeRedrawsOnlyForRealMoves) {
  CVTXpart_program program;
  g_errors = g_draws = 0;
  LearnServices().LastPosition = [](CVTXpart_program*, CPoint3* p) {
    *p = CPoint3(0, 0, 0);
    return true;
  };
  LearnServices().DrawProbe = [](CVTXpart_program*, const CPoint3&, CVTXtip_data*) { ++g_draws; };
  LearnServices().PoseMachine = [](CVTXpart_program*, const CPoint3&, CVTXtip_data*) { return false; };
  LearnServices().CheckingExecution = [](CVTXpart_program*) { return true; };
  MachineErrorRouting().ShowInExecutionWindow = [](CVTXpart_program*, const CString&) {
    ++g_errors;
    return true;
  };
  CPoint3 near(0.00003, 0, 0), far(0.001, 0, 0);
  EXPECT_EQ(animate_probe(&program, near, nullptr, 1, 1, false), 0);
  EXPECT_EQ(animate_probe(&program, near, nullptr, 1, 1, true), 1);
  EXPECT_EQ(animate_probe(&program, far, nullptr, 1, 1, false), 1);
  EXPECT_EQ(g_draws, 2);
  EXPECT_EQ(g_errors, 3);  // the model cannot take the position: reported once per call
  LearnServices() = CLearnServices();
  MachineErrorRouting() = CMachineErrorRouting();
}
