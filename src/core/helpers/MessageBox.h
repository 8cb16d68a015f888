#pragma once
// The one message box of the system. A policy decides whether a box may be shown
// (not while an undo runs or field expressions are applied, not in hidden
// automation, not for quiet operations in remote-panel mode) and which answer is
// returned when it is not; remembered "do not ask again" choices answer without
// showing. The presentation (the program's message-box dialog, or a plain box when
// there is no main window) is registered by the windows, so the policy runs headless
// and tests answer the box.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;
class CWnd;

// Message-box types and answers (the Windows values).
enum : UINT {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONHAND = 0x10,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON2 = 0x100,
  MB_SYSTEMMODAL = 0x1000,
  MB_DONT_ASK_AGAIN = 0x1000000,
  MB_DONT_TELL_AGAIN = 0x2000000,
};
#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#endif

// The automation flag word (bit 64: the application is hidden; bit 16: dialogs are
// skipped) and the remote-panel mode.
enum : int { AUTOMATION_FLAG_OPEN_DIALOG_SKIP = 16, AUTOMATION_FLAG_HIDDEN = 64 };
extern int global_automated;
extern int global_RemotePanelMode;

// What the message box reads of the program and the windows, and the presentation.
struct CMessageBoxServices {
  // The program's field-expression table is applying expressions to a command.
  // Empty: 0. Provided by: the expression language.
  int (*FieldExpressionsBusy)(CVTXpart_program* program) = nullptr;
  // The undo stack is undoing or redoing; its recording-suspended word.
  // Empty: 0. Provided by: the undo stack.
  int (*UndoRunning)(CVTXpart_program* program) = nullptr;
  // Empty: null. Provided by: the undo stack.
  int* (*UndoSuspendWord)(CVTXpart_program* program) = nullptr;
  // The program's count of open boxes and its quiet-operation flag.
  // Empty: null. Provided by: the part program.
  int* (*NestingCount)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the part program.
  int (*QuietOperation)(CVTXpart_program* program) = nullptr;
  // The current modal settings: executing, their arm, the waiting-for-operator bit.
  // Empty: 0. Provided by: the execution list.
  int (*SettingsArm)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the execution list.
  void (*SetWaitingForOperator)(CVTXpart_program* program, int on) = nullptr;
  // Empty: 0. Provided by: the execution list.
  int (*WaitingForOperator)(CVTXpart_program* program) = nullptr;
  // Makes an arm's settings the active ones (the tag names the caller in the trace).
  // Empty: nothing is done. Provided by: the part program.
  void (*SetActiveArm)(CVTXpart_program* program, int arm, int tag) = nullptr;
  // The main window: present, minimised (then restored with the program's windows),
  // and its handle as the owner of the box.
  // Empty: 0. Provided by: the main frame.
  int (*MainWindowExists)() = nullptr;
  // Empty: 0. Provided by: the main frame.
  int (*MainWindowMinimised)() = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*RestoreMainWindow)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the main frame.
  HWND (*OwnerWindow)() = nullptr;
  // The automation event source: null when there is none; else fires both
  // notifications (program, owner, text, the set's three answers, default).
  // Empty: nothing is done. Provided by: the automation objects.
  void (*AutomationNotify)(CVTXpart_program* program, HWND owner, LPCWSTR text, int a1, int a2, int a3,
                           int def) = nullptr;
  // Remembered choices by message number: lookup, whether it may be remembered, store.
  // Empty: false. Provided by: the application object.
  bool (*LookupChoice)(UINT id, DWORD* result, DWORD* type) = nullptr;
  // Empty: false. Provided by: the application object.
  bool (*MayRemember)(UINT id) = nullptr;
  // Empty: nothing is done. Provided by: the application object.
  void (*StoreChoice)(UINT id, DWORD result, DWORD type) = nullptr;
  // The program's message-box dialog; answers with the remember bits added.
  // Empty: 0. Provided by: the application object.
  int (*Present)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, CVTXpart_program* program, CWnd* parent,
                 UINT button1, UINT button2, UINT button3) = nullptr;
  // A plain box without owner (no main window).
  // Empty: 0. Provided by: the application object.
  int (*PresentPlain)(LPCWSTR text, LPCWSTR caption, UINT type) = nullptr;
  // ConfirmRemoveLearnedFeature: the feature of the current modal settings (and
  // setting it again), the remove-dependents and confirm-removal flags, the edit
  // window's refresh of a command, and the relative-measurement features.
  // Empty: null. Provided by: the execution list.
  CVTXcommand* (*LearnedFeature)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the execution list.
  void (*SetLearnedFeature)(CVTXpart_program* program, CVTXcommand* feature) = nullptr;
  // Empty: 0. Provided by: the part program.
  int (*RemoveDependents)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the part program.
  int (*ConfirmRemoval)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the edit window.
  void (*ForgetRelativeFeature)(CVTXpart_program* program, CVTXcommand* feature) = nullptr;
};

CMessageBoxServices& MessageBoxServices();

// The answer returned when a box of this type is not shown: the caller's default when
// it belongs to the type's answer set, else the set's first answer.
int MessageBoxDefaultAnswer(UINT type, int def);

int VTXMessageBox(CVTXpart_program* program, LPCWSTR text, LPCWSTR caption, UINT type, CWnd* parent = nullptr,
                  UINT messageId = 0, int def = 0, UINT button1 = 0, UINT button2 = 0, UINT button3 = 0);
int VTXMessageBox(CVTXpart_program* program, LPCWSTR text, UINT type, CWnd* parent = nullptr, UINT messageId = 0,
                  int def = 0, UINT button1 = 0, UINT button2 = 0, UINT button3 = 0);
int VTXMessageBox(CVTXpart_program* program, LPCWSTR text, UINT captionId, UINT type, CWnd* parent,
                  UINT messageId = 0, int def = 0, UINT button1 = 0, UINT button2 = 0, UINT button3 = 0);
int VTXMessageBox(CVTXpart_program* program, UINT textId, LPCWSTR caption, UINT type, CWnd* parent = nullptr,
                  int def = 0, UINT button1 = 0, UINT button2 = 0, UINT button3 = 0);
int VTXMessageBox(CVTXpart_program* program, UINT textId, UINT captionId, UINT type, CWnd* parent,
                  int def = 0, UINT button1 = 0, UINT button2 = 0, UINT button3 = 0);
int VTXMessageBox(CVTXpart_program* program, UINT textId, UINT type, CWnd* parent = nullptr, int def = 0,
                  UINT button1 = 0, UINT button2 = 0, UINT button3 = 0);

// Text a, then a blank and the text of each of b, c, d that is not 0.
CString MBoxStringCat(UINT a, UINT b = 0, UINT c = 0, UINT d = 0);

// Asks before the feature being learned is removed: 1 remove it with the commands
// that refer to it, 0 remove it alone, 2 cancelled.
int ConfirmRemoveLearnedFeature(CVTXpart_program* program);
