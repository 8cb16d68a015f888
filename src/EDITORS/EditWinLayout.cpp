// The edit window's geometry: rows and columns in pixels, hit tests, scrolling, the
// cursor and the caret.
#include <algorithm>

#include "EDITORS/EWFontSet.h"
#include "EDITORS/EditWin.h"
#include "EDITORS/EditWinView.h"
#include "core/command/command.h"
#include "core/helpers/UpdateGlobalParameters.h"
#include "core/program/part_program.h"

void CEditWin::OnSize(int width, int height) {
  m_scrollDirty = true;
  const int average = std::max(m_fonts->AverageCharWidth(), 1);
  const int lineHeight = std::max(m_fonts->BaseHeight() + m_fonts->ExternalLeading(), 1);
  m_columnsFit = std::max(width / average - 1, 0);
  m_rowsFit = std::max(height / lineHeight - 1, 0);
  m_textArea = RECT{kLeftMargin, 0, average * m_columnsFit + kLeftMargin, height};
  m_viewHeight = height;
  const int visible = average * m_columnsFit;
  if (visible != m_visibleWidth + 1) m_hScroll = 0;
  m_visibleWidth = visible - 1;
}

int CEditWin::LineHeight(int row) const {
  const CEditRow* r = Row(row);
  if (!r || r->fields.empty()) return m_fonts->BaseHeight();
  int height = m_fonts->LineHeight(r->fields[0].kind, r->fields[0].style);
  int previous = r->fields[0].style;
  for (int i = 1; i < r->FieldCount(); ++i) {
    const CEditField& f = r->fields[i];
    if (f.start == r->fields[i + 1].start) continue;
    if (f.kind == 3 || ((f.style >> 4) & 0xF) != ((previous >> 4) & 0xF))
      height = std::max(height, m_fonts->LineHeight(f.kind, f.style));
    previous = f.style;
  }
  return height > 0 ? height : m_fonts->BaseHeight();
}

void CEditWin::RecomputeLineHeights() {
  for (int i = 0; i < Count(); ++i) m_rows[i]->height = LineHeight(i);
  m_scrollDirty = true;
}

void CEditWin::SetRowAdvances(int row) {
  CEditRow* r = Row(row);
  if (!r || static_cast<int>(r->advances.size()) == r->Length()) return;
  r->advances.assign(r->Length(), 0);
  for (int f = 0; f < r->FieldCount(); ++f) {
    const CEditField& field = r->fields[f];
    for (int c = field.start; c < r->fields[f + 1].start && c < r->Length(); ++c)
      r->advances[c] = static_cast<uint16_t>(m_fonts->CharWidth(field.kind, field.style, r->text[c]));
  }
}

int CEditWin::ColumnToX(int column, int row) {
  CEditRow* r = Row(row);
  if (!r || r->fields.empty()) return 0;
  SetRowAdvances(row);
  int x = 0;
  const int n = std::min(column, r->Length());
  for (int c = 0; c < n; ++c) x += r->advances[c];
  if (column > r->Length()) x += (column - r->Length()) * m_fonts->FontCharWidth(0, L' ');
  return x;
}

int CEditWin::XToColumn(int x, int row) {
  CEditRow* r = Row(row);
  if (!r || r->fields.empty()) return 0;
  SetRowAdvances(row);
  int column = 0, at = 0;
  for (; column < r->Length(); ++column) {
    const int w = r->advances[column];
    if (x < at + w / 2) return column;
    at += w;
  }
  const int space = std::max(m_fonts->FontCharWidth(0, L' '), 1);
  while (at + space / 2 <= x && column < kMaxLine) {
    at += space;
    ++column;
  }
  return column;
}

int CEditWin::TextWidth(const CEditRow& row, int fromColumn, int toColumn) const {
  int w = 0;
  for (int c = fromColumn; c < toColumn && c < static_cast<int>(row.advances.size()); ++c) w += row.advances[c];
  return w;
}

