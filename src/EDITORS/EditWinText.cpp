// The edit window's rows: the line store, the lookups between rows and commands, the
// command text writer and the maintenance of the text after program changes.
#include <algorithm>
#include <new>

#include "EDITORS/EWFontSet.h"
#include "EDITORS/EditWin.h"
#include "EDITORS/EditWinView.h"
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/UpdateGlobalParameters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/UndoCommandChange.h"
#include "core/program/part_program.h"

namespace {
constexpr int kGroupStart = 752;
constexpr int kGroupEnd = 753;
constexpr int kDocHeaderFooter = 52;
constexpr wchar_t kChoiceSeparator = 1;

// Field codes whose value opens a coordinate triple ("<" before) or closes one (">" after).
constexpr int kTripleFirst[] = {7,   10,  13,  16,  19,  22,  25,  31,  100, 103, 106, 109, 112,
                                115, 118, 121, 124, 127, 307, 310, 313, 329, 333, 337, 341, 513,
                                516, 546, 565, 568, 571, 574, 577, 580, 583, 586, 589};
constexpr int kTripleLast[] = {9,   12,  15,  18,  21,  24,  27,  33,  102, 105, 108, 111, 114,
                               117, 120, 123, 126, 129, 309, 312, 315, 331, 335, 339, 343, 515,
                               518, 548, 567, 570, 573, 576, 579, 582, 585, 588, 591};

bool In(const int* table, size_t n, int code) { return std::find(table, table + n, code) != table + n; }

std::vector<CString> SplitChoices(const CString& joined) {
  std::vector<CString> out;
  int from = 0;
  for (;;) {
    const int at = joined.Find(kChoiceSeparator, from);
    if (at < 0) {
      out.push_back(joined.Mid(from));
      return out;
    }
    out.push_back(joined.Mid(from, at - from));
    from = at + 1;
  }
}
}  // namespace

CString RiruQuotedText(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\'') out += L"''";            // a quote inside the literal is doubled
    else if (c < 0x20 || c == 0x7F) out += L' ';  // a line break would end the statement
    else out += c;
  }
  return out;
}

CEditWin::CEditWin(CVTXpart_program* program) : m_program(program) {
  m_maxDeleteUndo = VTXGetProfileInt(L"EditWindow", L"EWMaxDeleteUndo", 50);
  m_groupIndent = std::clamp(VTXGetProfileInt(L"EditWindow", L"EWGroupIndent", 4), 0, 32);
  m_fonts = std::make_unique<CEWFontSet>(program, L"Courier New", 8, 1);
  if (!m_fonts->CreateFonts(96)) {
    // The configured font has no metrics: back to the standard face and size.
    VTXWriteProfileString(L"EditWindow", L"EWFontFaceName", L"Courier New");
    VTXWriteProfileInt(L"EditWindow", L"EWFontPointSize", 8);
    m_fonts = std::make_unique<CEWFontSet>(program, L"Courier New", 8, 1);
  }
  InitVariables();
  if (m_program) m_program->EditWindow = this;
}

CEditWin::~CEditWin() {
  if (m_view) {
    m_view->Detach();
    if (!m_view->parentWidget()) delete m_view;
  }
  if (m_program && m_program->EditWindow == this) m_program->EditWindow = nullptr;
}

CEditWin* CEditWin::Of(CVTXpart_program* program) {
  return program ? dynamic_cast<CEditWin*>(program->EditWindow) : nullptr;
}

void CEditWin::InitVariables() {
  m_rows.clear();
  m_capacity = kInitialCapacity;
  m_rows.reserve(m_capacity);
  m_headerLines = m_footerLines = 0;
  m_cursorRow = m_cursorColumn = 0;
  m_wantedColumn = -1;
  m_topRow = m_topOffset = m_vScroll = m_hScroll = 0;
  m_selection = 0;
  m_scrollDirty = true;
  sge = nullptr;
  for (auto& s : m_startPoints) s = 0;
  m_elapsed = L"00:00:00";
  ResetBuilder();
}


