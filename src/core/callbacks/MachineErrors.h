#pragma once
// show_error: the one entry through which a machine error reaches the program. The
// controller driver calls it when the controller reports a fault; the program's own
// requests and views call it for errors they detect. It decides who deals with the
// error, in this order: the master station (when this one runs as a slave), the I++
// client, a scan that recovers from hit errors, the command that owns the active
// machine request, a Basic script, a command that tracks errors, the ON ERROR setting
// of the running execution, and only then the operator.
//
// Error kinds: 0 plain, 1 unexpected hit, 2 missed hit (3 to 5 only while an I++
// client drives the program). The in-manual flag is 1 or 0, negative when unknown.
// The result is the kind when a handler took the error, 0 otherwise.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CMachineInterface;
class CVTXcommand;
class CVTXpart_program;

int show_error(CMachineInterface* machine, CString& text, int scan_can_recover, int cmm_in_manual);
int show_error(CMachineInterface* machine, const wchar_t* text, int scan_can_recover, int cmm_in_manual);
int show_error(CMachineInterface* machine, UINT stringId, int scan_can_recover, int cmm_in_manual);

// Incremented at the start of every call, so that request code can tell whether an
// error was reported while it waited for the driver.
extern volatile LONG global_show_error_count;
// Non-zero: errors that nobody handles are not shown in the error dialog.
extern int global_error_dialog_disabled;

// The error dialog as show_error drives it (the window lives with the dialogs).
class CErrorDialogView {
 public:
  virtual ~CErrorDialogView() = default;
  virtual CString GetText() = 0;
  virtual void SetText(const CString& text) = 0;
  // Posts the OK button's command, so that the modal loop ends.
  virtual void PostOk() = 0;
  // Runs the dialog modally; show_error can be entered again meanwhile.
  virtual void RunModal() = 0;
  // The operator pressed the shut-down button.
  virtual bool ShutDownRequested() = 0;
};

// The steps that belong to later parts of the program; each registers its handler at
// start-up. A missing handler means that part is absent: its step does not apply.
struct CMachineErrorRouting {
  // ---- the machine interface and the multiple-arm link ----
  // Empty: 1, the error is shown as in manual mode. Provided by: the execution list.
  int (*MachineInManual)(CMachineInterface* machine) = nullptr;
  // The program's arm-1 machine (else the active machine) runs as a master's slave.
  // Sends one line to the master; the line holds no line break but its end.
  // ---- I++ ----
  // Empty: nothing is done. Provided by: the I++ server.
  void (*IppReportMachineError)(const CString& text, int kind) = nullptr;
  // ---- the running execution ----
  // A recovering scan as the list's callback command takes hit errors (kind 1 or 2).
  // Empty: false. Provided by: the scans.
  bool (*RecoveringScanTakes)(CVTXpart_program* program, int kind) = nullptr;
  // The active request's owner command and its re-entry steps (-99999 none after a
  // missed hit, -99998 none after an unexpected hit); false without one.
  // Empty: false. Provided by: the flow commands.
  bool (*ActiveRequestOwner)(CVTXpart_program* program, CVTXcommand** owner, int* missedStep,
                             int* unexpectedStep) = nullptr;
  // Re-enters the owner at `step` with the queue emptied. The request the driver is
  // completing right now is detached, not freed: its completion frees it.
  // Empty: nothing is done. Provided by: the flow commands.
  void (*ReenterRequestOwner)(CVTXpart_program* program, CVTXcommand* owner, int step) = nullptr;
  // Empty: 0. Provided by: the Basic scripting.
  int (*CatchScriptMotionError)(CVTXpart_program* program) = nullptr;
  // Makes the tracker the list's pending jump and error-skip target, executed on the
  // list's arm.
  // Empty: nothing is done. Provided by: the flow commands.
  void (*SetErrorSkipTarget)(CVTXpart_program* program, CVTXcommand* tracker) = nullptr;
  // The list's ON ERROR for the kind: 1 when it took the error (jump or variable).
  // Empty: false. Provided by: the expression language.
  bool (*ApplyOnError)(CVTXpart_program* program, int kind) = nullptr;
  // ---- the operator ----
  // The execution window takes the text (when the list has one and the program is not
  // in batch mode); false when there is no such window.
  // Empty: false. Provided by: the execution window.
  bool (*ShowInExecutionWindow)(CVTXpart_program* program, const CString& text) = nullptr;
  // Empty: null. Provided by: the execution window.
  CErrorDialogView* (*CreateErrorDialog)(const CString& text) = nullptr;
  // Ends this program in an orderly way (the error dialog's shut-down button).
  // Empty: nothing is done. Provided by: the application object.
  void (*RequestProgramExit)() = nullptr;
  // ---- automation ----
  // Error events to every machine wrapper bound to this machine (kind negated).
  // Empty: nothing is done. Provided by: the automation objects.
  void (*SendErrorEvents)(CMachineInterface* machine, const CString& text, int negatedKind) = nullptr;
};

CMachineErrorRouting& MachineErrorRouting();

// Relay texts cross the multiple-arm link as one line: a line break, carriage return
// or backslash in them is written as "\n", "\r" or "\\" and decoded by the receiver.
CString EncodeRelayText(const CString& text);
CString DecodeRelayText(const CString& text);

// Merges a new error text into the open dialog's text: from the first line of the
// new text that the old text does not contain, the whole new text is appended after
// "\n". Unchanged when every line is present already.
CString MergeErrorText(const CString& shown, const CString& text);