int CEditWin::RowToY(int screenRow) const {
  if (screenRow == 100) return m_textArea.bottom + m_fonts->BaseHeight() / 2;
  int y = -m_topOffset;
  for (int i = 0; i < screenRow; ++i) {
    const CEditRow* r = Row(m_topRow + i);
    y += r ? r->height : m_fonts->BaseHeight();
  }
  return y;
}

void CEditWin::UpdateScrollPosition(int count) {
  int y = 0;
  for (int i = 0; i < count && i < Count(); ++i) y += m_rows[i]->height;
  m_vScroll = std::max(y + m_topOffset, 0);
}

void CEditWin::HitTest(int x, int y, bool allowOutside) {
  m_hitX = x;
  m_hitY = y;
  m_hitEdge = ' ';
  if (x < m_textArea.left) m_hitEdge = 'L';
  if (x > m_textArea.right) m_hitEdge = 'R';
  if (y < m_textArea.top) m_hitEdge = 'T';
  if (y > m_textArea.bottom) m_hitEdge = 'B';
  int row = m_topRow, top = -m_topOffset;
  const int yy = y - m_textArea.top;
  while (row < Count() - 1) {
    const int h = m_rows[row]->height;
    if (yy < top + h) break;
    top += h;
    ++row;
  }
  row = std::max(row, FirstProgramLine());
  if (!allowOutside) row = std::min(row, std::max(LastProgramLine(), FirstProgramLine()));
  int column = std::max(XToColumn(x + m_hScroll - kLeftMargin, row), 0);
  if (!allowOutside && Row(row)) column = std::min(column, Row(row)->Length());
  m_hitRow = row;
  m_hitColumn = column;
}

void CEditWin::ClampCursor() {
  if (m_bulk) return;
  if (m_topRow >= Count()) m_topRow = std::max(Count() - m_rowsFit, 0);
  const int first = FirstProgramLine();
  const int last = LastProgramLine();
  if (last < first) {
    m_cursorRow = first;
    m_cursorColumn = 0;
    return;
  }
  if (m_cursorRow < first) {
    m_cursorRow = first;
    m_cursorColumn = 0;
  } else if (m_cursorRow > last) {
    m_cursorRow = last;
    m_cursorColumn = Row(last)->Length();
  }
  const int length = Row(m_cursorRow)->Length();
  if (length < m_cursorColumn)
    m_cursorColumn = length;
  else if (m_wantedColumn >= 0 && m_cursorColumn < m_wantedColumn)
    m_cursorColumn = std::min(m_wantedColumn, length);
  m_cursorColumn = std::max(m_cursorColumn, 0);
  if (m_wantedColumn < 0) m_wantedColumn = m_cursorColumn;
}

void CEditWin::CentreCursor() {
  int height = m_viewHeight / 2;
  int row = m_cursorRow;
  while (row > 0 && height - (Row(row - 1) ? Row(row - 1)->height : 0) > 0) {
    height -= Row(row - 1)->height;
    --row;
  }
  m_topRow = row;
  m_topOffset = 0;
}