bool CEditWin::GrowTable(int index) {
  if (index < m_capacity) return true;
  int capacity = m_capacity + m_capacity / 4;
  if (capacity < index + 1) capacity = index + 1;
  try {
    m_rows.reserve(static_cast<size_t>(capacity) + 1);
  } catch (const std::bad_alloc&) {
    VTXMessageBox(m_program, 576u, MB_OK | MB_ICONERROR);
    return false;
  }
  m_capacity = capacity;
  return true;
}

CString CEditWin::AllText() const {
  CString out;
  for (const auto& r : m_rows) {
    out += r->text;
    out += L"\r\n";
  }
  return out;
}

CString CEditWin::CommandText(CVTXcommand* command) const {
  CString out;
  for (const auto& r : m_rows)
    if (r->command == command) {
      out += r->text;
      out += L"\r\n";
    }
  return out;
}

// ---- lookups ----

int CEditWin::FirstLineOfCommand(int row) const {
  if (Count() == 0) return 0;
  row = std::clamp(row, 0, Count() - 1);
  if (m_plainText) return row;
  while (row > 0 && m_rows[row - 1]->command == m_rows[row]->command && m_rows[row]->command) --row;
  return row;
}

int CEditWin::LastLineOfCommand(int row) const {
  if (Count() == 0) return 0;
  row = std::clamp(row, 0, Count() - 1);
  if (m_plainText) return row;
  while (row + 1 <= LastProgramLine() && m_rows[row + 1]->command == m_rows[row]->command && m_rows[row]->command)
    ++row;
  return row;
}

int CEditWin::FirstLineOfBlock(int row) const {
  if (Count() == 0) return 0;
  row = std::clamp(row, 0, Count() - 1);
  CVTXcommand* owner = m_rows[row]->blockStart;
  while (row > m_headerLines && m_rows[row - 1]->blockStart == owner) --row;
  return FirstLineOfCommand(row);
}

int CEditWin::LastLineOfBlock(int row) const {
  if (Count() == 0) return 0;
  row = std::clamp(row, 0, Count() - 1);
  CVTXcommand* owner = m_rows[row]->blockStart;
  while (row < LastProgramLine() && m_rows[row + 1]->blockStart == owner) ++row;
  return LastLineOfCommand(row);
}

int CEditWin::FindCommandLine(CVTXcommand* command, int from, char direction) const {
  if (!command || Count() == 0) return -1;
  const int last = LastProgramLine();
  from = std::clamp(from, m_headerLines, std::max(last, m_headerLines));
  if (direction == 'B') {
    for (int i = std::min(from, last); i >= m_headerLines; --i)
      if (m_rows[i]->command == command) return FirstLineOfCommand(i);
    return -1;
  }
  for (int i = from; i <= last; ++i)
    if (m_rows[i]->command == command || (m_rows[i]->object == command && m_rows[i]->command)) return i;
  return -1;
}

CVTXcommand* CEditWin::CursorCommand() const {
  const CEditRow* r = Row(m_cursorRow);
  return r ? r->command : nullptr;
}

// ---- rows ----

int CEditWin::ChangeLines(int first, int count, char mode) {
  if (first < 0 || count < 1) return 1;
  if (mode == 'D') {
    if (first >= Count()) return 1;
    const int n = std::min(count, Count() - first);
    for (int i = first; i < first + n; ++i) RemovePictures(*m_rows[i]);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + n);
    for (int& b : m_bookmarks)
      if (b >= first + n) b -= n;
      else if (b >= first) b = -1;
    m_bookmarks.erase(std::remove(m_bookmarks.begin(), m_bookmarks.end(), -1), m_bookmarks.end());
    m_scrollDirty = true;
    return 1;
  }
  if (first > Count()) return 1;
  const int at = mode == 'A' ? std::min(first + 1, Count()) : first;
  if (!GrowTable(Count() + count - 1)) return 0;
  try {
    std::vector<std::unique_ptr<CEditRow>> fresh;
    fresh.reserve(count);
    for (int i = 0; i < count; ++i) {
      fresh.push_back(std::make_unique<CEditRow>());
      fresh.back()->height = m_fonts->BaseHeight();
    }
    m_rows.insert(m_rows.begin() + at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
  } catch (const std::bad_alloc&) {
    VTXMessageBox(m_program, 576u, MB_OK | MB_ICONERROR);
    return 0;
  }
  for (int& b : m_bookmarks)
    if (b >= at) b += count;
  m_scrollDirty = true;
  return 1;
}

