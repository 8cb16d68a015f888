#pragma once
// What the idle work and the message pre-translation ask of the windows built after the
// application object.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

struct CIdleServices {
  // The edit window's idle step (its timer and mouse-leave tracking). Empty: nothing (no edit window). Provided by: the edit window.
  void (*EditWindowIdle)(CVTXpart_program* program) = nullptr;
  // Brings the main frame's lists, toolbars, bars and status bar in line with the program. Empty: nothing is shown. Provided by: the main frame.
  void (*FollowProgram)(CVTXpart_program* program) = nullptr;
  // Shows a text in the first pane of the status bar. Empty: the text is not shown. Provided by: the main frame.
  void (*ShowStatusText)(const CString& text) = nullptr;
  // The driver version text of the program's machine on the arm. Empty: an empty text. Provided by: the machine interface.
  CString (*DriverVersion)(CVTXpart_program* program, int arm) = nullptr;
  // Posts a command to the program's frame window. Empty: false, nothing is posted. Provided by: the part-program document.
  bool (*PostToProgramFrame)(CVTXpart_program* program, UINT command) = nullptr;
  // Whether the program has a document. Empty: false. Provided by: the part-program document.
  bool (*HasDocument)(CVTXpart_program* program) = nullptr;
  // Cancels the running execution. Empty: nothing is cancelled. Provided by: the execution window.
  void (*CancelExecution)(CVTXpart_program* program) = nullptr;
  // The edit window ends its pop-up state (capture and pop-ups). Empty: nothing. Provided by: the edit window.
  void (*EndEditPopups)(CVTXpart_program* program) = nullptr;
};

CIdleServices& IdleServices();
