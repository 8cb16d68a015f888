#pragma once
// Copies of commands through a memory archive (each command's own Serialize), and the
// edit protocol every command dialog follows: a copy is taken when the dialog opens,
// Cancel puts it back in place of the edited commands.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CException;
class CVTXcommand;
class CVTXpart_program;

// Copies from `first` (null: the program's first command) through `last` (null: the
// first command alone, or its whole block for a block start). The arrays are made with
// new[] and belong to the caller; each out pointer may be null. Returns the first copy
// (its previous link null) or null.
CVTXcommand* duplicate_objects(CVTXpart_program* target, CVTXcommand* first, CVTXcommand* last,
                               CVTXcommand*** sources, CVTXcommand*** copies, int* count, int** marks, int copyById);

// The dialog state of a program: the command being edited and the copy of it.
struct CDialogCopyState {
  CVTXcommand* command = nullptr;  // the command whose dialog is open (not owned)
  CVTXcommand* saved = nullptr;    // first copy; owns the copy chain until restored
  CVTXcommand** sources = nullptr;
  CVTXcommand** copies = nullptr;
  int* marks = nullptr;
  int count = 0;
};
CDialogCopyState& DialogCopyState(CVTXpart_program* program);

// Opens the protocol for `command`: a command already in the program is copied.
void command_dialog_init(CVTXpart_program* program, CVTXcommand* command);
// Cancel: a new command is deleted (except a trace field); an existing one is replaced
// by its copy, which takes back the unique identifiers of the originals.
void command_dialog_cancel(CVTXpart_program* program);
// OK: the copy is dropped and the edited command stays (a new one is inserted).
void command_dialog_ok(CVTXpart_program* program);
// Frees the copy and clears the state.
void command_dialog_cleanup(CVTXpart_program* program);

// Message 3477 with the program's file name and the text of `stringId` (50 as 3537).
int report_file_error(CVTXpart_program* program, UINT stringId);
// Message 3477 with the program's path and extra text, and the exception's message
// (or the error number).
int report_archive_error(CVTXpart_program* program, CException* exception, int error, const CString& extra);

// Set on the target while duplicate_objects reads copies back.
int IsCopyInProgress(CVTXpart_program* program);