int CEditWin::OpenLine(char mode) {
  if (Count() == 0) {
    if (!ChangeLines(0, 1, 'B')) return 0;
    m_cursorRow = 0;
    m_cursorColumn = 0;
    return 1;
  }
  if (mode == 'A') {
    if (!ChangeLines(m_cursorRow, 1, 'A')) return 0;
    ++m_cursorRow;
  } else {
    if (!ChangeLines(m_cursorRow, 1, 'B')) return 0;
  }
  m_cursorColumn = 0;
  if (!m_bulk) SetCursorPosition(m_cursorRow, 0, false, false, false, false);
  return 1;
}

int CEditWin::DeleteCommandLines(int first, int last) {
  if (Count() == 0) return 0;
  first = FirstLineOfCommand(first);
  last = LastLineOfCommand(last);
  if (last < first) return first;
  ChangeLines(first, last - first + 1, 'D');
  return first;
}

int CEditWin::DeleteAllCommandLines() {
  if (Count() == 0) return 0;
  ChangeLines(0, LastLineOfCommand(Count() - 1) + 1, 'D');
  return 1;
}

void CEditWin::RemovePictures(CEditRow& row) {
  for (const CEditField& f : row.fields)
    if (f.kind == 3 && f.style >= CEWFontSet::kFirstPicture) m_fonts->RemovePicture(f.style);
}

// ---- the text writer ----

void CEditWin::ResetBuilder() {
  m_build.text.Empty();
  m_build.fields.clear();
  m_build.groupStart = nullptr;
  m_build.object = nullptr;
  m_build.regionFirst = m_build.regionLast = 0;
  m_build.riruStatement = false;
}

int CEditWin::BeginCommandText(CVTXcommand* command, int keepPending) {
  ++m_writeDepth;
  if (Count() > 0 && m_cursorRow > Count() - 1) {
    m_cursorRow = Count() - 1;
    m_cursorColumn = m_rows[m_cursorRow]->Length();
  }
  (void)keepPending;
  const CEditRow* here = Row(m_cursorRow);
  bool before = false;
  if (m_bulk)
    before = m_loadBefore;
  else
    before = here && m_cursorColumn == 0 && FirstLineOfCommand(m_cursorRow) == m_cursorRow && !m_plainText &&
             here->command;
  if (!OpenLine(before ? 'B' : 'A')) {
    m_rebuildFailed = true;
    --m_writeDepth;
    return 0;
  }
  ResetBuilder();
  m_build.command = command;
  m_build.groupLevel = 0;
  if (command && (command->is_start_block() || !m_build.blockStart)) m_build.blockStart = command;

  // Nesting of GROUP blocks from the row above.
  const CEditRow* above = Row(m_cursorRow - 1);
  if (command && above && above->command) {
    CVTXcommand* up = above->command;
    const int type = command->type();
    if (type == kGroupEnd) {
      m_build.groupLevel = up->type() == kGroupStart ? above->groupLevel : std::max(0, above->groupLevel - 1);
      command->sbit(GROUP_OWNED, up->bit(GROUP_OWNED));
      command->sbit(HIDE_IF_GROUP_OWNED, up->bit(HIDE_IF_GROUP_OWNED));
    } else if (up->type() == kGroupStart) {
      m_build.groupLevel = std::min(255, above->groupLevel + 1);
      command->sbit(GROUP_OWNED, 1);
      command->sbit(HIDE_IF_GROUP_OWNED, up->bit(HIDE_IF_GROUP_OWNED));
    } else {
      m_build.groupLevel = above->groupLevel;
      command->sbit(GROUP_OWNED, up->bit(GROUP_OWNED));
      command->sbit(HIDE_IF_GROUP_OWNED, up->bit(HIDE_IF_GROUP_OWNED));
    }
  }
  return 1;
}

