#include "core/program/EditWindowServices.h"

#include "core/callbacks/AlignmentFollowUps.h"
#include "core/callbacks/DimensionGroups.h"
#include "core/command/command.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/UpdateGlobalParameters.h"
#include "core/program/AutomationRefresh.h"
#include "core/program/CommandTextSink.h"
#include "core/program/ExecuteLayout.h"
#include "core/program/part_program.h"

namespace {

CCommandTextSink* EditWindowOf(CVTXpart_program* p) { return p ? p->EditWindow : nullptr; }
CCommandTextSink* EditWindowOf(CVTXcommand* c) { return c ? EditWindowOf(c->GetOwner()) : nullptr; }

// The last command of the command's block (itself when it starts none).
CVTXcommand* BlockEnd(CVTXcommand* c) {
  CVTXcommand* end = c->is_start_block() ? c->getEndBlockCommand(c) : nullptr;
  return end ? end : c;
}

// Dimensions of a feature: types 1000 to 1020 and 1200 to 1219.
bool IsDimension(CVTXcommand* c) {
  const int t = c->type();
  return (t >= 1000 && t <= 1020) || (t >= 1200 && t <= 1219);
}

// The edit window's message-box flag is set while the box is open.
int ShowOwnedBox(CVTXpart_program* p, const CString& text, const CString& caption, UINT type) {
  CCommandTextSink* w = EditWindowOf(p);
  if (w) w->SetMessageBoxOpen(1);
  const int answer = VTXMessageBox(p, text.GetString(), caption.GetString(), type, w ? w->GetWnd() : nullptr);
  if (w) w->SetMessageBoxOpen(0);
  return answer;
}

CString Loaded(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

}  // namespace

int RemoveCommandText(CVTXcommand* c) {
  CCommandTextSink* w = EditWindowOf(c);
  if (!w) return 0;
  CVTXpart_program* p = c->GetOwner();
  CVTXcommand* end = BlockEnd(c);
  bool currentRemoved = false;
  for (CVTXcommand* x = c; x; x = x->GetNext()) {
    if (x == p->GetCurrentCommand()) currentRemoved = true;
    if (x == end) break;
  }
  w->RemoveCommandLines(c);
  if (currentRemoved) p->SetCurrentCommand(c->GetPrev());
  return 1;
}

int RemoveCommand(CVTXcommand* c) {
  CCommandTextSink* w = EditWindowOf(c);
  if (!w) return 0;
  CVTXpart_program* p = c->GetOwner();
  const bool alignment = c->type() == 1;  // START ALIGNMENT is listed in the main frame
  w->RemoveCommandLines(c);
  const int removed = p->RemoveCommand(c);
  if (removed && alignment) p->FillMainFrameLists();
  return removed;
}

int SelectCommandLine(CVTXcommand* c, int line) {
  CCommandTextSink* w = EditWindowOf(c);
  return w ? w->SelectCommandLine(c, line) : 0;
}

int ClearEditWindow(CVTXpart_program* p) {
  CCommandTextSink* w = EditWindowOf(p);
  if (!w) return 0;
  w->ClearLines();
  p->PendingTextUpdates.clear();
  p->PendingTextUpdateCount = 0;
  return 1;
}

void SetEditLineTag(CVTXpart_program* p, int value) {
  if (CCommandTextSink* w = EditWindowOf(p)) w->SetLineTag(value);
}

int GetEditFieldText(CVTXpart_program* p, int position, int line, wchar_t* buffer, int size, int* type) {
  CCommandTextSink* w = EditWindowOf(p);
  if (!w || !buffer || size <= 0) return 0;
  int fieldType = 0;
  buffer[0] = L'\0';
  fieldType = w->GetFieldTextCopy(position, line, buffer, size, &fieldType);
  buffer[size - 1] = L'\0';
  if (type) *type = fieldType;
  return fieldType;
}

void EndEditFieldEdit(CVTXpart_program* p, int commit) {
  if (CCommandTextSink* w = EditWindowOf(p)) w->EndFieldEdit(commit);
}

int EditWindowMessageBox(CVTXpart_program* p, const wchar_t* text, const wchar_t* caption, UINT type) {
  return ShowOwnedBox(p, CString(text ? text : L""), CString(caption ? caption : L""), type);
}

int EditWindowMessageBoxText(CVTXpart_program* p, const wchar_t* text, UINT captionId, UINT type) {
  return ShowOwnedBox(p, CString(text ? text : L""), Loaded(captionId), type);
}

int EditWindowMessageBoxId(CVTXpart_program* p, UINT textId, UINT captionId, UINT type) {
  return ShowOwnedBox(p, Loaded(textId), Loaded(captionId), type);
}

int EditWindowMessageBoxIdText(CVTXpart_program* p, UINT textId, const wchar_t* caption, UINT type) {
  return ShowOwnedBox(p, Loaded(textId), CString(caption ? caption : L""), type);
}

int PlaceEditCursorOnCommand(CVTXcommand* c, int field) {
  CCommandTextSink* w = EditWindowOf(c);
  return w ? w->PlaceCursorOnCommand(c, field) : 0;
}

int MoveEditCursorToCommand(CVTXcommand* c, int flag) {
  CCommandTextSink* w = EditWindowOf(c);
  return w ? w->MoveCursorToCommand(c, flag) : 0;
}

int MoveEditCursorAfterCommand(CVTXcommand* c, int flag) {
  CCommandTextSink* w = EditWindowOf(c);
  return w ? w->MoveCursorAfterCommand(c, flag) : 0;
}

int EditCurrentField(CVTXpart_program* p, int value) {
  CCommandTextSink* w = EditWindowOf(p);
  return w ? w->EditCurrentField(value) : 0;
}

void ReplaceCommandPointers(CVTXpart_program* p, CVTXcommand* const* oldCommands, CVTXcommand* const* newCommands,
                            int count) {
  CCommandTextSink* w = EditWindowOf(p);
  if (!w || !oldCommands || !newCommands) return;
  for (int i = 0; i < count; ++i) w->ReplaceCommandInLines(oldCommands[i], newCommands[i], 0);
}

void RewriteDependentText(CVTXcommand* c, int startLine) {
  if (CCommandTextSink* w = EditWindowOf(c)) w->RewriteDependentText(c, startLine);
}

void RebuildEditWindowText(CVTXpart_program* p, int flag) {
  if (CCommandTextSink* w = EditWindowOf(p)) w->RebuildText(flag);
}

void RegenerateProgramText(CVTXpart_program* p, int flag) {
  CCommandTextSink* w = EditWindowOf(p);
  if (!w) return;
  update_global_parameters(p, nullptr, 0, 1);
  w->RebuildText(flag);
}

void RefreshCommandText(CVTXpart_program* p, CVTXcommand* c) {
  if (CCommandTextSink* w = EditWindowOf(p)) w->RefreshCommand(c);
}

void ShowEditWindows(CVTXpart_program* p, int mode, int showCommand, int all) {
  if (!all) {
    if (CCommandTextSink* w = EditWindowOf(p)) w->ShowFrame(mode, showCommand);
    return;
  }
  for (CVTXpart_program* x = global_part_program_start; x; x = x->NextProgram)
    if (CCommandTextSink* w = EditWindowOf(x)) w->ShowFrame(mode, showCommand);
}

int RunEditWindowCommand(CVTXpart_program* p, int value, int reset, int keep, UINT commandId) {
  CCommandTextSink* w = EditWindowOf(p);
  if (!w) return 0;
  const int saved = w->GetCommandValue();
  w->SetCommandValue(value);
  const int result = w->RunCommand(commandId);
  if (!keep) w->SetCommandValue(saved);
  if (reset && !w->IsCreatingPathLines()) {
    w->ClearLines();
    w->RebuildText(0);
  }
  return result;
}

CCommandTextSink* GetEditWindow(CVTXpart_program* p) { return EditWindowOf(p); }

int IsEditWindowVisible(CVTXpart_program* p) {
  CCommandTextSink* w = EditWindowOf(p);
  return w ? w->IsFrameVisible() : 0;
}

int DeleteCommandWithConfirmation(CVTXcommand* c) {
  CCommandTextSink* w = EditWindowOf(c);
  if (!w) return 0;
  CVTXpart_program* p = c->GetOwner();
  bool dimensionsDepend = false;
  if (c->feature() & 1)
    for (CVTXcommand* x = c->GetNext(); x && !dimensionsDepend; x = x->GetNext())
      dimensionsDepend = IsDimension(x) && x->use_pointer(c);
  // The operator's remembered answer to message 5842 is the setting that decides.
  if (dimensionsDepend && EditWindowMessageBoxId(p, 5842, 516, MB_YESNO) != IDYES) return 0;
  return w->DeleteCommand(c);
}

int GetCommandLine(CVTXcommand* c, int field) {
  CCommandTextSink* w = EditWindowOf(c);
  return w ? w->GetCommandLine(c, field) : -1;
}

CVTXcommand* GetEditCursorCommand(CVTXpart_program* p) {
  CCommandTextSink* w = EditWindowOf(p);
  return w ? w->GetCursorCommand() : nullptr;
}

void RefreshCommandRangeText(CVTXcommand* c, CVTXcommand* last, int restore) {
  if (CCommandTextSink* w = EditWindowOf(c)) w->RewriteCommandRange(c, last ? last : c, restore);
}

void RewriteCommandText(CVTXcommand* c, int restore) { RefreshCommandRangeText(c, c, restore); }

int MoveCommandText(CVTXcommand* c, CVTXcommand* before, int flag) {
  CCommandTextSink* w = EditWindowOf(c);
  return w ? w->MoveCommandLines(c, before, flag) : 0;
}

void ReplaceCommandInEditWindow(CVTXcommand* oldCommand, CVTXcommand* newCommand, int redraw) {
  if (CCommandTextSink* w = EditWindowOf(oldCommand)) w->ReplaceCommandInLines(oldCommand, newCommand, redraw);
}

int FindInEditWindow(CVTXpart_program* p, const wchar_t* text, int flag) {
  CCommandTextSink* w = EditWindowOf(p);
  return w ? w->Find(text ? text : L"", flag) : 0;
}

void ResetEditWindowFind(CVTXpart_program* p, CString* searchText) {
  CCommandTextSink* w = EditWindowOf(p ? p : global_part_program_active);
  if (!w) return;
  const CString kept = w->ResetFind();
  if (searchText) *searchText = kept;
}

namespace {
// The text rebuilds and rewrites other parts of the program ask for go through here.
const bool registered = [] {
  auto rebuild = [](CVTXpart_program* p) { RebuildEditWindowText(p, 0); };
  ExecuteLayoutServices().RebuildEditWindowText = rebuild;
  AutomationRefreshServices().RewriteCommandText = [](CVTXpart_program*, CVTXcommand* c) {
    RewriteCommandText(c, 1);
  };
  return true;
}();
}  // namespace