int CEditWin::SetCursorPosition(int row, int column, bool scroll, bool caret, bool makeCurrent, bool setWanted) {
  m_cursorRow = row;
  m_cursorColumn = column;
  if (setWanted) m_wantedColumn = column;
  ClampCursor();
  bool moved = false;
  if (scroll && m_viewHeight > 0) {
    if (m_cursorRow < m_topRow) {
      if (m_topRow - m_cursorRow > 1)
        CentreCursor();
      else
        m_topRow = m_cursorRow;
      m_topOffset = 0;
      moved = true;
    } else {
      // Bottom of the cursor row below the view?
      int bottom = -m_topOffset;
      for (int i = m_topRow; i <= m_cursorRow && i < Count(); ++i) bottom += m_rows[i]->height;
      if (bottom > m_viewHeight) {
        if (m_cursorRow - m_topRow <= m_rowsFit + 1) {
          int top = m_cursorRow, used = Row(m_cursorRow) ? Row(m_cursorRow)->height : 0;
          while (top > 0 && used + m_rows[top - 1]->height <= m_viewHeight) used += m_rows[--top]->height;
          m_topRow = top;
        } else {
          CentreCursor();
        }
        m_topOffset = 0;
        moved = true;
      }
    }
    if (m_topRow > std::max(Count() - m_rowsFit, 0) && Count() > m_rowsFit) m_topRow = Count() - m_rowsFit;
    const int x = ColumnToX(m_cursorColumn, m_cursorRow);
    const int space = std::max(m_fonts->FontCharWidth(0, L' '), 1);
    const int maxWidth = 260 * m_fonts->FontCharWidth(0, L'M');
    if (x < m_hScroll) {
      m_hScroll = m_hScroll - x > 1 ? std::max(x - m_visibleWidth / 2, 0) : std::max(m_hScroll - space, 0);
      moved = true;
    } else if (x > m_hScroll + m_visibleWidth) {
      m_hScroll = x - m_hScroll - m_visibleWidth > 1 ? x - m_visibleWidth / 2 : m_hScroll + space;
      m_hScroll = std::clamp(m_hScroll, 0, std::max(maxWidth + space - m_visibleWidth, 0));
      moved = true;
    }
    UpdateScrollPosition(m_topRow);
  }
  if (caret) UpdateCaret();
  if (!m_redrawing) UpdateScrollBars();
  if (makeCurrent && m_followCursor) SetCurrentFromCursor();
  CaretMoved();
  if (moved) Redraw();
  return 1;
}

void CEditWin::SetCurrentFromCursor() {
  CVTXcommand* c = CursorCommand();
  if (!c || !m_program) return;
  m_program->SetCurrentCommand(c);
  if (!m_program->ExecuteMode) update_global_parameters(m_program, c, 0, 0);
}

void CEditWin::ScrollLeft() {
  const int space = m_fonts->FontCharWidth(0, L' ');
  const int before = m_hScroll;
  m_hScroll = std::max(m_hScroll - space, 0);
  if (before != m_hScroll) Redraw();
}

void CEditWin::ScrollRight() {
  const int space = m_fonts->FontCharWidth(0, L' ');
  const int maxWidth = 260 * m_fonts->FontCharWidth(0, L'M');
  const int before = m_hScroll;
  m_hScroll = std::min(m_hScroll + space, std::max(maxWidth - m_visibleWidth + space + 1, 0));
  if (before != m_hScroll) Redraw();
}

void CEditWin::PageLeft() {
  const int space = m_fonts->FontCharWidth(0, L' ');
  m_hScroll = std::max(m_hScroll - (m_visibleWidth - space), 0);
  Redraw();
}

void CEditWin::PageRight() {
  const int space = m_fonts->FontCharWidth(0, L' ');
  const int maxWidth = 260 * m_fonts->FontCharWidth(0, L'M');
  m_hScroll = std::min(m_hScroll + (m_visibleWidth - space), std::max(maxWidth - m_visibleWidth + space + 1, 0));
  Redraw();
}

void CEditWin::UpdateScrollBars() {
  if (m_vScroll < 0) UpdateScrollPosition(m_topRow);
  if (Count() > 1 && m_scrollDirty) {
    int total = 1;
    for (const auto& r : m_rows) total += r->height;
    m_vRange = std::max(total, 1);
  }
  const int m = m_fonts->FontCharWidth(0, L'M');
  m_hRange = 260 * m;
  m_scrollDirty = false;
  if (m_view) m_view->SyncScrollBars();
}

void CEditWin::UpdateCaret() {
  if (!m_view) return;
  ClampCursor();
  int field = 0;
  const int kind = FieldAt(m_cursorRow, m_cursorColumn, &field, nullptr);
  const int screenRow = m_cursorRow - m_topRow;
  const int x = ColumnToX(m_cursorColumn, m_cursorRow);
  const bool shown = screenRow >= 0 && screenRow < std::max(m_rowsFit + 1, 1) && screenRow < 1000 && x >= m_hScroll &&
                     kind != 3;
  m_view->PlaceCaret(shown, x - m_hScroll + kLeftMargin, RowToY(screenRow),
                     Row(m_cursorRow) ? Row(m_cursorRow)->height : m_fonts->BaseHeight(),
                     std::max(m_fonts->AverageCharWidth() / 4, 1));
}