int CEditWin::AddTextField(const wchar_t* text, int colour, int kind, int flags, int typeCode, int sub) {
  kind &= 0xFF;
  CString shown = text ? text : L"";
  std::vector<CString> choices;
  if (kind >= 5) {
    choices = SplitChoices(shown);
    const size_t n = static_cast<size_t>(kind - 5);
    shown = n < choices.size() ? choices[n] : CString();
  }
  const bool riru = IsRiruView();
  bool quoted = false;
  if (riru) {
    if ((kind >= 5 && (flags & 0x05) == 0x05) || (kind == 1 && (flags & 0x04))) quoted = true;
    if (flags & 0x10)
      shown = L"F(" + shown + L")";
    else if (flags & 0x40)
      shown = L"FA(" + shown + L")";
    else if (flags & 0x20)
      shown = L"(" + shown + L")";
    // A long line continues after a "$" on an indented line.
    const int extra = quoted ? 2 : 0;
    if (!m_build.text.IsEmpty() && m_build.text.GetLength() + shown.GetLength() + extra > 75 && shown != L"," &&
        shown != L"$") {
      AddTextField(L"$", 0, 0, 0x08, 0, 0);
      if (!(flags & 0x08) && m_build.text != L"  ") {
        CommitWrittenLine();
        if (!(m_build.command && m_build.command->type() == 170)) AddTextField(L"  ", 0, 0, 0x08, 0, 0);
      }
    }
    if (quoted) {
      shown = RiruQuotedText(shown);
      AddTextField(L"'", 0, 0, 0x08, 0, 0);
    }
  } else if (In(kTripleFirst, std::size(kTripleFirst), typeCode) && kind != 0) {
    AddTextField(L"<", 0, 0, 0, 0, 0);
  }
  if (kind == 3 && !m_fonts->IsPicture(colour)) {
    if (shown.IsEmpty()) return -1;
    QImage image(QString::fromWCharArray(shown.GetString()));
    const int number = image.isNull() ? 0 : m_fonts->AddBitmap(image);
    if (!number) return -1;
    colour = number;
    shown = L" ";
  }
  if (kind == 0 && !m_build.riruStatement && shown.Find(L'/') >= 0) m_build.riruStatement = true;
  const int budget = shown.GetLength() + m_build.text.GetLength() + m_build.groupLevel * m_groupIndent +
                     (m_build.riruStatement ? 12 : 0);
  if (budget > kLineBudget || m_build.fields.size() >= 254) return 0;
  CEditField f;
  f.kind = static_cast<BYTE>(kind);
  f.typeCode = typeCode;
  f.sub = sub;
  f.style = static_cast<WORD>(colour);
  f.flags = flags;
  f.start = m_build.text.GetLength();
  f.choices = std::move(choices);
  m_build.fields.push_back(std::move(f));
  m_build.text += shown;
  if (riru && quoted) AddTextField(L"'", 0, 0, 0x08, 0, 0);
  if (!riru && kind != 0 && In(kTripleLast, std::size(kTripleLast), typeCode)) AddTextField(L">", 0, 0, 0, 0, 0);
  return shown.GetLength();
}

int CEditWin::AddPictureField(const QImage& image, int kind) {
  const int number = m_fonts->AddBitmap(image);
  if (!number) return 0;
  (void)kind;
  return AddTextField(L" ", number, 3, 0, 0, 0);
}

RECT CEditWin::AddObjectField(int width, int height, CVTXcommand* object, int value) {
  const int number = m_fonts->AddPlaceholder(width, height);
  AddTextField(L" ", number, 3, 0, 0, value);
  m_build.object = object;
  return RECT{};
}

