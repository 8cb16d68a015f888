// Typing into the fields of a command, keyword type-ahead, and handing the edited text
// back to the command.
#include <algorithm>
#include <cwctype>
#include <memory>
#include <set>

#include "EDITORS/EditWin.h"
#include "core/command/command.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/UpdateGlobalParameters.h"
#include "core/program/UndoCommandChange.h"
#include "core/program/UndoDTypeChange.h"
#include "core/program/UndoMarker.h"
#include "core/program/UndoStack.h"
#include "core/program/part_program.h"

namespace {
bool IsValueKind(int kind) { return kind == 1 || kind == 2 || kind == 4; }

// The text of a value of the command as it reports it; `fallback` when it reports none.
CString DataText(CVTXcommand* c, int typeCode, int sub, const CString& fallback) {
  CString text;
  int number = 0;
  std::unique_ptr<D_TYPES::D_TYPE2> value(c->get_data(static_cast<D_TYPES::D_TYPE>(typeCode), sub, text, number));
  if (!value) return fallback;
  value->GetText(text);
  return text;
}
}  // namespace

int CEditWin::FieldAt(int row, int column, int* field, int* ordinal) const {
  const CEditRow* r = Row(row);
  if (!r || column < 0 || column > r->Length() || r->fields.empty()) return -1;
  const int count = r->FieldCount();
  int keywords = 0, index = 0;
  if (count >= 2) {
    for (index = 0; index < count - 1; ++index) {
      if (r->fields[index].kind >= 5) ++keywords;
      const bool emptyHere = index > 0 && r->fields[index].start == r->fields[index + 1].start &&
                             r->fields[index].start == column;
      if (emptyHere) continue;
      if (r->fields[index + 1].start > column) break;
    }
  }
  if (r->fields[index].kind >= 5 && count < 2) ++keywords;
  if (field) *field = index;
  if (ordinal) *ordinal = keywords > 0 ? keywords - 1 : 0;
  return r->fields[index].kind;
}

int CEditWin::FieldFromPoint(int x, int y, int* field, RECT* rect) {
  HitTest(x, y, true);
  const CEditRow* r = Row(m_hitRow);
  if (!r || r->FieldCount() == 0) return -1;
  int f = 0;
  while (f + 1 < r->FieldCount() && r->fields[f + 1].start <= m_hitColumn) ++f;
  if (field) *field = f;
  if (rect) {
    rect->left = ColumnToX(r->fields[f].start, m_hitRow) + 17;
    rect->right = ColumnToX(r->fields[f + 1].start, m_hitRow) + 20;
  }
  return r->fields[f].kind;
}

bool CEditWin::FieldText(int field, int row, CString* text, int* kind) const {
  const CEditRow* r = Row(row);
  if (!r || field < 0 || field >= r->FieldCount()) return false;
  const int from = r->fields[field].start;
  const int to = std::min(r->fields[field + 1].start, r->Length());
  if (text) *text = r->text.Mid(from, std::min(to - from, 254));
  if (kind) *kind = r->fields[field].kind;
  return true;
}

bool CEditWin::EditLine(int row, int column, int count, char mode) {
  CEditRow* r = Row(row);
  if (!r || column < 0 || column > r->Length() || count <= 0) return false;
  int field = 0;
  FieldAt(row, column, &field, nullptr);
  if (mode == 'A' || mode == 'B') {
    if (r->Length() + count > kMaxLine) return false;
    const int at = mode == 'A' ? std::min(column + 1, r->Length()) : column;
    r->text.Insert(at, CString(L' ', count).GetString());
    for (size_t i = field + 1; i < r->fields.size(); ++i)
      if (r->fields[i].start >= at || i + 1 == r->fields.size()) r->fields[i].start += count;
  } else {
    count = std::min(count, r->Length() - column);
    if (count <= 0) return false;
    r->text.Delete(column, count);
    for (size_t i = field + 1; i < r->fields.size(); ++i) {
      int& s = r->fields[i].start;
      if (s >= column + count)
        s -= count;
      else if (s > column)
        s = column;
    }
  }
  r->fields.back().start = std::max(r->Length(), 0);
  r->advances.clear();
  return true;
}

