#include <gtest/gtest.h>

#include <memory>

#include "core/callbacks/LearnFollowUps.h"
#include "core/command/CommandServices.h"
#include "core/helpers/HelperServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/win/TestEventLoop.h"

namespace {

// The unit factor is the program's units per inch, whichever table asks.
TEST(ProgramRegistrations, UnitFactorIsTheProgramsUnitsPerInch) {
  EnsureEventLoopApplication();
  auto program = std::make_unique<CVTXpart_program>(L"units.PRG");
  struct Case {
    double inchFactor;
    double expected;
  };
  // A factor that was never set counts as inches.
  const Case cases[] = {{1.0, 1.0}, {25.4, 25.4}, {0.0, 1.0}};
  for (const Case& c : cases) {
    program->InchFactor = c.inchFactor;
    EXPECT_DOUBLE_EQ(ProgramUnitFactor(program.get()), c.expected) << c.inchFactor;
    EXPECT_DOUBLE_EQ(HelperServices().UnitFactor(program.get()), c.expected) << c.inchFactor;
  }
  EXPECT_DOUBLE_EQ(ProgramUnitFactor(nullptr), 1.0);
  EXPECT_DOUBLE_EQ(HelperServices().UnitFactor(nullptr), 1.0);
}

// Displayed values keep one decimal fewer than the display precision in a millimetre
// program and the full precision in an inch program.
TEST(ProgramRegistrations, DecimalsFollowPrecisionAndUnits) {
  EnsureEventLoopApplication();
  auto program = std::make_unique<CVTXpart_program>(L"decimals.PRG");
  ASSERT_NE(program->GetLearnSettings(), nullptr);
  program->GetLearnSettings()->DisplayPrecision = 4;
  program->InchFactor = 25.4;
  EXPECT_EQ(CommandServices().Decimals(program.get()), 3);
  program->InchFactor = 1.0;
  EXPECT_EQ(CommandServices().Decimals(program.get()), 4);
}

}  // namespace