void CEditWin::CommitBuilder(bool openNext) {
  CEditRow* row = Row(m_cursorRow);
  if (!row) {
    if (!OpenLine('A')) {
      m_rebuildFailed = true;
      ResetBuilder();
      return;
    }
    row = Row(m_cursorRow);
  }
  if (m_plainText && m_build.fields.empty()) {
    CEditField f;
    f.kind = 1;
    m_build.fields.push_back(f);
  }
  if (m_build.fields.empty()) m_build.fields.emplace_back();
  CEditField end;
  end.start = m_build.text.GetLength();
  m_build.fields.push_back(end);
  RemovePictures(*row);
  row->text = m_build.text;
  row->fields = std::move(m_build.fields);
  row->command = m_build.command;
  row->blockEnd = m_build.blockEnd;
  row->groupStart = m_build.groupStart;
  row->blockStart = m_build.blockStart;
  row->object = m_build.object;
  row->regionFirst = static_cast<BYTE>(m_build.regionFirst);
  row->regionLast = static_cast<BYTE>(m_build.regionLast);
  row->groupLevel = static_cast<BYTE>(m_build.groupLevel);
  row->advances.clear();
  const int level = m_build.groupLevel;
  CVTXcommand* command = m_build.command;
  m_build.fields.clear();
  m_build.text.Empty();
  m_build.object = nullptr;
  m_build.riruStatement = false;
  if (command && (command->type() == kGroupStart || command->is_end_block())) m_build.blockStart = nullptr;
  if (m_build.blockStart && !m_build.blockStart->is_start_block()) m_build.blockStart = nullptr;
  if (!m_plainText) {
    if (!command || command->type() != kDocHeaderFooter) PadIdentifier(m_cursorRow);
    if (level > 0) IndentRow(m_cursorRow, level * m_groupIndent);
  }
  row->height = LineHeight(m_cursorRow);
  m_cursorColumn = row->Length();
  if (openNext && !OpenLine('A')) m_rebuildFailed = true;
}

int CEditWin::CommitWrittenLine() {
  CommitBuilder(true);
  return 1;
}

int CEditWin::EndCommandText() {
  CVTXcommand* command = m_build.command;
  CommitBuilder(false);
  if (m_writeDepth > 0) --m_writeDepth;
  if (!m_bulk && m_program && command && !m_program->ExecuteMode) {
    CVTXcommand* current = command->type() == kDocHeaderFooter ? m_program->GetLastCommand() : command;
    m_program->SetCurrentCommand(current);
  }
  if (!m_bulk) Redraw();
  return 1;
}

void CEditWin::IndentRow(int row, int blanks) {
  CEditRow* r = Row(row);
  if (!r || blanks <= 0) return;
  blanks = std::min(blanks, kMaxLine - r->Length());
  if (blanks <= 0) return;
  r->text.Insert(0, CString(L' ', blanks).GetString());
  for (size_t i = 1; i < r->fields.size(); ++i) r->fields[i].start += blanks;
}

void CEditWin::PadIdentifier(int row) {
  CEditRow* r = Row(row);
  if (!r || r->fields.size() < 2 || m_viewState != 0) return;
  static const wchar_t kPunct[] = L"`~!@#$%^&*()-+=[]{}\\|\"':;/?.<>,";
  // The first '/' of a plain field.
  int slash = -1;
  for (int f = 0; f + 1 < static_cast<int>(r->fields.size()) && slash < 0; ++f) {
    if (r->fields[f].kind != 0) continue;
    for (int c = r->fields[f].start; c < r->fields[f + 1].start; ++c)
      if (r->text[c] == L'/') {
        slash = c;
        break;
      }
  }
  if (slash <= 0) return;
  int mark = -1;
  for (int c = slash - 1; c >= 0; --c)
    if (std::wcschr(kPunct, r->text[c])) {
      mark = c;
      break;
    }
  if (mark < 0) return;
  // The mark lands in column 11 (index 10): blanks go in front of it, into the plain
  // field it starts, so that the identifier field keeps its own text.
  const int want = 10 - mark;
  if (want <= 0 || r->Length() + want > kMaxLine) return;
  r->text.Insert(mark, CString(L' ', want).GetString());
  for (size_t i = 1; i < r->fields.size(); ++i)
    if (r->fields[i].start > mark) r->fields[i].start += want;
  r->advances.clear();
}

// ---- CCommandTextSink ----

int CEditWin::NewCommand(CVTXcommand* command) { return BeginCommandText(command, 0); }

LONGLONG CEditWin::AddField(const wchar_t* text, int mark, int kind, void* flag, int typeCode, int index) {
  const int flags = static_cast<int>(reinterpret_cast<intptr_t>(flag));
  const int n = AddTextField(text, mark, kind, flags, typeCode, index);
  return n < 0 ? -1 : static_cast<LONGLONG>(m_build.fields.size());
}

int CEditWin::NewLine() { return CommitWrittenLine(); }
int CEditWin::EndCommand() { return EndCommandText(); }

