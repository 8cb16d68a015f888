#pragma once
// What step mode uses of the execution window and of the guided step dialog, which
// later folders build. An empty entry is a window that is not there.
#include "platform/afx/WinTypes.h"

class CModalSettingsBase;
class CVTXpart_program;

struct CStepModeServices {
  // The guided step dialog, modal: IDOK with the choice (0 measure the range, 1 skip
  // it, 2 skip its block) or IDCANCEL.
  // Empty: IDCANCEL. Provided by: the execution window.
  int (*ShowStepDialog)(CVTXpart_program* program, int* choice) = nullptr;
  // Gives the list's execution window the focus.
  // Empty: nothing is done. Provided by: the execution window.
  void (*FocusExecutionWindow)(CModalSettingsBase* list) = nullptr;
  // Posts a message to the list's execution window.
  // Empty: nothing is done. Provided by: the execution window.
  void (*PostToExecutionWindow)(CModalSettingsBase* list, UINT message) = nullptr;
};
CStepModeServices& StepModeServices();
