#pragma once
// What resetting a program to an unnamed default uses of the settings loader, the
// main frame and the graphics window, which later folders build. An empty entry is
// a part that is not there.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

struct CProgramResetServices {
  // Loads the user's settings into the program again.
  // Empty: nothing is done. Provided by: the application object.
  void (*LoadUserSettings)(CVTXpart_program* program) = nullptr;
  // The main frame's title.
  // Empty: nothing is done. Provided by: the main frame.
  void (*SetMainFrameTitle)(const CString& title) = nullptr;
  // Kills a timer of the program's graphics window.
  // Empty: nothing is done. Provided by: the graphics view.
  void (*KillGraphicsTimer)(CVTXpart_program* program, UINT_PTR id) = nullptr;
  // Empties the drop-down lists of the main frame's tool bar.
  // Empty: nothing is done. Provided by: the main frame.
  void (*EmptyToolbarLists)() = nullptr;
};
CProgramResetServices& ProgramResetServices();
