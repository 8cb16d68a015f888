#include "EDITORS/EditWinView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>

#include "EDITORS/EWFontSet.h"
#include "EDITORS/EditWin.h"
#include "core/program/UndoStack.h"
#include "core/program/part_program.h"

CEditWinView::CEditWinView(CEditWin* window, QWidget* parent) : QAbstractScrollArea(parent), m_window(window) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setWindowTitle(QStringLiteral("Edit Window"));
}

CEditWinView::~CEditWinView() {
  if (m_window) m_window->ViewDestroyed();
}

void CEditWinView::RequestPaint() { viewport()->update(); }

void CEditWinView::SyncScrollBars() {
  if (!m_window || m_syncing) return;
  m_syncing = true;
  const int page = std::max(m_window->ViewHeight(), 1);
  verticalScrollBar()->setRange(0, std::max(m_window->VerticalRange() - page, 0));
  verticalScrollBar()->setPageStep(page);
  verticalScrollBar()->setSingleStep(std::max(m_window->Fonts().BaseHeight(), 1));
  verticalScrollBar()->setValue(m_window->VerticalScroll());
  horizontalScrollBar()->setRange(0, std::max(m_window->HorizontalRange() - m_window->VisibleWidth(), 0));
  horizontalScrollBar()->setPageStep(std::max(m_window->VisibleWidth(), 1));
  horizontalScrollBar()->setValue(m_window->HorizontalScroll());
  m_syncing = false;
}

void CEditWinView::PlaceCaret(bool shown, int x, int y, int height, int width) {
  const QRect next(x, y, width, height);
  if (next == m_caret && shown == m_caretShown) return;
  viewport()->update(m_caret.adjusted(-1, -1, 1, 1));
  m_caret = next;
  m_caretShown = shown;
  m_caretOn = true;
  viewport()->update(m_caret.adjusted(-1, -1, 1, 1));
}

void CEditWinView::CursorMoved() {
  if (hasFocus()) m_blink.start(QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() / 2 : 500, this);
}

void CEditWinView::ScheduleTextUpdates() { m_updates.start(0, this); }

void CEditWinView::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_blink.timerId()) {
    m_caretOn = !m_caretOn;
    viewport()->update(m_caret.adjusted(-1, -1, 1, 1));
    return;
  }
  if (event->timerId() == m_updates.timerId()) {
    m_updates.stop();
    if (m_window) m_window->FlushTextUpdates();
    return;
  }
  QAbstractScrollArea::timerEvent(event);
}

void CEditWinView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  if (!m_window) {
    painter.fillRect(viewport()->rect(), Qt::white);
    return;
  }
  m_window->DrawRows(painter, viewport()->width(), viewport()->height());
  if (m_caretShown && m_caretOn && hasFocus()) painter.fillRect(m_caret, Qt::black);
}

void CEditWinView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (!m_window) return;
  m_window->OnSize(viewport()->width(), viewport()->height());
  m_window->UpdateScrollBars();
  m_window->UpdateCaret();
}

void CEditWinView::scrollContentsBy(int, int) {
  if (!m_window || m_syncing) return;
  // Vertical: the row whose top is nearest the scroll bar's position becomes the top row.
  const int want = verticalScrollBar()->value();
  int y = 0, row = 0;
  while (row < m_window->Count() - 1 && y + m_window->Row(row)->height <= want) y += m_window->Row(row++)->height;
  m_window->m_topRow = row;
  m_window->m_topOffset = 0;
  m_window->m_vScroll = y;
  m_window->m_hScroll = horizontalScrollBar()->value();
  m_window->UpdateCaret();
  viewport()->update();
}

void CEditWinView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  CursorMoved();
  if (m_window) m_window->UpdateCaret();
  viewport()->update();
}

void CEditWinView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  m_blink.stop();
  viewport()->update();
}