int CEditWin::BeginFieldGroup(CVTXcommand* command) {
  m_build.groupStart = command;
  m_build.regionFirst = static_cast<int>(m_build.fields.size());
  return 1;
}

void CEditWin::EndFieldGroup() { m_build.regionLast = static_cast<int>(m_build.fields.size()); }

int CEditWin::SetBlockEndCommand(CVTXcommand* command) {
  m_build.blockEnd = command;
  return 1;
}

void CEditWin::ClearBlockEndCommand(int keep) {
  if (!keep) m_build.blockEnd = nullptr;
  m_build.blockStart = nullptr;
}

int CEditWin::AddPicture(const BYTE* data, int size, int flags) {
  if (!data || size <= 0) return 0;
  QImage image;
  if (!image.loadFromData(data, size)) return 0;
  return AddPictureField(image, flags);
}

RECT CEditWin::GetFieldRect(int line, int field, int value, int flags) {
  (void)value;
  (void)flags;
  const CEditRow* r = Row(line);
  if (!r || field < 0 || field >= r->FieldCount()) return RECT{};
  RECT rc;
  rc.left = ColumnToX(r->fields[field].start, line) - 1;
  rc.right = ColumnToX(r->fields[field + 1].start, line) + 2;
  rc.top = 0;
  rc.bottom = r->height;
  return rc;
}

const wchar_t* CEditWin::GetFieldText(int position, int line) {
  CString text;
  int kind = 0;
  if (!FieldText(position, line, &text, &kind)) return nullptr;
  m_fieldTextBuffer = text;
  return m_fieldTextBuffer.GetString();
}

int CEditWin::GetFieldTextCopy(int position, int line, wchar_t* buffer, int size, int* type) {
  CString text;
  int kind = 0;
  if (!FieldText(position, line, &text, &kind)) return 0;
  if (buffer && size > 0) {
    const int n = std::min(size - 1, text.GetLength());
    std::copy(text.GetString(), text.GetString() + n, buffer);
    buffer[n] = 0;
  }
  if (type) *type = kind;
  return kind;
}

void CEditWin::RemoveCommandLines(CVTXcommand* command) { DeleteTextOfCommand(command, 0); }

int CEditWin::SelectCommandLine(CVTXcommand* command, int line) {
  const int row = FindCommandLine(command, line);
  if (row < 0) return 0;
  SetCursorPosition(row, 0, true, true, true, true);
  SetSelection(row, 0, LastLineOfCommand(row), Row(LastLineOfCommand(row))->Length());
  return 1;
}

int CEditWin::ClearLines() {
  ClearText();
  return 1;
}

void CEditWin::SetLineTag(int value) {
  if (CEditRow* r = Row(m_cursorRow)) r->tag = value;
}

int CEditWin::PlaceCursorOnCommand(CVTXcommand* command, int field) {
  const int row = FindCommandLine(command, 0);
  if (row < 0) return 0;
  const CEditRow* r = Row(row);
  const int column = field > 0 && field < static_cast<int>(r->fields.size()) ? r->fields[field].start : 0;
  return SetCursorPosition(row, column, true, true, false, true);
}

int CEditWin::EditCurrentField(int value) {
  (void)value;
  const CEditRow* r = Row(m_cursorRow);
  if (!r || r->FieldCount() == 0) return 1;
  int field = 0;
  const int kind = FieldAt(m_cursorRow, m_cursorColumn, &field, nullptr);
  if (kind == 0) {
    int next = field;
    if (NextField(&next)) return 0;
  }
  return 0;
}

void CEditWin::ReplaceCommandInLines(CVTXcommand* from, CVTXcommand* to, int redraw) {
  for (auto& r : m_rows) {
    if (r->command == from) r->command = to;
    if (r->blockEnd == from) r->blockEnd = to;
    if (r->groupStart == from) r->groupStart = to;
    if (r->blockStart == from) r->blockStart = to;
    if (r->object == from) r->object = to;
  }
  if (m_pendingBlock == from) m_pendingBlock = to;
  if (sge == from) sge = to;
  if (redraw) Redraw();
}

