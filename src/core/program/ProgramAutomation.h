#pragma once
// What the program's automation calls need of the automation objects, the dialogs and
// the expression language, which later folders build and register at start-up. An
// empty entry means the object or window cannot be had: the call answers null or 0
// (or skips the step) and changes nothing.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;
class CVTXcommand;
class CModalSettingsBase;
class CMachineInterfaceBase;
class IDispatch;

struct CProgramAutomationServices {
  // The probes object of a program (one reference, which the program keeps).
  // Empty: null. Provided by: the automation objects.
  IDispatch* (*CreateProbesObject)(CVTXpart_program* program) = nullptr;
  // The probe-utilities dialog of the main program: exists; created, not shown, with
  // the program's open-dialog slot kept as it was.
  // Empty: 0. Provided by: the probe utilities dialog.
  int (*HasProbeUtilitiesDialog)(CVTXpart_program* main) = nullptr;
  // Empty: nothing is done. Provided by: the probe utilities dialog.
  void (*CreateProbeUtilitiesDialog)(CVTXpart_program* main) = nullptr;
  // A machine interface can be driven; a new machine object for it (one reference).
  // Empty: 0. Provided by: the automation objects.
  int (*IsMachineUsable)(CMachineInterfaceBase* machine) = nullptr;
  // Empty: null. Provided by: the automation objects.
  IDispatch* (*CreateMachineObject)(CMachineInterfaceBase* machine) = nullptr;
  // The variable scope an execute list names (null: none), and setting it.
  // Empty: null. Provided by: the expression language.
  CVTXcommand* (*ListVariableScope)(CModalSettingsBase* list) = nullptr;
  // Empty: nothing is done. Provided by: the expression language.
  void (*SetListVariableScope)(CModalSettingsBase* list, CVTXcommand* scope) = nullptr;
  // A new variable object holding a copy of the named variable of the scope (empty
  // value when the scope or the variable is missing); one reference.
  // Empty: null. Provided by: the automation objects.
  IDispatch* (*CreateVariableObject)(CVTXcommand* scope, const CString& name) = nullptr;
  // The object is a variable object.
  // Empty: 0. Provided by: the automation objects.
  int (*IsVariableObject)(IDispatch* object) = nullptr;
  // Parses the name as an expression at a command; when it is a valid data reference,
  // assigns the object's value to it: 1, else 0.
  // Empty: 0. Provided by: the expression language.
  int (*AssignVariable)(CVTXpart_program* main, CVTXcommand* at, const CString& name, IDispatch* value) = nullptr;
  // The document's title and views follow the program's name.
  // Empty: nothing is done. Provided by: the main frame.
  void (*SetDocumentTitle)(CVTXpart_program* program, const CString& title) = nullptr;
  // Print set-up: the main program's frame shows its graphics page; the graphics
  // view's set-up; the application's print dialog in set-up mode.
  // Empty: 0. Provided by: the graphics view.
  int (*FrameShowsGraphics)(CVTXpart_program* main) = nullptr;
  // Empty: nothing is done. Provided by: the graphics view.
  void (*GraphicsPrintSetup)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*ApplicationPrintSetup)() = nullptr;

  // ---- execution control ----
  // Posts a command to the execution window of a list (932 start, 933 stop).
  // Empty: nothing is done. Provided by: the execution window.
  void (*PostExecuteWindowCommand)(CModalSettingsBase* list, UINT command) = nullptr;
  // Shows (non-zero) or hides the execution window of a list.
  // Empty: nothing is done. Provided by: the execution window.
  void (*ShowExecuteWindow)(CModalSettingsBase* list, int show) = nullptr;
  // Starts the document's execute command for the main program; the run goes on in
  // the message loop.
  // Empty: nothing is done. Provided by: the automation objects.
  void (*StartExecute)(CVTXpart_program* main) = nullptr;
  // Makes the program the application's active program.
  // Empty: nothing is done. Provided by: the automation objects.
  void (*MakeActiveProgram)(CVTXpart_program* program) = nullptr;
  // Posts a command to the program's graphics window (57602 closes the file).
  // Empty: nothing is done. Provided by: the graphics view.
  void (*PostGraphicsWindowCommand)(CVTXpart_program* program, UINT command) = nullptr;
  // Sends a command to the main frame and returns once it was handled (8837 quits).
  // Empty: nothing is done. Provided by: the main frame.
  void (*SendMainFrameCommand)(UINT command) = nullptr;
  // Handles the messages waiting in the queue and returns; the waits pump with it.
  // Empty: nothing is done. Provided by: the main frame.
  void (*PumpMessages)() = nullptr;
  // The program's live image view at the start of a run: follows whether an
  // auto-feature dialog of the program is open in its property sheet, and forgets its
  // surface tracker and pending target; at the end its two modes are reset. 0 when the
  // program has no live image view.
  // Empty: 0. Provided by: the live image and vision.
  int (*LiveImageRunStarted)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the live image and vision.
  int (*LiveImageRunEnded)(CVTXpart_program* program) = nullptr;

  // ---- windows of the program ----
  // The main frame activates the program's window.
  // Empty: nothing is done. Provided by: the main frame.
  void (*ActivateProgramWindow)(CVTXpart_program* program) = nullptr;
  // Activates the tabbed CAD and live-image frame of the main program and selects its
  // live-image tab; 0 when there is no such frame.
  // Empty: 0. Provided by: the live image and vision.
  int (*SelectLiveImageTab)(CVTXpart_program* main) = nullptr;
  // The edit window's view option or state (what: EDIT_VIEW_OPTION, EDIT_VIEW_STATE),
  // kept by the summary view when the edit window has one, else by the command view.
  // Empty: 0. Provided by: the edit window.
  int (*HasEditWindow)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the edit window.
  LONG (*GetEditView)(CVTXpart_program* program, int what) = nullptr;
  // Empty: nothing is done. Provided by: the edit window.
  void (*SetEditView)(CVTXpart_program* program, int what, LONG value) = nullptr;
  // The whole text of the edit window.
  // Empty: an empty text. Provided by: the edit window.
  CString (*EditWindowText)(CVTXpart_program* program) = nullptr;
  // Visibility of the edit window's frame and of the graphics window; showing them
  // (the edit window keeps the opposite as its hidden state).
  // Empty: 0. Provided by: the edit window.
  int (*IsEditWindowVisible)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the graphics view.
  int (*IsGraphicsWindowVisible)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the edit window.
  void (*ShowEditWindow)(CVTXpart_program* program, int show) = nullptr;
  // Empty: nothing is done. Provided by: the graphics view.
  void (*ShowGraphicsWindow)(CVTXpart_program* program, int show) = nullptr;
  // Window placements, screen pixels; 0 when the window or its view is missing.
  // Empty: 0. Provided by: the edit window.
  int (*GetEditWindowPlacement)(CVTXpart_program* program, WINDOWPLACEMENT* placement) = nullptr;
  // Empty: 0. Provided by: the graphics view.
  int (*GetGraphicsFramePlacement)(CVTXpart_program* program, WINDOWPLACEMENT* placement) = nullptr;

  // ---- export ----
  // The file manager's export dialog for the main program: the target and the code;
  // 1 when confirmed.
  // Empty: 0. Provided by: the RIRU export.
  int (*ChooseExportTarget)(CVTXpart_program* main, CString& target, int& code) = nullptr;
  // The RIRU output options sheet, modal; 1 when closed with OK.
  // Empty: 0. Provided by: the RIRU export.
  int (*ShowRiruExportOptions)(CVTXpart_program* program) = nullptr;
  // Posts a window message to the main program's graphics window (WM_USER + 266 after
  // an export).
  // Empty: nothing is done. Provided by: the graphics view.
  void (*PostGraphicsWindowMessage)(CVTXpart_program* main, UINT message) = nullptr;
  // The main frame's status text.
  // Empty: nothing is done. Provided by: the main frame.
  void (*SetStatusText)(const CString& text) = nullptr;

  // ---- automation objects handed out by the program ----
  // A new automation object of the kind (AUTOMATION_OBJECT_...), bound to the program
  // where the object has one; its dispatch interface with one reference, or null. The
  // application object is the global application object only while this call runs.
  // Empty: null. Provided by: the automation objects.
  IDispatch* (*CreateProgramObject)(int kind, CVTXpart_program* program) = nullptr;
  // The dispatch interface of the program's old-Basic object (a new reference), or null.
  // Empty: null. Provided by: the automation objects.
  IDispatch* (*OldBasicDispatch)(CVTXpart_program* program) = nullptr;
};

enum : int { EDIT_VIEW_OPTION = 0, EDIT_VIEW_STATE = 1 };

// The objects GetApplicationDispatch ... GetPartProgramSettingsDispatch hand out.
enum : int {
  AUTOMATION_OBJECT_APPLICATION = 0,
  AUTOMATION_OBJECT_PART_PROGRAMS,
  AUTOMATION_OBJECT_CAD_WINDOWS,
  AUTOMATION_OBJECT_EDIT_WINDOW,
  AUTOMATION_OBJECT_COMMANDS,
  AUTOMATION_OBJECT_TOOLS,
  AUTOMATION_OBJECT_MASTER_SLAVE_DIALOG,
  AUTOMATION_OBJECT_PART_PROGRAM_SETTINGS,
};
CProgramAutomationServices& ProgramAutomationServices();