void CEditWin::InsertTextAtCursor(const CString& text) {
  if (text.IsEmpty()) return;
  CString cut = text;
  if (cut.GetLength() > kMaxLine) {
    VTXMessageBox(m_program, 571u, MB_OK | MB_ICONEXCLAMATION);
    cut = cut.Left(kMaxLine);
  }
  CEditRow* r = Row(m_cursorRow);
  if (!r) return;
  r->text = cut;
  if (r->fields.size() < 2) {
    r->fields.assign(2, CEditField{});
    r->fields[0].kind = 1;
  }
  r->fields.back().start = r->Length();
  r->advances.clear();
  m_cursorColumn += cut.GetLength();
}

int CEditWin::MatchChoice(const CEditField& f, const CString& prefix, bool* ambiguous) const {
  if (ambiguous) *ambiguous = false;
  auto begins = [&](const CString& choice) -> bool {
    if (prefix.IsEmpty()) return choice.IsEmpty();
    if (choice.GetLength() < prefix.GetLength()) return false;
    return choice.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
  };
  int found = -1;
  const int current = f.kind >= 5 ? f.kind - 5 : -1;
  for (int i = 0; i < static_cast<int>(f.choices.size()); ++i)
    if (begins(f.choices[i]) && (found < 0 || i == current)) found = i;
  if (found < 0) return -1;
  if (prefix.GetLength() == f.choices[found].GetLength() && ambiguous)
    for (int i = 0; i < static_cast<int>(f.choices.size()); ++i)
      if (i != found && begins(f.choices[i])) *ambiguous = true;
  return found;
}

CString CEditWin::NthChoice(const CString& joined, int n) {
  int from = 0;
  for (int i = 0; i < n; ++i) {
    const int at = joined.Find(wchar_t(1), from);
    if (at < 0) return CString();
    from = at + 1;
  }
  const int end = joined.Find(wchar_t(1), from);
  return end < 0 ? joined.Mid(from) : joined.Mid(from, end - from);
}

void CEditWin::TypeIntoToggleField(wchar_t ch, int field) {
  CEditRow* r = Row(m_cursorRow);
  if (!r || field < 0 || field >= r->FieldCount()) return;
  if (m_typingState == 0)
    m_typedPrefix = CString(ch, 1);
  else if (m_typingState == 1)
    m_typedPrefix += ch;
  else if (!m_typedPrefix.IsEmpty())
    m_typedPrefix = m_typedPrefix.Left(m_typedPrefix.GetLength() - 1);
  CEditField& f = r->fields[field];
  bool ambiguous = false;
  const int choice = m_typedPrefix.IsEmpty() ? -1 : MatchChoice(f, m_typedPrefix, &ambiguous);
  if (choice < 0) {
    if (!m_typedPrefix.IsEmpty()) m_typedPrefix = m_typedPrefix.Left(m_typedPrefix.GetLength() - 1);
    m_typingState = 1;
    return;
  }
  CString shown = f.choices[choice];
  if (ambiguous) shown += L' ';
  const int width = r->fields[field + 1].start - f.start;
  if (shown.GetLength() > width)
    EditLine(m_cursorRow, f.start, shown.GetLength() - width, 'B');
  else if (shown.GetLength() < width)
    EditLine(m_cursorRow, f.start, width - shown.GetLength(), 'D');
  for (int i = 0; i < shown.GetLength(); ++i) r->text.SetAt(f.start + i, shown[i]);
  r->advances.clear();
  f.kind = static_cast<BYTE>(5 + choice);
  m_typingState = 1;
  const int end = r->fields[field + 1].start;
  const int caret = f.start + m_typedPrefix.GetLength();
  if (caret < end) SetSelection(m_cursorRow, caret, m_cursorRow, end);
  else ClearSelection();
  RecordEdit(m_cursorRow, f.start);
  SetCursorPosition(m_cursorRow, caret, false, true, false, true);
  Redraw();
}