void CEditWin::RewriteDependentText(CVTXcommand* command, int startLine) {
  if (!command) return;
  const int from = std::max(startLine, 0);
  for (CVTXcommand* c = command->GetNext(); c; c = c->GetNext()) {
    if (FindCommandLine(c, from) < 0) continue;
    if (c->get_feature1() == command || c->get_feature2() == command || c->get_feature3() == command)
      RewriteCommandRange(c, c, 1);
  }
}

void CEditWin::ShowFrame(int mode, int showCommand) {
  (void)mode;
  if (m_view) m_view->setVisible(showCommand != 0);
}

int CEditWin::IsFrameVisible() { return m_view && m_view->isVisible() ? 1 : 0; }

int CEditWin::GetCommandLine(CVTXcommand* command, int field) {
  (void)field;
  return FindCommandLine(command, 0);
}

int CEditWin::MoveCommandLines(CVTXcommand* command, CVTXcommand* before, int flag) {
  (void)flag;
  if (!command) return 0;
  DeleteTextOfCommand(command, 0);
  CVTXcommand* after = before ? before->GetPrev() : nullptr;
  if (after)
    MoveCursorAfterCommand(after, 1);
  else
    SetCursorPosition(FirstProgramLine(), 0, false, false, false, false);
  command->CallCreateText(IsRiruView() ? 1 : 4);
  return 1;
}

void CEditWin::PostTextUpdate(ULONGLONG uid, int first) {
  (void)uid;
  if (first && m_view) m_view->ScheduleTextUpdates();
}

void CEditWin::FlushTextUpdates() {
  if (!m_program) return;
  std::set<ULONGLONG> pending;
  pending.swap(m_program->PendingTextUpdates);
  m_program->PendingTextUpdateCount = 0;
  if (pending.empty()) return;
  const int row = m_cursorRow, column = m_cursorColumn;
  for (CVTXcommand* c = m_program->GetFirstCommand(); c; c = c->GetNext())
    if (pending.count(c->get_UID()) && FindCommandLine(c, 0) >= 0) RewriteCommandRange(c, c, 0);
  SetCursorPosition(row, column, false, true, false, false);
  Redraw();
}

// ---- text maintenance ----

int CEditWin::DeleteTextOfCommand(CVTXcommand* command, int from) {
  const int first = FindCommandLine(command, from);
  if (first < 0) return 0;
  int last = LastLineOfCommand(first);
  if (command->is_start_block()) {
    // The whole block: every row whose block start is this command.
    while (last + 1 <= LastProgramLine() && Row(last + 1)->blockStart == command) ++last;
    last = LastLineOfCommand(last);
  }
  ChangeLines(first, last - first + 1, 'D');
  if (m_cursorRow >= Count()) m_cursorRow = std::max(0, Count() - 1);
  return 1;
}

void CEditWin::RewriteCommandRange(CVTXcommand* first, CVTXcommand* last, int restore) {
  if (!first) return;
  if (!last) last = first;
  const int firstRow = FindCommandLine(first, 0);
  const int lastRow = FindCommandLine(last, std::max(firstRow, 0));
  if (firstRow < 0 || lastRow < 0 || lastRow < firstRow) return;
  const int row = m_cursorRow, column = m_cursorColumn;
  ChangeLines(firstRow, LastLineOfCommand(lastRow) - firstRow + 1, 'D');
  if (firstRow > 0) {
    m_cursorRow = firstRow - 1;
    m_cursorColumn = Row(m_cursorRow) ? Row(m_cursorRow)->Length() : 0;
    m_loadBefore = false;
  } else {
    m_cursorRow = 0;
    m_cursorColumn = 0;
  }
  const int savedBulk = m_bulk;
  m_bulk = 1;
  m_loadBefore = firstRow == 0 && Count() > 0;
  const int mode = IsRiruView() ? 1 : 4;
  for (CVTXcommand* c = first; c; c = c->GetNext()) {
    c->CallCreateText(mode);
    m_loadBefore = false;
    if (c == last) break;
  }
  m_bulk = savedBulk;
  m_build.blockEnd = m_build.blockStart = m_build.groupStart = nullptr;
  if (restore) SetCursorPosition(row, column, false, true, false, false);
  Redraw();
}

