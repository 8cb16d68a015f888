#pragma once
// Where command text goes: the program's edit window, or the text generator of its
// report window while text is redirected there. Both windows implement this.
#include <memory>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;
class CWnd;
class CxImage;

class CCommandTextSink {
 public:
  virtual ~CCommandTextSink() = default;
  virtual int NewCommand(CVTXcommand* command) = 0;
  // Returns the field's handle; -1 when nothing was stored.
  virtual LONGLONG AddField(const wchar_t* text, int mark, int kind, void* flag, int typeCode, int index) = 0;
  virtual int NewLine() = 0;
  virtual int EndCommand() = 0;
  virtual int BeginFieldGroup(CVTXcommand*) { return 0; }
  virtual void EndFieldGroup() {}
  virtual int SetBlockEndCommand(CVTXcommand*) { return 0; }
  virtual void ClearBlockEndCommand(int keep) {}
  // The edit window only: bulk update in progress (no text updates are queued).
  virtual int IsBulkUpdate() const { return 0; }
  // The edit window only: a command's text is to be written again soon.
  virtual void PostTextUpdate(ULONGLONG uid, int first) {}

  // ---- pictures and fields ----
  // The edit window adds a picture (a packed device-independent bitmap of `size` bytes).
  virtual int AddPicture(const BYTE* data, int size, int flags) { return 0; }
  // The text generator takes the image by moving it out of `image`; an image left
  // there was refused and is freed by the caller. Non-zero when taken.
  virtual int AddGeneratorPicture(std::unique_ptr<CxImage>& image) { return 0; }
  // The rectangle of a field (edit window) or of a field reserved in the text (generator).
  virtual RECT GetFieldRect(int line, int field, int value, int flags) { return RECT{}; }
  // The text of a string field of a line; null when there is none. Owned by the window.
  virtual const wchar_t* GetFieldText(int position, int line) { return nullptr; }

  // ---- the edit window only: its lines, cursor and frame ----
  // The window of the edit view (owner of its message boxes); null without one.
  virtual CWnd* GetWnd() { return nullptr; }
  // Removes the command's lines (a block start: the lines of the whole block).
  virtual void RemoveCommandLines(CVTXcommand* command) {}
  // Selects the command's line at or after `line`; 1 when found.
  virtual int SelectCommandLine(CVTXcommand* command, int line) { return 0; }
  // Drops all lines and resets the cursor.
  virtual int ClearLines() { return 0; }
  virtual void SetLineTag(int value) {}
  // Copies a field's text into the buffer (at most `size` characters with the end)
  // and answers its field type.
  virtual int GetFieldTextCopy(int position, int line, wchar_t* buffer, int size, int* type) { return 0; }
  virtual void EndFieldEdit(int commit) {}
  // Set while a message box owned by the window is open.
  virtual void SetMessageBoxOpen(int open) {}
  virtual int PlaceCursorOnCommand(CVTXcommand* command, int field) { return 0; }
  virtual int MoveCursorToCommand(CVTXcommand* command, int firstField) { return 0; }
  virtual int MoveCursorAfterCommand(CVTXcommand* command, int flag) { return 0; }
  // 1 when the line at the cursor has no field.
  virtual int EditCurrentField(int value) { return 0; }
  // Every line referring to `from` refers to `to` afterwards.
  virtual void ReplaceCommandInLines(CVTXcommand* from, CVTXcommand* to, int redraw) {}
  virtual void RewriteDependentText(CVTXcommand* command, int startLine) {}
  // Drops all lines and writes the whole program again, the cursor staying on the
  // current command.
  virtual void RebuildText(int flag) {}
  // Writes a command's text again in place (restore: the cursor goes back where it was).
  virtual void RewriteCommandRange(CVTXcommand* first, CVTXcommand* last, int restore) {}
  // Writes the command's text again, makes it current and scrolls it into view.
  virtual void RefreshCommand(CVTXcommand* command) {}
  virtual void ShowFrame(int mode, int showCommand) {}
  virtual int IsFrameVisible() { return 0; }
  virtual int RunCommand(UINT commandId) { return 0; }
  // The value the edit window's commands read (RunEditWindowCommand sets it for a call).
  virtual int GetCommandValue() { return 0; }
  virtual void SetCommandValue(int value) {}
  // Deletes the command with its lines (unlinks it and clears references to it); 0 on failure.
  virtual int DeleteCommand(CVTXcommand* command) { return 0; }
  // The line on which the command's text starts (field: its first field's line); -1 when not shown.
  virtual int GetCommandLine(CVTXcommand* command, int field) { return -1; }
  virtual CVTXcommand* GetCursorCommand() { return nullptr; }
  virtual int MoveCommandLines(CVTXcommand* command, CVTXcommand* before, int flag) { return 0; }
  virtual int Find(const wchar_t* text, int flag) { return 0; }
  // Resets the search; answers the window's search string.
  virtual CString ResetFind() { return CString(); }
  // Non-zero while path lines are being created (a reset then keeps the lines).
  virtual int IsCreatingPathLines() { return 0; }
};
