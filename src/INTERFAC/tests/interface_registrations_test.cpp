#include <gtest/gtest.h>

#include <memory>

#include "INTERFAC/MachineInterface.h"
#include "core/callbacks/HitReports.h"
#include "core/callbacks/MachineErrors.h"
#include "core/helpers/DriverMessages.h"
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
  EXPECT_EQ(MachineErrorRouting().ProgramOfMachine(machine), program.get());
  EXPECT_EQ(HitReportServices().ArmOfMachine(machine), 1);
  EXPECT_EQ(HitReportServices().ProgramOfMachine(nullptr), nullptr);
  EXPECT_EQ(HitReportServices().ArmOfMachine(nullptr), 1);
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