void CEditWinView::ExtendOrClear(bool extend, int oldRow, int oldColumn) {
  CEditWin& w = *m_window;
  if (extend) {
    if (!w.HasSelection()) w.SetSelection(oldRow, oldColumn, w.CursorRow(), w.CursorColumn());
    w.m_selEndRow = w.CursorRow();
    w.m_selEndColumn = w.CursorColumn();
  } else if (w.HasSelection()) {
    w.ClearSelection();
  }
  viewport()->update();
}

void CEditWinView::MoveVertically(int rows, bool extend) {
  CEditWin& w = *m_window;
  const int oldRow = w.CursorRow(), oldColumn = w.CursorColumn();
  const int wanted = w.m_wantedColumn >= 0 ? w.m_wantedColumn : w.CursorColumn();
  w.SetCursorPosition(oldRow + rows, wanted, true, true, false, false);
  w.ApplyPendingEdits(0);
  w.SetCursorPosition(w.CursorRow(), w.CursorColumn(), true, true, true, false);
  ExtendOrClear(extend, oldRow, oldColumn);
}

void CEditWinView::MoveHorizontally(int columns, bool extend) {
  CEditWin& w = *m_window;
  const int oldRow = w.CursorRow(), oldColumn = w.CursorColumn();
  int row = oldRow, column = oldColumn + columns;
  if (column < 0 && row > w.FirstProgramLine()) {
    --row;
    column = w.Row(row)->Length();
  } else if (w.Row(row) && column > w.Row(row)->Length() && row < w.LastProgramLine()) {
    ++row;
    column = 0;
  }
  w.m_typingState = 0;
  w.SetCursorPosition(row, std::max(column, 0), true, true, false, true);
  w.ApplyPendingEdits(0);
  w.SetCursorPosition(w.CursorRow(), w.CursorColumn(), true, true, row != oldRow, true);
  ExtendOrClear(extend, oldRow, oldColumn);
}

bool CEditWinView::HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  if (!m_window) return false;
  CEditWin& w = *m_window;
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool ctrl = modifiers & Qt::ControlModifier;
  const int page = std::max(w.RowsThatFit(), 1);
  switch (key) {
    case Qt::Key_Up: MoveVertically(-1, shift); return true;
    case Qt::Key_Down: MoveVertically(1, shift); return true;
    case Qt::Key_PageUp: MoveVertically(-page, shift); return true;
    case Qt::Key_PageDown: MoveVertically(page, shift); return true;
    case Qt::Key_Left: MoveHorizontally(-1, shift); return true;
    case Qt::Key_Right: MoveHorizontally(1, shift); return true;
    case Qt::Key_Home: {
      const int old = w.CursorColumn(), row = w.CursorRow();
      w.SetCursorPosition(ctrl ? w.FirstProgramLine() : row, 0, true, true, ctrl, true);
      w.ApplyPendingEdits(0);
      ExtendOrClear(shift, row, old);
      return true;
    }
    case Qt::Key_End: {
      const int old = w.CursorColumn(), row = w.CursorRow();
      const int target = ctrl ? w.LastProgramLine() : row;
      w.SetCursorPosition(target, w.Row(target) ? w.Row(target)->Length() : 0, true, true, ctrl, true);
      w.ApplyPendingEdits(0);
      ExtendOrClear(shift, row, old);
      return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      int field = 0;
      w.FieldAt(w.CursorRow(), w.CursorColumn(), &field, nullptr);
      const bool back = key == Qt::Key_Backtab || shift;
      // Tab skips plain text: the next field that takes input.
      for (int guard = 0; guard < 512; ++guard) {
        if (!(back ? w.PreviousField(&field) : w.NextField(&field))) break;
        const CEditRow* r = w.Row(w.CursorRow());
        if (!r || field >= r->FieldCount()) break;
        const int k = r->fields[field].kind;
        if (k == 1 || k == 2 || k == 4 || k >= 5) break;
      }
      const CEditRow* r = w.Row(w.CursorRow());
      const int column = r && field < static_cast<int>(r->fields.size()) ? r->fields[field].start : 0;
      w.m_typingState = 0;
      w.SetCursorPosition(w.CursorRow(), column, true, true, false, true);
      w.ApplyPendingEdits(0);
      w.SetCursorPosition(w.CursorRow(), w.CursorColumn(), true, true, true, true);
      w.ClearSelection();
      viewport()->update();
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      w.ApplyPendingEdits(1);
      return true;
    case Qt::Key_Backspace: w.DeleteChar(true); return true;
    case Qt::Key_Delete: w.DeleteChar(false); return true;
    case Qt::Key_Escape:
      w.ClearSelection();
      viewport()->update();
      return true;
    default: break;
  }
  if (ctrl && key == Qt::Key_Z) {
    w.OnUndo();
    return true;
  }
  if (ctrl && key == Qt::Key_Y) {
    w.OnRedo();
    return true;
  }
  if (!ctrl && !text.isEmpty() && text[0].isPrint()) {
    for (QChar c : text) w.TypeChar(static_cast<wchar_t>(c.unicode()));
    return true;
  }
  return false;
}

