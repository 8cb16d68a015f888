#pragma once
// What a program's document asks of the main frame: the state of the frame's sheets,
// menus and bars around the program's windows, and the frame's actions when a program's
// windows close or another program becomes active.
#include "platform/afx/WinTypes.h"

class CMenu;
class CVTXpart_program;

struct CDocumentFrameServices {
  // Whether the toolbar-customisation sheet is open. Empty: false, no sheet is open. Provided by: the main frame.
  bool (*CustomizeSheetOpen)() = nullptr;
  // Whether the operator may change the program now, for a user action (0, 1). Empty: false, nothing is editable. Provided by: the main frame.
  bool (*CanEditProgram)(CVTXpart_program* program, int option, int userAction) = nullptr;
  // The menu of part-program windows (full or operator mode). Empty: null, the frames keep their own. Provided by: the main frame.
  CMenu* (*ProgramWindowMenu)() = nullptr;
  // Writes the toolbar and docking layout. Empty: nothing is written. Provided by: the main frame.
  void (*SaveBarState)() = nullptr;
  // Whether the Basic script editor's window is open. Empty: false. Provided by: the main frame.
  bool (*ScriptEditorOpen)() = nullptr;
  // Records the edit window's placement and closes the script editor's window. Empty: nothing is closed. Provided by: the main frame.
  void (*CloseScriptEditor)() = nullptr;
  // Closes the laser-tracker window. Empty: nothing is closed. Provided by: the main frame.
  void (*CloseTrackerWindow)() = nullptr;
  // The menu for the state without programs becomes the frame's default. Empty: the menu stays. Provided by: the main frame.
  void (*SelectMenuWithoutPrograms)() = nullptr;
  // Hides the toolbars that belong to programs. Empty: nothing is hidden. Provided by: the main frame.
  void (*HideProgramToolbars)() = nullptr;
  // Shows the status bar again. Empty: nothing is shown. Provided by: the main frame.
  void (*ShowStatusBar)() = nullptr;
  // Makes the program the frame's active program (lists, bars). Empty: only the active-program pointer changes. Provided by: the main frame.
  void (*ActivateProgram)(CVTXpart_program* program) = nullptr;
  // Activates the program's graphics frame in the client area; false without one. Empty: false. Provided by: the main frame.
  bool (*ActivateGraphicsFrame)(CVTXpart_program* program) = nullptr;
  // Whether the program's graphics frame is the active child window. Empty: false. Provided by: the main frame.
  bool (*GraphicsFrameIsActive)(CVTXpart_program* program) = nullptr;
  // Whether the program has a graphics frame. Empty: false. Provided by: the main frame.
  bool (*HasGraphicsFrame)(CVTXpart_program* program) = nullptr;
  // Whether the program's graphics frame shows its graphics tab (not the live image). Empty: false. Provided by: the main frame.
  bool (*GraphicsTabActive)(CVTXpart_program* program) = nullptr;
  // Whether the main frame has a fixture system. Empty: false. Provided by: the main frame.
  bool (*HasFixtureSystem)() = nullptr;
};

CDocumentFrameServices& DocumentFrameServices();