void CEditWin::ClearText() {
  m_fieldEdit = m_regionEdit = m_blockEdit = false;
  m_rows.clear();
  m_vScroll = m_hScroll = 0;
  m_topRow = m_topOffset = 0;
  m_cursorRow = m_cursorColumn = 0;
  m_selection = 0;
  m_findText.Empty();
  m_headerLines = m_footerLines = 0;
  ResetBuilder();
}

bool CEditWin::LoadProgramText() {
  if (!m_program) return false;
  m_rebuildFailed = false;
  const int mode = IsRiruView() ? 1 : 4;
  const int savedBulk = m_bulk;
  m_bulk = 1;
  m_loadBefore = false;
  try {
    for (CVTXcommand* c = m_program->GetFirstCommand(); c && !m_rebuildFailed; c = c->GetNext()) {
      m_cursorRow = Count() - 1;
      c->CallCreateText(mode);
    }
  } catch (const std::bad_alloc&) {
    m_rebuildFailed = true;
  }
  m_bulk = savedBulk;
  m_build.blockEnd = m_build.blockStart = m_build.groupStart = nullptr;
  return !m_rebuildFailed;
}

void CEditWin::RebuildText(int keepUndo) {
  if (!m_program || IsTextRedirectedHere()) return;
  const CModalSettingsBase* e = m_program->ActiveSettings;
  if (e && e != m_program->LearnSettings && e->ExecuteMode && !e->StepMode) return;
  if (!keepUndo) {
    m_program->UndoStack.Clear();
    m_program->RedoStack.Clear();
  }
  // The old rows stay until the new text is complete: a rebuild that runs out of
  // memory keeps them, and the program is not touched.
  std::vector<std::unique_ptr<CEditRow>> old;
  old.swap(m_rows);
  const int oldCapacity = m_capacity;
  m_capacity = std::max(kInitialCapacity, oldCapacity);
  m_fieldEdit = m_regionEdit = m_blockEdit = false;
  m_selection = 0;
  m_cursorRow = m_cursorColumn = 0;
  const bool ok = LoadProgramText();
  if (!ok) {
    m_rows.swap(old);
    m_capacity = oldCapacity;
    m_rebuildFailed = true;
    VTXMessageBox(m_program, 2850u, MB_OK | MB_ICONERROR);
  }
  if (CVTXcommand* current = m_program->GetCurrentCommand()) {
    const int row = FindCommandLine(current, 0);
    if (row >= 0) {
      const int last = LastLineOfCommand(row);
      SetCursorPosition(last, Row(last)->Length(), true, true, false, true);
    }
  } else {
    SetCursorPosition(FirstProgramLine(), 0, true, true, false, true);
  }
  m_scrollDirty = true;
  Redraw();
}

bool CEditWin::IsTextRedirectedHere() const { return m_program && m_program->TextToGenerator && m_program->TextGenerator; }

void CEditWin::OnCommandDeleted(CVTXcommand* command) {
  if (!command) return;
  if (sge == command) sge = nullptr;
  if (m_pendingBlock == command) {
    m_pendingBlock = nullptr;
    m_blockEdit = false;
  }
  if (m_build.command == command) m_build.command = nullptr;
  if (m_build.blockEnd == command) m_build.blockEnd = nullptr;
  if (m_build.blockStart == command) m_build.blockStart = nullptr;
  if (m_build.groupStart == command) m_build.groupStart = nullptr;
  if (m_build.object == command) m_build.object = nullptr;
  for (auto& r : m_rows) {
    if (r->blockEnd == command) r->blockEnd = nullptr;
    if (r->groupStart == command) r->groupStart = nullptr;
    if (r->blockStart == command) r->blockStart = nullptr;
    if (r->object == command) r->object = nullptr;
  }
  const ULONGLONG uid = command->get_UID();
  for (auto& s : m_startPoints)
    if (s == uid) s = 0;
}

int CEditWin::DeleteCommand(CVTXcommand* command) {
  if (m_plainText || !command || !m_program) return 0;
  DeleteTextOfCommand(command, 0);
  OnCommandDeleted(command);
  if (!m_program->UndoStack.Disabled)
    m_program->UndoStack.Push(new CUndoCommandChange(m_program, command, 0, 0));
  m_program->RemoveCommand(command);
  Redraw();
  return 1;
}
