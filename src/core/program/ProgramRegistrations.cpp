// The part program answers its unit factor (program units per inch) to the helpers
// that scale lengths, the decimals of its displayed values, and switches its active arm
// for the message boxes.
#include "core/callbacks/LearnFollowUps.h"
#include "core/command/CommandServices.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramStorage.h"
#include "core/program/part_program.h"

namespace {

double UnitFactorOf(CVTXpart_program* program) {
  if (!program) return 1.0;
  CVTXpart_program* main = program->GetMainProgram() ? program->GetMainProgram() : program;
  return main->InchFactor > 0.0 ? main->InchFactor : 1.0;
}

const bool kRegistered = [] {
  HelperServices().UnitFactor = UnitFactorOf;
  LearnServices().UnitFactor = UnitFactorOf;
  CommandServices().Decimals = GetDecimals;
  MessageBoxServices().SetActiveArm = [](CVTXpart_program* program, int arm, int tag) {
    if (program) program->SetActiveArm(arm, tag);
  };
  return true;
}();

}  // namespace
