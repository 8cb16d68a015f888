#pragma once
// Copies of commands through a memory archive (each command's own Serialize), and the
// edit protocol every command dialog follows: a copy is taken when the dialog opens,
// Cancel puts it back in place of the edited commands.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

#include <vector>

class CDialog;
class CException;
class CVTXcommand;
class CVTXpart_program;

// Copies from `first` (null: the program's first command) through `last` (null: the
// first command alone, or its whole block for a block start). The arrays are made with
// new[] and belong to the caller; each out pointer may be null. Returns the first copy
// (its previous link null) or null.
CVTXcommand* duplicate_objects(CVTXpart_program* target, CVTXcommand* first, CVTXcommand* last,
                               CVTXcommand*** sources, CVTXcommand*** copies, int* count, int** marks, int copyById);

// The dialog state of a program: the command being edited and the copy of it, and the
// dialogs that register themselves while open.
struct CDialogCopyState {
  CVTXcommand* command = nullptr;  // the command whose dialog is open (not owned)
  CVTXcommand* saved = nullptr;    // first copy; owns the copy chain until restored
  CVTXcommand** sources = nullptr;
  CVTXcommand** copies = nullptr;
  int* marks = nullptr;
  int count = 0;
  CDialog* dimensionListDialog = nullptr;  // not owned: the open dimension-list dialog
  CDialog* frameEditor = nullptr;          // not owned: the open feature-control-frame editor
  int frameEditorDimensions = 0;           // the editor works on a dimension
  std::vector<CVTXcommand*> pendingAlignments;  // not owned: starts of alignment an open dialog made
  int refreshComboBoxes = 0;               // the main window's combo boxes are refreshed on close
};
CDialogCopyState& DialogCopyState(CVTXpart_program* program);

// Opens the protocol for `command`: a command already in the program is copied.
void command_dialog_init(CVTXpart_program* program, CVTXcommand* command);
// Cancel: a new command is deleted (except a trace field); an existing one is replaced
// by its copy, which takes back the unique identifiers of the originals.
void command_dialog_cancel(CVTXpart_program* program);
// OK: the command reads its dialog (possibly giving a replacement and extra commands),
// a new command is inserted and an edited one keeps its place, their text and graphics
// are brought up to date and the copy is dropped. With `keepOpen` at 1 (an intermediate
// apply) the dialog state stays. `takenOver` is set when the commands went elsewhere
// (or were dropped) instead of into the list. Answers the replacement, or null.
CVTXcommand* command_dialog_ok(CVTXpart_program* program, CDialog* dialog, int* keepOpen, int* takenOver);
// Frees the copy and clears the state.
void command_dialog_cleanup(CVTXpart_program* program);

// Message 3477 with the program's file name and the text of `stringId` (50 as 3537).
int report_file_error(CVTXpart_program* program, UINT stringId);
// Message 3477 with a file name and the reason the program file could not be read or
// written.
void report_program_file_error(CVTXpart_program* program, const CString& fileName, const CString& reason);
// Message 3477 with the program's path and extra text, and the exception's message
// (or the error number).
int report_archive_error(CVTXpart_program* program, CException* exception, int error, const CString& extra);

// Set on the target while duplicate_objects reads copies back.
int IsCopyInProgress(CVTXpart_program* program);
