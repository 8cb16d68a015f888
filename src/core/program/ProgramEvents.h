#pragma once
// The automation events of a program: the automation objects that stand for it
// register a sink and receive every event in registration order.
#include "platform/afx/CString.h"

class CVTXcommand;

struct CProgramEventArgs {
  CVTXcommand* command = nullptr;
  int arm = 0;
  int code = 0;       // termination code, or CNC variable number
  CString text;       // a message
  CString texts[3];   // work or tool offset names
  double values[6] = {};
  double* valueOut = nullptr;  // OnReadCncVar: the client writes the answer here
};

// Event numbers of the program object.
enum : int {
  EV_OBJECT_ABOUT_TO_EXECUTE = 1,
  EV_OBJECT_EXECUTED = 2,
  EV_START_EXECUTION = 3,
  EV_END_EXECUTION = 4,
  EV_ADD_OBJECT = 5,
  EV_EXECUTE_DIALOG_ERROR_MSG = 6,
  EV_EXECUTE_DIALOG_STATUS_MSG = 7,
  EV_OBJECT_ABOUT_TO_EXECUTE2 = 8,
  EV_OBJECT_EXECUTED2 = 9,
  EV_WORK_OFFSET = 10,
  EV_TOOL_OFFSET = 11,
  EV_WRITE_CNC_VAR = 12,
  EV_READ_CNC_VAR = 13,
};

class CProgramEventSink {
 public:
  virtual ~CProgramEventSink() = default;
  virtual void OnProgramEvent(int event, const CProgramEventArgs& args) = 0;
};