void CEditWinView::keyPressEvent(QKeyEvent* event) {
  if (!HandleKey(event->key(), event->modifiers(), event->text())) QAbstractScrollArea::keyPressEvent(event);
}

void CEditWinView::mousePressEvent(QMouseEvent* event) {
  if (!m_window || event->button() != Qt::LeftButton) return;
  CEditWin& w = *m_window;
  const QPoint p = event->position().toPoint();
  const int oldRow = w.CursorRow(), oldColumn = w.CursorColumn();
  w.HitTest(p.x(), p.y(), false);
  w.m_typingState = 0;
  w.SetCursorPosition(w.HitRow(), w.HitColumn(), true, true, false, true);
  w.ApplyPendingEdits(0);
  w.SetCursorPosition(w.CursorRow(), w.CursorColumn(), true, true, true, true);
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  if (shift)
    ExtendOrClear(true, oldRow, oldColumn);
  else {
    w.ClearSelection();
    m_dragging = true;
    w.m_selAnchorRow = w.CursorRow();
    w.m_selAnchorColumn = w.CursorColumn();
  }
  viewport()->update();
}

void CEditWinView::mouseMoveEvent(QMouseEvent* event) {
  if (!m_window || !m_dragging) return;
  CEditWin& w = *m_window;
  const QPoint p = event->position().toPoint();
  w.HitTest(p.x(), p.y(), false);
  if (w.HitRow() == w.m_selAnchorRow && w.HitColumn() == w.m_selAnchorColumn) return;
  w.SetSelection(w.m_selAnchorRow, w.m_selAnchorColumn, w.HitRow(), w.HitColumn());
  w.SetCursorPosition(w.HitRow(), w.HitColumn(), true, true, false, true);
  viewport()->update();
}

void CEditWinView::mouseReleaseEvent(QMouseEvent*) {
  m_dragging = false;
  if (m_window) m_window->m_typingState = 0;
}

void CEditWinView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!m_window) return;
  CEditWin& w = *m_window;
  const QPoint p = event->position().toPoint();
  int field = 0;
  if (w.FieldFromPoint(p.x(), p.y(), &field, nullptr) < 0) return;
  const CEditRow* r = w.Row(w.HitRow());
  w.SetSelection(w.HitRow(), r->fields[field].start, w.HitRow(), r->fields[field + 1].start);
  w.SetCursorPosition(w.HitRow(), r->fields[field + 1].start, true, true, true, true);
  viewport()->update();
}

void CEditWinView::wheelEvent(QWheelEvent* event) {
  if (!m_window) return;
  const int steps = event->angleDelta().y() / 120 * 3;
  const int top = std::clamp(m_window->m_topRow - steps, 0, std::max(m_window->Count() - 1, 0));
  m_window->m_topRow = top;
  m_window->m_topOffset = 0;
  m_window->UpdateScrollPosition(top);
  SyncScrollBars();
  m_window->UpdateCaret();
  viewport()->update();
}
