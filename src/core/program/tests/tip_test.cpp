#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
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

// The settings stack of an execution context: at most two blocks here, tokens counted.
struct FakeSettingsStack {
  static std::vector<std::pair<int, CModalSettingsBase*>> saved;
  static int counter;
  static int Push(CVTXpart_program*, CModalSettingsBase* list) {
    if (saved.size() >= 2) return 0;
    saved.push_back({++counter, list});
    return counter;
  }
  static CModalSettingsBase* Pop(CVTXpart_program*, int token) {
    for (auto it = saved.begin(); it != saved.end(); ++it)
      if (it->first == token) {
        CModalSettingsBase* list = it->second;
        saved.erase(it);
        return list;
      }
    return nullptr;
  }
};
std::vector<std::pair<int, CModalSettingsBase*>> FakeSettingsStack::saved;
int FakeSettingsStack::counter = 0;

TEST(SettingsStack, PushSwitchesAndPopGivesTheSavedSettingsBack) {
  CVTXpart_program program;
  CModalSettingsBase* learn = program.ActiveSettings;
  CModalSettingsBase first(&program), second(&program), third(&program);
  // Without an execution stack nothing is saved and nothing switches.
  EXPECT_EQ(program.PushActiveSettings(&first), 0);
  EXPECT_EQ(program.ActiveSettings, learn);
  EXPECT_EQ(program.PopActiveSettings(1), nullptr);

  auto& services = ProgramServices();
  services.PushSettingsStack = &FakeSettingsStack::Push;
  services.PopSettingsStack = &FakeSettingsStack::Pop;
  const int a = program.PushActiveSettings(&first);
  ASSERT_NE(a, 0);
  EXPECT_EQ(program.ActiveSettings, &first);
  const int b = program.PushActiveSettings(&second);
  ASSERT_NE(b, 0);
  EXPECT_EQ(program.ActiveSettings, &second);
  EXPECT_EQ(program.PushActiveSettings(&third), 0);  // the stack is full
  EXPECT_EQ(program.ActiveSettings, &second);
  EXPECT_EQ(program.PopActiveSettings(b), &first);
  EXPECT_EQ(program.ActiveSettings, &first);
  EXPECT_EQ(program.PopActiveSettings(b), nullptr);  // taken already
  EXPECT_EQ(program.ActiveSettings, &first);
  EXPECT_EQ(program.PopActiveSettings(a), learn);
  EXPECT_EQ(program.ActiveSettings, learn);
  // An arm without settings pushes nothing.
  EXPECT_EQ(program.PushArmSettings(3), 0);
  services.PushSettingsStack = nullptr;
  services.PopSettingsStack = nullptr;
  program.SetCurrentSettingsForArm(1, nullptr);
}

}  // namespace
