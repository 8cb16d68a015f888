#pragma once
// The edit-window services: free functions that take a program or a command, find the
// program's edit window and forward the call. Each does nothing and answers 0 (null,
// an empty text) when the program or its edit window is missing, unless stated. The
// bulk-update state is GetEditWindowBulkState (EditWindowState.h).
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CCommandTextSink;
class CVTXcommand;
class CVTXpart_program;

// Removes the command's lines (a block start: its whole block); the program's current
// command moves to the command before it when it was among them.
int RemoveCommandText(CVTXcommand* command);
// Unlinks and deletes the command through the edit window (references to it cleared,
// their text queued for rewriting); 0 when nothing was deleted.
int RemoveCommand(CVTXcommand* command);
// Selects the command's line at or after `line`; 1 when found.
int SelectCommandLine(CVTXcommand* command, int line);
// Drops all lines, resets the cursor and the queued text updates; 1 when done.
int ClearEditWindow(CVTXpart_program* program);
void SetEditLineTag(CVTXpart_program* program, int value);
// Copies a field's text into `buffer` (`size` characters with the end) and answers its
// field type (also in `type` when given).
int GetEditFieldText(CVTXpart_program* program, int position, int line, wchar_t* buffer, int size, int* type);
void EndEditFieldEdit(CVTXpart_program* program, int commit);
// Message boxes owned by the edit window, with its message-box flag set during the
// call; the button pressed. Without an edit window the box has no owner.
int EditWindowMessageBox(CVTXpart_program* program, const wchar_t* text, const wchar_t* caption, UINT type);
int EditWindowMessageBoxText(CVTXpart_program* program, const wchar_t* text, UINT captionId, UINT type);
int EditWindowMessageBoxId(CVTXpart_program* program, UINT textId, UINT captionId, UINT type);
int EditWindowMessageBoxIdText(CVTXpart_program* program, UINT textId, const wchar_t* caption, UINT type);
int PlaceEditCursorOnCommand(CVTXcommand* command, int field);
// Onto the command's text (flag: its first field) / to the line after it.
int MoveEditCursorToCommand(CVTXcommand* command, int flag);
int MoveEditCursorAfterCommand(CVTXcommand* command, int flag);
// Starts editing the field at the cursor; 1 when the line has no field.
int EditCurrentField(CVTXpart_program* program, int value);
// In every line, references to oldCommands[i] become newCommands[i].
void ReplaceCommandPointers(CVTXpart_program* program, CVTXcommand* const* oldCommands,
                            CVTXcommand* const* newCommands, int count);
// Rewrites the text of the commands that use the command, from the start line.
void RewriteDependentText(CVTXcommand* command, int startLine);
// Drops all lines and writes the whole program again, the cursor kept on the current command.
void RebuildEditWindowText(CVTXpart_program* program, int flag);
// Brings the global parameters up to date, then regenerates the text of the whole program.
void RegenerateProgramText(CVTXpart_program* program, int flag);
// Writes the command's text again, makes it current and scrolls it into view.
void RefreshCommandText(CVTXpart_program* program, CVTXcommand* command);
// Shows, hides or minimises the edit windows of every open program (all) or of this one.
void ShowEditWindows(CVTXpart_program* program, int mode, int showCommand, int all);
// Runs an edit-window command with `value` in force for the call (kept afterwards with
// keep); with reset, and not while path lines are created, the text is written anew.
int RunEditWindowCommand(CVTXpart_program* program, int value, int reset, int keep, UINT commandId);
CCommandTextSink* GetEditWindow(CVTXpart_program* program);
int IsEditWindowVisible(CVTXpart_program* program);
// Deletes the command through the edit window, first asking (Yes/No) when a later
// dimension depends on the feature; 0 when not deleted.
int DeleteCommandWithConfirmation(CVTXcommand* command);
// The line on which the command's text starts; -1 when not shown.
int GetCommandLine(CVTXcommand* command, int field);
CVTXcommand* GetEditCursorCommand(CVTXpart_program* program);
// Rewrites in place the text of the commands from `command` to `last` (itself when null).
void RefreshCommandRangeText(CVTXcommand* command, CVTXcommand* last, int restore);
void RewriteCommandText(CVTXcommand* command, int restore);
// Moves the lines of the command (with its block) in front of `before` and writes them again.
int MoveCommandText(CVTXcommand* command, CVTXcommand* before, int flag);
void ReplaceCommandInEditWindow(CVTXcommand* oldCommand, CVTXcommand* newCommand, int redraw);
// Searches the edit window (an empty text repeats the last search); 1 when found.
int FindInEditWindow(CVTXpart_program* program, const wchar_t* text, int flag);
// Resets the search of the program's edit window (the active program's when null);
// `searchText`, when given, receives the window's search string.
void ResetEditWindowFind(CVTXpart_program* program, CString* searchText);