bool CEditWin::NextField(int* field) {
  const CEditRow* r = Row(m_cursorRow);
  if (!r || !field) return false;
  if (*field + 1 < r->FieldCount()) {
    ++*field;
    return true;
  }
  if (m_cursorRow >= LastProgramLine()) return false;
  ++m_cursorRow;
  *field = 0;
  return true;
}

bool CEditWin::PreviousField(int* field) {
  const CEditRow* r = Row(m_cursorRow);
  if (!r || !field) return false;
  if (*field > 0) {
    --*field;
    return true;
  }
  if (m_cursorRow <= FirstProgramLine()) return false;
  --m_cursorRow;
  *field = std::max(Row(m_cursorRow)->FieldCount() - 1, 0);
  return true;
}

bool CEditWin::StepBackIntoField(int kind, int* field) const {
  if (IsValueKind(kind)) return true;
  if (kind >= 5) return false;
  const CEditRow* r = Row(m_cursorRow);
  if (!r || !field || *field <= 0 || r->fields[*field].start != m_cursorColumn) return false;
  --*field;
  const int k = r->fields[*field].kind;
  return IsValueKind(k) || m_textChanged;
}

bool CEditWin::FieldsEditable(int row, int first, int last) const {
  int a = 0, b = 0;
  if (FieldAt(row, first, &a, nullptr) < 0 || FieldAt(row, last, &b, nullptr) < 0) return false;
  const CEditRow* r = Row(row);
  for (int f = a; f <= b; ++f) {
    const int k = r->fields[f].kind;
    if (IsValueKind(k)) continue;
    if (k == 3 && m_plainText) continue;
    return false;
  }
  return true;
}

bool CEditWin::IsNumberText() const {
  CString text;
  if (!FieldText(m_editField, m_editRow, &text, nullptr)) return false;
  text.Trim();
  const bool lists = m_program && (m_program->SetupOptions & 0x400000);
  int digits = 0, dots = 0, separators = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (std::iswdigit(c))
      ++digits;
    else if (c == L'.')
      ++dots;
    else if (c == L'-') {
      if (i != 0) return false;
    } else if ((c == L',' || c == L';') && lists)
      ++separators;
    else
      return false;
  }
  return digits > 0 && dots <= 1 && separators <= 2;
}

void CEditWin::RecordEdit(int row, int column) {
  row = std::clamp(row, FirstProgramLine(), std::max(LastProgramLine(), FirstProgramLine()));
  const CEditRow* r = Row(row);
  if (!r || column > r->Length()) return;
  int field = 0;
  FieldAt(row, column, &field, nullptr);
  if (!m_fieldEdit) {
    m_fieldEdit = true;
    m_editRow = row;
    m_editField = field;
    FieldText(field, row, &m_editOriginal, nullptr);
    if (r->fields[field].kind >= 5) m_editOriginal.Format(L"%d", r->fields[field].kind - 5);
  }
  if (!m_regionEdit && r->groupStart && field >= r->regionFirst && field < r->regionLast) {
    m_regionEdit = true;
    m_regionRow = row;
  }
  if (!m_blockEdit && r->blockEnd) {
    m_blockEdit = true;
    m_pendingBlock = r->blockEnd;
  }
  m_textChanged = true;
}

int CEditWin::LastPlainColumn(int row) const {
  const CEditRow* r = Row(row);
  if (!r) return 0;
  for (int c = r->Length() - 1; c >= 0; --c)
    if (FieldAt(row, c, nullptr, nullptr) == 0) return c;
  return 0;
}

