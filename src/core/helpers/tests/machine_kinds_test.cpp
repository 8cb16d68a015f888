#include "core/helpers/MachineKinds.h"

#include <gtest/gtest.h>

#include <memory>

#include "INTERFAC/MachineDriver.h"
#include "INTERFAC/MachineInterface.h"
#include "core/program/part_program.h"
#include "platform/win/TestEventLoop.h"

namespace {

class NullDriver : public CMachineDriver {
 public:
  void ExecuteRequest(CVTXinterface*) override {}
};

struct MachineKindsTest : ::testing::Test {
  void SetUp() override {
    EnsureEventLoopApplication();
    ResetPortableMachineCaches();
    SetPortableInstallationOption(0);
  }
  void TearDown() override {
    SetMachineKindCode(0);
    SetPortableInstallationOption(0);
    ResetPortableMachineCaches();
  }
};

TEST_F(MachineKindsTest, FixedKindsByInstallationCode) {
  struct Case {
    int code, arm, tracker, portable;
  } cases[] = {
      {154, 1, 0, 1}, {166, 2, 0, 2}, {204, 2, 0, 2}, {191, 4, 0, 4}, {197, 5, 0, 5},
      {180, 0, 3, 3}, {198, 0, 2, 2}, {100, 0, 0, 0}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ResetPortableMachineCaches();
    SetMachineKindCode(c.code);
    EXPECT_EQ(IsPortableMachine(), c.portable) << c.code;
    EXPECT_EQ(IsArmMachine(), c.arm) << c.code;
    EXPECT_EQ(IsTrackerMachine(), c.tracker) << c.code;
    SetMachineKindCode(154);  // kept: the first answer stays
    EXPECT_EQ(IsArmMachine(), c.arm) << c.code;
  }
}

TEST_F(MachineKindsTest, GeneralMachineAsksItsConfiguration) {
  SetMachineKindCode(149);
  ASSERT_EQ(global_part_program_active, nullptr);
  EXPECT_EQ(IsArmMachine(), 0);  // no program yet: asked again later
  EXPECT_EQ(IsTrackerMachine(), 0);
  auto program = std::make_unique<CVTXpart_program>(L"kinds.PRG");
  CMachineInterface* machine = MachineInterfaceOf(program.get(), 1);
  ASSERT_NE(machine, nullptr);
  machine->ArmKind = 3;
  EXPECT_EQ(IsArmMachine(), 3);

  // An arm kind word of 0 and no option: 0 now, and the live word afterwards.
  ResetPortableMachineCaches();
  machine->ArmKind = 0;
  EXPECT_EQ(IsArmMachine(), 0);
  machine->ArmKind = 5;
  EXPECT_EQ(IsArmMachine(), 5);

  // The option of a portable installation stands in for the machine's word.
  ResetPortableMachineCaches();
  machine->ArmKind = 0;
  SetPortableInstallationOption(166);
  EXPECT_EQ(IsArmMachine(), 2);
  ResetPortableMachineCaches();
  SetPortableInstallationOption(180);
  EXPECT_EQ(IsTrackerMachine(), 3);
  EXPECT_EQ(IsArmMachine(), 0);
  EXPECT_EQ(IsPortableMachine(), 3);

  // An arm wins over a tracker.
  ResetPortableMachineCaches();
  SetPortableInstallationOption(0);
  machine->ArmKind = 2;
  machine->TrackerKind = 3;
  EXPECT_EQ(IsPortableMachine(), 2);
  EXPECT_EQ(IsTrackerMachine(), 3);
}

TEST_F(MachineKindsTest, SimulatorFromTheFirstDriverVersion) {
  auto program = std::make_unique<CVTXpart_program>(L"sim.PRG");
  CMachineInterface* first = MachineInterfaceOf(program.get(), 1);
  ASSERT_EQ(first, global_machine_start);
  NullDriver driver;
  CMachineInterface second(program.get(), L"CMM1", 2, 0);
  second.SetDriver(&driver);
  second.DriverVersionText = L"Controller 4.2 SIMULATE mode";
  EXPECT_EQ(IsSimulator(), 1);
  second.DriverVersionText = L"Controller 4.2";
  EXPECT_EQ(IsSimulator(), 1);  // kept for the life of the process

  ResetPortableMachineCaches();
  EXPECT_EQ(IsSimulator(), 0);
  second.DriverVersionText = L"";
  ResetPortableMachineCaches();
  EXPECT_EQ(IsSimulator(), 0);  // only empty texts
}

TEST_F(MachineKindsTest, MultipleSensorMounts) {
  auto program = std::make_unique<CVTXpart_program>(L"mounts.PRG");
  CMachineInterface* machine = MachineInterfaceOf(program.get(), 1);
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(IsMultipleSensorMounts(program.get()), 0);
  machine->SensorMounts = 2;
  EXPECT_EQ(IsMultipleSensorMounts(program.get()), 1);
  EXPECT_EQ(IsMultipleSensorMounts(nullptr), 0);
}

}  // namespace
