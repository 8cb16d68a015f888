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
  IDispatch* (*CreateProbesObject)(CVTXpart_program* program) = nullptr;
  // The probe-utilities dialog of the main program: exists; created, not shown, with
  // the program's open-dialog slot kept as it was.
  int (*HasProbeUtilitiesDialog)(CVTXpart_program* main) = nullptr;
  void (*CreateProbeUtilitiesDialog)(CVTXpart_program* main) = nullptr;
  // A machine interface can be driven; a new machine object for it (one reference).
  int (*IsMachineUsable)(CMachineInterfaceBase* machine) = nullptr;
  IDispatch* (*CreateMachineObject)(CMachineInterfaceBase* machine) = nullptr;
  // The variable scope an execute list names (null: none), and setting it.
  CVTXcommand* (*ListVariableScope)(CModalSettingsBase* list) = nullptr;
  void (*SetListVariableScope)(CModalSettingsBase* list, CVTXcommand* scope) = nullptr;
  // A new variable object holding a copy of the named variable of the scope (empty
  // value when the scope or the variable is missing); one reference.
  IDispatch* (*CreateVariableObject)(CVTXcommand* scope, const CString& name) = nullptr;
  // The object is a variable object.
  int (*IsVariableObject)(IDispatch* object) = nullptr;
  // Parses the name as an expression at a command; when it is a valid data reference,
  // assigns the object's value to it: 1, else 0.
  int (*AssignVariable)(CVTXpart_program* main, CVTXcommand* at, const CString& name, IDispatch* value) = nullptr;
  // The document's title and views follow the program's name.
  void (*SetDocumentTitle)(CVTXpart_program* program, const CString& title) = nullptr;
  // Print set-up: the main program's frame shows its graphics page; the graphics
  // view's set-up; the application's print dialog in set-up mode.
  int (*FrameShowsGraphics)(CVTXpart_program* main) = nullptr;
  void (*GraphicsPrintSetup)(CVTXpart_program* program) = nullptr;
  void (*ApplicationPrintSetup)() = nullptr;
};
CProgramAutomationServices& ProgramAutomationServices();
