#include <gtest/gtest.h>

#include <memory>

#include "INTERFAC/MachineInterface.h"
#include "core/callbacks/HitReports.h"
#include "core/callbacks/MachineErrors.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MachineKinds.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramOptions.h"
#include "platform/win/TestEventLoop.h"

namespace {

class InterfaceRegistrationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    program = std::make_unique<CVTXpart_program>(L"machine.PRG");
    machine = MachineInterfaceOf(program.get(), 1);
    ASSERT_NE(machine, nullptr);
  }
  void TearDown() override {
    SetMachineKindCode(0);
    ResetPortableMachineCaches();
  }
  std::unique_ptr<CVTXpart_program> program;
  CMachineInterface* machine = nullptr;
};

TEST_F(InterfaceRegistrationsTest, MachineObjectNamesItsProgramAndArm) {
  EXPECT_EQ(HitReportServices().ProgramOfMachine(machine), program.get());
  EXPECT_EQ(HitReportServices().ProgramOfMachine(machine), program.get());
  EXPECT_EQ(HitReportServices().ArmOfMachine(machine), 1);
  EXPECT_EQ(HitReportServices().ProgramOfMachine(nullptr), nullptr);
  EXPECT_EQ(HitReportServices().ArmOfMachine(nullptr), 1);
}

// Settings sections of a later machine carry its number; machines after the first of
// the machine list are told apart from the first and from other objects.
TEST_F(InterfaceRegistrationsTest, LaterMachinesAreListedAndNamed) {
  EXPECT_STREQ(ProgramOptionServices().MachineSuffix(program.get()), L"");
  machine->MachineNumber = 3;
  EXPECT_STREQ(ProgramOptionServices().MachineSuffix(program.get()), L"_CMM3");
  machine->MachineNumber = 1;
  EXPECT_STREQ(ProgramOptionServices().MachineSuffix(program.get()), L"");

  auto second = std::make_unique<CVTXpart_program>(L"second.PRG");
  CMachineInterface* later = MachineInterfaceOf(second.get(), 1);
  ASSERT_NE(later, nullptr);
  ASSERT_NE(later, global_machine_start);
  EXPECT_EQ(HelperServices().IsListedMachine(later), 1);
  EXPECT_EQ(HelperServices().IsListedMachine(global_machine_start), 0);
  const int other = 0;
  EXPECT_EQ(HelperServices().IsListedMachine(&other), 0);
}

// The installation's machine kind decides both answers: a tracker is portable too.
TEST_F(InterfaceRegistrationsTest, MachineKindsAnswerTrackerAndPortable) {
  struct Case {
    int code;
    int tracker;
    bool portable;
  };
  const Case cases[] = {{0, 0, false}, {180, 3, true}, {198, 2, true}, {154, 0, true}};
  for (const Case& c : cases) {
    SetMachineKindCode(c.code);
    ResetPortableMachineCaches();
    EXPECT_EQ(DriverServices().IsTracker(), c.tracker) << c.code;
    EXPECT_EQ(ProgramOptionServices().PortableOrTracker(program.get()), c.portable) << c.code;
  }
}

}  // namespace
