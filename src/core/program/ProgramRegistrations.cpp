// The part program answers its unit factor (program units per inch) to the helpers
// that scale lengths.
#include "core/callbacks/LearnFollowUps.h"
#include "core/helpers/HelperServices.h"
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
  return true;
}();

}  // namespace
