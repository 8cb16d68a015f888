#include <gtest/gtest.h>

#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "probes/TipData.h"

namespace {

class CFakeMachine : public CMachineInterfaceBase {
 public:
  explicit CFakeMachine(int arm) { m_arm = arm; }
  void SendWaitEnd() override {}
};

TEST(TipArms, ArmBitsGiveTheArm) {
  struct Case {
    DWORD bits;
    int arm;
  };
  const Case cases[] = {{0, 1}, {0x200, 2}, {0x400000, 3}, {0x800000, 4}, {0x200 | 0x800000, 2}};
  for (const Case& c : cases) {
    CVTXtip_data tip(nullptr);
    tip.tiptype = c.bits | 0x20;
    EXPECT_EQ(tip.GetTipArmNumber(), c.arm) << std::hex << c.bits;
  }
  CVTXtip_data tip(nullptr);
  tip.AssignArm(3);
  EXPECT_EQ(tip.GetTipArmNumber(), 3);
  tip.AssignArm(1);
  EXPECT_EQ(tip.GetTipArmNumber(), 1);
  EXPECT_EQ(tip.tiptype, 0u);
}

class ActiveTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    created = program.MachineInterfaceForArm[0];
    program.MachineInterfaceForArm[0] = &arm1;
    program.MachineInterfaceForArm[1] = &arm2;
    second.AssignArm(2);
  }
  void TearDown() override {
    program.MachineInterfaceForArm[0] = created;  // the program's own, which it deletes
    program.MachineInterfaceForArm[1] = nullptr;
  }
  CFakeMachine arm1{1}, arm2{2};  // outlive the program, which does not own them
  CVTXpart_program program;
  CVTXtip_data first{&program}, second{&program};
  CMachineInterfaceBase* created = nullptr;
};

TEST_F(ActiveTipTest, WhileLearningTheMachineInterfaceHoldsTheTip) {
  EXPECT_EQ(program.GetActiveTip(), nullptr);
  EXPECT_EQ(program.SetActiveTip(&first, 0), 1);
  EXPECT_EQ(arm1.ActiveTip, &first);
  EXPECT_EQ(program.GetActiveTip(), &first);
  // A tip of arm 2 while arm 1 is current changes nothing.
  EXPECT_EQ(program.SetActiveTip(&second, 0), 0);
  EXPECT_EQ(program.GetActiveTip(), &first);
  EXPECT_EQ(arm2.ActiveTip, nullptr);
  program.SetActiveTipForArm(2, &first);  // a tip of another arm
  EXPECT_EQ(arm2.ActiveTip, nullptr);
  program.SetActiveTipForArm(2, &second);
  EXPECT_EQ(program.GetActiveTipForArm(2, 7), &second);
}

TEST_F(ActiveTipTest, WhileExecutingTheListsHoldTheTip) {
  auto* outer = new CModalSettingsBase(&program);
  outer->ExecuteMode = 1;
  program.ActiveSettings = outer;  // the program deletes it
  program.SetCurrentSettingsForArm(1, outer);
  EXPECT_EQ(program.SetActiveTip(&first, 1), 1);
  EXPECT_EQ(outer->ActiveTip, &first);
  EXPECT_EQ(arm1.ActiveTip, nullptr);
  EXPECT_EQ(program.GetActiveTip(), &first);
  EXPECT_EQ(program.GetActiveTipForArm(1, 0), &first);
  // Path modes above 3 measure nothing: the machine's tip counts.
  outer->PathMode = 4;
  arm1.ActiveTip = &second;
  EXPECT_EQ(program.GetActiveTipForArm(1, 0), &second);
  program.SetCurrentSettingsForArm(1, nullptr);
}

}  // namespace
