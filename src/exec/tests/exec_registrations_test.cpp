#include <gtest/gtest.h>

#include <memory>

#include "core/callbacks/AutoDimension.h"
#include "core/callbacks/DimensionGroups.h"
#include "core/callbacks/Marking.h"
#include "core/callbacks/ProbeFiles.h"
#include "core/command/CommandServices.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramStorage.h"
#include "core/program/AutoFeature.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"
#include "platform/win/TestEventLoop.h"

namespace {

class ExecRegistrationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    program = std::make_unique<CVTXpart_program>(L"modal.PRG");
    settings = CModalSettings::Current(program.get());
    ASSERT_NE(settings, nullptr);
  }
  std::unique_ptr<CVTXpart_program> program;
  CModalSettings* settings = nullptr;
};

// Every entry reads the settings in force, so a change of a field shows at once.
TEST_F(ExecRegistrationsTest, EntriesReadTheSettingsInForce) {
  CVTXpart_program* p = program.get();
  settings->Workplane = 4;
  settings->PolarVectorComp = 1;
  settings->m_nMode = 1;
  settings->PathMode = 2;
  settings->DisplayPrecision = 5;

  EXPECT_EQ(CommandServices().CurrentWorkplane(p), 4);
  EXPECT_EQ(CommandServices().PolarVectorCompMode(p), 1);
  EXPECT_EQ(CommandServices().MachineMode(p), 1);
  EXPECT_EQ(CommandServices().MachineMode(p), 1);
  EXPECT_EQ(DriverServices().ManualMode(p), 1);
  EXPECT_EQ(AutoFeatureServices().ModeValue(settings), 1);
  EXPECT_EQ(HelperServices().PathMode(p), 2);
  EXPECT_EQ(ProgramDisplayPrecision(p), 5);
  EXPECT_EQ(MessageBoxServices().SettingsArm(p), 1);

  settings->m_nMode = 0;
  EXPECT_EQ(DriverServices().ManualMode(p), 0);
  EXPECT_EQ(CommandServices().MachineMode(p), 0);
}

TEST_F(ExecRegistrationsTest, SettersChangeTheSettingsInForce) {
  CVTXpart_program* p = program.get();
  CommandServices().SetCurrentWorkplane(p, 2);
  EXPECT_EQ(settings->Workplane, 2);
  // Only the six principal planes are workplanes.
  CommandServices().SetCurrentWorkplane(p, 6);
  CommandServices().SetCurrentWorkplane(p, -1);
  EXPECT_EQ(settings->Workplane, 2);

  MarkingServices().SetMachineMode(p, 1);
  EXPECT_EQ(settings->m_nMode, 1);

  SetDecimals(p, 2);
  EXPECT_EQ(settings->DisplayPrecision, 2);
}

TEST_F(ExecRegistrationsTest, ExecutingFollowsTheExecuteMode) {
  CVTXpart_program* p = program.get();
  EXPECT_EQ(DriverServices().Executing(p), 0);
  EXPECT_EQ(DriverServices().Executing(p), 0);
  EXPECT_EQ(HelperServices().ExecuteMode(p), 0);
  settings->ExecuteMode = 2;
  EXPECT_EQ(DriverServices().Executing(p), 1);
  EXPECT_EQ(DriverServices().Executing(p), 1);
  for (auto mode : {HelperServices().ExecuteMode, HelperServices().ExecuteMode,
                    HelperServices().ExecuteMode, HelperServices().ExecuteMode})
    EXPECT_EQ(mode(p), 2);
}

// Without a program or with settings of another kind the entries give their neutral
// answers and change nothing.
TEST_F(ExecRegistrationsTest, NeutralWithoutSettings) {
  EXPECT_EQ(CommandServices().CurrentWorkplane(nullptr), 0);
  EXPECT_EQ(CommandServices().MachineMode(nullptr), 0);
  EXPECT_EQ(HelperServices().PathMode(nullptr), 0);
  EXPECT_EQ(ProgramDisplayPrecision(nullptr), 3);
  EXPECT_EQ(DriverServices().Executing(nullptr), 0);
  EXPECT_EQ(HelperServices().ExecuteMode(nullptr), 0);
  EXPECT_EQ(MessageBoxServices().SettingsArm(nullptr), 1);
  CommandServices().SetCurrentWorkplane(nullptr, 1);
  MarkingServices().SetMachineMode(nullptr, 1);

  CModalSettingsBase plain(program.get());
  EXPECT_EQ(AutoFeatureServices().ModeValue(&plain), 0);
  EXPECT_EQ(AutoFeatureServices().ModeValue(nullptr), 0);
}

}  // namespace