void CEditWin::CaretMoved() {
  if (m_view) m_view->CursorMoved();
}

int CEditWin::MoveCursorToCommand(CVTXcommand* command, int scroll) {
  if (!command) {
    SetCursorPosition(FirstProgramLine(), 0, scroll != 0, true, false, true);
    m_loadBefore = Count() > 0;
    return 1;
  }
  for (CVTXcommand* c = command; c; c = c->GetNext()) {
    const int row = FindCommandLine(c, 0);
    if (row < 0) continue;
    SetCursorPosition(row, 0, scroll != 0, true, true, true);
    const CEditRow* above = Row(row - 1);
    const CEditRow* here = Row(row);
    if (above && above->groupStart == here->groupStart) m_build.groupStart = here->groupStart;
    if (above && above->blockStart == here->blockStart && here->blockStart) {
      m_build.blockStart = here->blockStart;
      return 99;
    }
    return 1;
  }
  return 0;
}

int CEditWin::MoveCursorAfterCommand(CVTXcommand* command, int atEnd) {
  for (CVTXcommand* c = command; c; c = c->GetPrev()) {
    const int first = FindCommandLine(c, LastProgramLine(), 'B');
    if (first < 0) continue;
    const int last = LastLineOfCommand(first);
    if (atEnd || last + 1 > LastProgramLine())
      SetCursorPosition(last, Row(last)->Length(), false, true, true, true);
    else
      SetCursorPosition(last + 1, 0, false, true, true, true);
    const CEditRow* here = Row(last);
    m_build.blockStart = here->blockStart && here->blockStart->is_start_block() && here->command &&
                                 !here->command->is_end_block()
                             ? here->blockStart
                             : nullptr;
    const CEditRow* below = Row(last + 1);
    if (below && below->blockStart && below->blockStart == here->blockStart) return 99;
    return 1;
  }
  SetCursorPosition(FirstProgramLine(), 0, false, true, false, true);
  m_loadBefore = Count() > 0;
  return 0;
}

int CEditWin::MoveCursorToCommandEnds(CVTXcommand* command, bool toEnd) {
  const int first = FindCommandLine(command, 0);
  if (first < 0) return 0;
  if (!toEnd) return SetCursorPosition(first, 0, true, true, true, true);
  const int last = LastLineOfCommand(first);
  return SetCursorPosition(last, Row(last)->Length(), true, true, true, true);
}

int CEditWin::MoveCursorToLineEnd(bool updateCaret) {
  const CEditRow* r = Row(m_cursorRow);
  if (!r || r->Length() == 0) return 1;
  SetCursorPosition(m_cursorRow, r->Length(), false, updateCaret, false, true);
  Redraw();
  return 1;
}

void CEditWin::RefreshCommandText(CVTXcommand* command) {
  if (command) {
    ++m_writeDepth;
    command->CallCreateText(IsRiruView() ? 1 : 4);
    --m_writeDepth;
    if (m_program) m_program->SetCurrentCommand(command);
    const int row = FindCommandLine(command, 0);
    if (row >= 0) {
      const int last = LastLineOfCommand(row);
      m_cursorRow = last;
      m_cursorColumn = Row(last)->Length();
    }
    if (m_cursorRow < m_topRow || m_cursorRow > m_topRow + m_rowsFit) m_topRow = std::max(m_cursorRow - m_rowsFit / 2, 0);
  }
  SetCursorPosition(m_cursorRow, m_cursorColumn, true, true, false, true);
  Redraw();
}

void CEditWin::RedrawCommandLines(CVTXcommand* command) {
  (void)command;
  Redraw();
}

void CEditWin::Redraw() {
  if (m_redrawing || !m_view) return;
  m_redrawing = true;
  m_view->RequestPaint();
  m_redrawing = false;
}

bool CEditWin::HasFocus() const { return m_view && m_view->hasFocus(); }
