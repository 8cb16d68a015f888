#include "core/helpers/GuidedTaskRoutines.h"

#include "core/helpers/HelperServices.h"

bool IsGuidedTaskBusy(CVTXpart_program* program) {
  auto form = HelperServices().GuidedTaskForm;
  int mode = 0;
  return program && form && form(program, &mode) && mode != 1;
}

CHALVPFocusResult* SetupFocusResults(CVTXpart_program* program, double value) {
  auto focus = HelperServices().SetFocusResult;
  return program && focus ? focus(program, value) : nullptr;
}