bool CEditWin::TypeChar(wchar_t ch) {
  CEditRow* r = Row(m_cursorRow);
  if (!r || !r->command) return false;
  int field = 0;
  int kind = FieldAt(m_cursorRow, m_cursorColumn, &field, nullptr);
  if (kind < 0) return false;
  // At the start of a field, typing continues the editable field before it.
  if (!IsValueKind(kind) && kind < 5 && field > 0 && r->fields[field].start == m_cursorColumn &&
      IsValueKind(r->fields[field - 1].kind)) {
    --field;
    kind = r->fields[field].kind;
  }
  if (kind >= 5) {
    TypeIntoToggleField(ch, field);
    return true;
  }
  if (!IsValueKind(kind)) return false;
  if (m_selection && m_selAnchorRow == m_selEndRow && m_selAnchorRow == m_cursorRow) {
    int c1 = 0, c2 = 0, r1 = 0, r2 = 0;
    SelectionRange(&r1, &c1, &r2, &c2);
    if (FieldsEditable(m_cursorRow, c1, std::max(c2 - 1, c1)) && c2 > c1) {
      EditLine(m_cursorRow, c1, c2 - c1, 'D');
      m_cursorColumn = c1;
    }
    ClearSelection();
  }
  if (r->Length() >= kMaxLine) {
    VTXMessageBox(m_program, 571u, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  RecordEdit(m_cursorRow, m_cursorColumn);
  // The field grows at the cursor: later fields move right.
  r->text.Insert(m_cursorColumn, CString(ch, 1).GetString());
  for (size_t i = field + 1; i < r->fields.size(); ++i) r->fields[i].start += 1;
  r->advances.clear();
  SetCursorPosition(m_cursorRow, m_cursorColumn + 1, true, true, false, true);
  Redraw();
  return true;
}

bool CEditWin::DeleteChar(bool backspace) {
  CEditRow* r = Row(m_cursorRow);
  if (!r || !r->command) return false;
  const int column = backspace ? m_cursorColumn - 1 : m_cursorColumn;
  if (column < 0 || column >= r->Length()) return false;
  int field = 0;
  const int kind = FieldAt(m_cursorRow, column, &field, nullptr);
  if (kind >= 5) {
    m_typingState = 2;
    TypeIntoToggleField(0, field);
    return true;
  }
  if (!IsValueKind(kind) || r->fields[field + 1].start <= column) return false;
  RecordEdit(m_cursorRow, column);
  r->text.Delete(column, 1);
  for (size_t i = field + 1; i < r->fields.size(); ++i) r->fields[i].start -= 1;
  r->advances.clear();
  SetCursorPosition(m_cursorRow, column, true, true, false, true);
  Redraw();
  return true;
}

// ---- commit ----

int CEditWin::ApplyPendingEdits(int force) {
  if (!m_program || m_plainText || m_messageBoxOpen || Count() == 0) return 1;
  if (m_editRow > LastProgramLine()) {
    m_editRow = LastProgramLine();
    m_fieldEdit = m_regionEdit = m_blockEdit = false;
  }
  int field = 0, before = 0;
  FieldAt(m_cursorRow, m_cursorColumn, &field, nullptr);
  FieldAt(m_cursorRow, std::max(m_cursorColumn - 1, 0), &before, nullptr);
  bool fieldDue = false;
  if (m_fieldEdit)
    fieldDue = force || m_cursorRow != m_editRow || (field != m_editField && before != m_editField);
  if (!fieldDue) return 1;
  // The cursor comes back to the same place in the same field afterwards.
  const CEditRow* here = Row(m_cursorRow);
  const int offset = here ? m_cursorColumn - here->fields[field].start : 0;
  CVTXcommand* cursorCommand = CursorCommand();
  const int rowInCommand = cursorCommand ? m_cursorRow - FirstLineOfCommand(m_cursorRow) : 0;
  m_fieldEdit = false;
  if (!ApplyFieldEdit()) {
    m_fieldEdit = true;
    if (const CEditRow* r = Row(m_editRow)) SetCursorPosition(m_editRow, r->fields[m_editField].start, true, true, false, true);
    ClearSelection();
    Redraw();
    return 0;
  }
  m_regionEdit = m_blockEdit = false;
  m_textChanged = false;
  m_typingState = 0;
  int row = cursorCommand ? FindCommandLine(cursorCommand, 0) : -1;
  if (row >= 0) {
    row = std::min(row + rowInCommand, LastLineOfCommand(row));
    const CEditRow* r = Row(row);
    const int f = std::min(field, std::max(r->FieldCount() - 1, 0));
    const int width = r->fields[f + 1].start - r->fields[f].start;
    SetCursorPosition(row, r->fields[f].start + std::clamp(offset, 0, width), true, true, false, true);
  } else {
    SetCursorPosition(m_cursorRow, m_cursorColumn, true, true, false, true);
  }
  Redraw();
  return 1;
}

int CEditWin::ApplyFieldEdit() {
  CEditRow* r = Row(m_editRow);
  if (!r || !r->command || m_editField < 0 || m_editField >= r->FieldCount()) return 1;
  CUndoStack& undo = m_program->UndoStack;
  if (undo.GetTopType() != UNDO_MARKER && !undo.Disabled) undo.Push(new CUndoMarker(m_program));
  const CEditField& f = r->fields[m_editField];
  if (f.kind == 2 && !IsNumberText()) {
    SetCursorPosition(m_editRow, f.start, true, true, false, true);
    VTXMessageBox(m_program, 570u, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  CString text;
  FieldText(m_editField, m_editRow, &text, nullptr);
  if (f.typeCode == 2 && CString(text).Trim().IsEmpty()) {
    SetCursorPosition(m_editRow, f.start, true, true, false, true);
    VTXMessageBox(m_program, 589u, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (f.kind >= 5) text.Format(L"%d", f.kind - 5);
  CVTXcommand* command = r->command;
  const int typeCode = f.typeCode, sub = f.sub;
  const bool keyword = f.kind >= 5;
  const CString oldValue = keyword ? m_editOriginal : DataText(command, typeCode, sub, m_editOriginal);
  CVTXcommand* replacement = command->read_text(text, static_cast<D_TYPES::D_TYPE>(typeCode), sub);
  // The undo record holds the value as the command reports it before and after.
  const CString newValue = keyword || replacement ? text : DataText(command, typeCode, sub, text);
  if (!undo.Disabled && newValue != oldValue)
    undo.Push(new CUndoDTypeChange(m_program, command, typeCode, sub, oldValue, newValue));
  m_program->ModifiedFlag = 1;
  if (replacement && replacement != command) {
    // The command became another one (its kind changed): it takes the old place.
    CVTXcommand* prev = command->GetPrev();
    DeleteTextOfCommand(command, 0);
    replacement->SetPrevLink(prev);
    replacement->SetNextLink(command->GetNext());
    if (prev) prev->SetNextLink(replacement); else m_program->SetFirstCommand(replacement);
    if (command->GetNext()) command->GetNext()->SetPrevLink(replacement);
    command->SetNextLink(nullptr);
    command->SetPrevLink(nullptr);
    for (CVTXcommand* c = m_program->GetFirstCommand(); c; c = c->GetNext()) c->replace_ptr(command, replacement, 1);
    ReplaceCommandInLines(command, replacement, 0);
    if (m_program->GetCurrentCommand() == command) m_program->SetCurrentCommand(replacement);
    OnCommandDeleted(command);
    delete command;
    if (prev) MoveCursorAfterCommand(prev, 0); else MoveCursorToCommand(nullptr, 0);
    replacement->CallCreateText(IsRiruView() ? 1 : 4);
    return 1;
  }
  RewriteCommandRange(command, command, 0);
  return 1;
}

int CEditWin::DeleteCommandsInLines(int first, int last, int report) {
  (void)report;
  if (!m_program || Count() == 0) return 0;
  first = FirstLineOfCommand(first);
  last = LastLineOfCommand(last);
  CVTXcommand* a = Row(first)->command;
  CVTXcommand* b = Row(last)->command;
  if (!a || !b) return first;
  std::vector<CVTXcommand*> doomed;
  for (CVTXcommand* c = a; c; c = c->GetNext()) {
    doomed.push_back(c);
    if (c == b) break;
  }
  const bool many = static_cast<int>(doomed.size()) > m_maxDeleteUndo;
  const int savedDisabled = m_program->UndoStack.Disabled;
  if (many) {
    m_program->UndoStack.Clear();
    m_program->RedoStack.Clear();
    m_program->UndoStack.Disabled = 1;
  } else if (m_program->UndoStack.GetTopType() != UNDO_MARKER) {
    m_program->UndoStack.Push(new CUndoMarker(m_program));
  }
  for (CVTXcommand* c : doomed)
    if (c->can_delete()) DeleteCommand(c);
  m_program->UndoStack.Disabled = savedDisabled;
  m_fieldEdit = m_regionEdit = m_blockEdit = false;
  SetCursorPosition(std::min(first, std::max(LastProgramLine(), 0)), 0, true, true, true, true);
  Redraw();
  return first;
}

void CEditWin::EndFieldEdit(int commit) {
  if (commit)
    ApplyPendingEdits(1);
  else
    m_fieldEdit = m_regionEdit = m_blockEdit = false;
}

// ---- selection ----

void CEditWin::SetSelection(int anchorRow, int anchorColumn, int endRow, int endColumn) {
  m_selection = 2;
  m_selAnchorRow = anchorRow;
  m_selAnchorColumn = anchorColumn;
  m_selEndRow = endRow;
  m_selEndColumn = endColumn;
}

void CEditWin::ClearSelection() { m_selection = 0; }

void CEditWin::SelectionRange(int* r1, int* c1, int* r2, int* c2) const {
  int ar = m_selAnchorRow, ac = m_selAnchorColumn, er = m_selEndRow, ec = m_selEndColumn;
  if (er < ar || (er == ar && ec < ac)) {
    std::swap(ar, er);
    std::swap(ac, ec);
  }
  *r1 = ar;
  *c1 = ac;
  *r2 = er;
  *c2 = ec;
}

CString CEditWin::SelectedText() const {
  if (!m_selection) return CString();
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  SelectionRange(&r1, &c1, &r2, &c2);
  CString out;
  for (int r = r1; r <= r2 && r < Count(); ++r) {
    const CString& t = m_rows[r]->text;
    const int from = r == r1 ? std::min(c1, t.GetLength()) : 0;
    const int to = r == r2 ? std::min(c2, t.GetLength()) : t.GetLength();
    out += t.Mid(from, std::max(to - from, 0));
    if (r != r2) out += L"\r\n";
  }
  return out;
}

// ---- undo and redo ----

void CEditWin::OnUndo() { UndoOrRedo(0); }
void CEditWin::OnRedo() { UndoOrRedo(1); }

void CEditWin::UndoOrRedo(int redo) {
  if (m_undoBusy || !m_program) return;
  m_undoBusy = true;
  ApplyPendingEdits(1);
  ClearSelection();
  const int automated = global_automated;
  global_automated = 1;
  RunUndoStep(m_program, redo);
  global_automated = automated;
  // The commands the step changed write their text again; a command that came back
  // writes it after the command before it.
  std::set<ULONGLONG> changed;
  changed.swap(m_program->ChangedCommands);
  for (CVTXcommand* c = m_program->GetFirstCommand(); c; c = c->GetNext()) {
    if (!changed.count(c->get_UID())) continue;
    if (FindCommandLine(c, 0) >= 0) {
      RewriteCommandRange(c, c, 0);
    } else {
      if (c->GetPrev()) MoveCursorAfterCommand(c->GetPrev(), 1);
      else MoveCursorToCommand(nullptr, 0);
      c->CallCreateText(IsRiruView() ? 1 : 4);
    }
  }
  // Rows whose command is no longer in the program are dropped.
  std::set<CVTXcommand*> present;
  for (CVTXcommand* c = m_program->GetFirstCommand(); c; c = c->GetNext()) present.insert(c);
  for (int i = Count() - 1; i >= 0; --i)
    if (m_rows[i]->command && !present.count(m_rows[i]->command)) ChangeLines(i, 1, 'D');
  SetCursorPosition(m_cursorRow, m_cursorColumn, true, true, false, false);
  Redraw();
  m_undoBusy = false;
}
