// Drawing the rows: fields in their fonts and colours, the selection, pictures and the
// margin of marks.
#include <QPainter>

#include <algorithm>

#include "EDITORS/EWFontSet.h"
#include "EDITORS/EditWin.h"
#include "EDITORS/EditWinView.h"
#include "EDITORS/EditWindowColors.h"
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {
const QColor kArmColours[4] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 0, 255), QColor(0, 255, 255)};
const QColor kBookmark(0, 255, 255);
const QColor kBreakpoint(164, 0, 0);
const QColor kMargin(200, 200, 200);
}  // namespace

CEditWinView* CEditWin::CreateView(QWidget* parent) {
  if (m_view) return m_view;
  m_view = new CEditWinView(this, parent);
  OnSize(m_view->viewport()->width(), m_view->viewport()->height());
  RecomputeLineHeights();
  UpdateScrollBars();
  return m_view;
}

bool CEditWin::ExecutionColour(CVTXcommand* command, QColor* colour) const {
  if (!command || !m_program) return false;
  const CModalSettingsBase* e = m_program->ActiveSettings;
  if (e && e != m_program->LearnSettings && e->ExecuteMode) {
    if (e->ExecutingCommand == command) *colour = QColor(255, 255, 0);
    else if (!command->bit(MARKED)) *colour = Qt::white;
    else if (command->bit(SKIPPED_DURING_EXECUTION) || command->bit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED))
      *colour = QColor(255, 0, 0);
    else if (command->GetHasBeenExecuted(1)) *colour = command->bit(EXECUTING) ? QColor(0, 0, 255) : QColor(0, 255, 0);
    else *colour = QColor(255, 128, 0);
    return true;
  }
  return false;
}

QColor CEditWin::FieldTextColour(const CEditRow& row, const CEditField& field) const {
  const CEditWindowColors& colours = EditWindowColors();
  if (field.kind != 3 && field.style >= 16) return colours.ErrorText();
  if (m_plainText || !row.command) return colours.Text(0, 0);
  QColor execution;
  if (ExecutionColour(row.command, &execution) && execution != Qt::white) return execution.darker(160);
  const int state = row.command->bit(SBL_OWNED) ? 6 : 0;
  return colours.Text(row.command->type(), state);
}

void CEditWin::DrawRowFields(QPainter& painter, const CEditRow& row, int rowIndex, int x0, int y, int height,
                             int width) {
  const CEditWindowColors& colours = EditWindowColors();
  int sr1 = 0, sc1 = 0, sr2 = 0, sc2 = 0;
  if (m_selection) SelectionRange(&sr1, &sc1, &sr2, &sc2);
  int x = x0;
  for (int f = 0; f < row.FieldCount(); ++f) {
    const CEditField& field = row.fields[f];
    const int end = std::min(row.fields[f + 1].start, row.Length());
    if (end <= field.start) continue;
    if (field.kind == 3 && field.style >= CEWFontSet::kFirstPicture) {
      const int w = m_fonts->PictureWidth(field.style);
      const int h = m_fonts->PictureHeight(field.style);
      if (const QImage* image = m_fonts->Bitmap(field.style))
        painter.drawImage(QRect(x, y + height - h, w, h), *image);
      else if (row.command)
        painter.drawRect(QRect(x, y, w - 1, height - 1));
      x += w * (end - field.start);
      continue;
    }
    painter.setFont(*m_fonts->Font(field.style & 3));
    const QColor text = FieldTextColour(row, field);
    const int ascent = m_fonts->Ascent(field.style & 3);
    for (int c = field.start; c < end && x < width; ++c) {
      const int w = c < static_cast<int>(row.advances.size()) ? row.advances[c] : m_fonts->FontCharWidth(field.style, row.text[c]);
      const bool selected = m_selection && ((rowIndex > sr1 && rowIndex < sr2) ||
                                            (rowIndex == sr1 && rowIndex == sr2 && c >= sc1 && c < sc2) ||
                                            (rowIndex == sr1 && rowIndex != sr2 && c >= sc1) ||
                                            (rowIndex == sr2 && rowIndex != sr1 && c < sc2));
      if (selected) painter.fillRect(QRect(x, y, w, height), colours.SelectionBackground());
      else if (field.kind == 1 || field.kind == 2 || field.kind == 4 || field.kind >= 5)
        painter.fillRect(QRect(x, y, w, height), colours.FieldBackground(field.kind));
      const wchar_t ch = row.text[c];
      if (ch != L' ') {
        painter.setPen(selected ? colours.SelectionText() : text);
        painter.drawText(x, y + height - (m_fonts->BaseHeight() - ascent) - 1, QString(QChar(static_cast<char16_t>(ch))));
      }
      x += w;
    }
  }
}

void CEditWin::DrawRows(QPainter& painter, int width, int height) {
  const CEditWindowColors& colours = EditWindowColors();
  painter.fillRect(QRect(0, 0, width, height), colours.Background());
  int y = -m_topOffset;
  int last = m_topRow;
  for (int i = m_topRow; i < Count() && y < height; ++i) {
    CEditRow& row = *m_rows[i];
    if (row.height <= 0) row.height = LineHeight(i);
    SetRowAdvances(i);
    DrawRowFields(painter, row, i, kLeftMargin - m_hScroll, y, row.height, width);
    y += row.height;
    last = i;
  }
  DrawMargin(painter, m_topRow, last);
}

void CEditWin::DrawMargin(QPainter& painter, int firstRow, int lastRow) {
  painter.fillRect(QRect(0, 0, kLeftMargin, std::max(m_viewHeight, 2010)), kMargin);
  // Start points whose command is gone are cleared.
  const ULONGLONG* starts = m_startPoints;
  int y = -m_topOffset;
  for (int i = firstRow; i <= lastRow && i < Count(); ++i) {
    const CEditRow& row = *m_rows[i];
    const int h = row.height;
    const bool firstOfCommand = m_plainText || FirstLineOfCommand(i) == i;
    if (std::find(m_bookmarks.begin(), m_bookmarks.end(), i) != m_bookmarks.end()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(kBookmark);
      painter.drawRoundedRect(QRect(0, y, kLeftMargin, h), 4, 4);
    }
    if (row.command && row.command->bit(BREAKPOINT) && firstOfCommand) {
      const int g = h / 2, r = std::min(g, 7);
      painter.setPen(Qt::NoPen);
      painter.setBrush(kBreakpoint);
      painter.drawEllipse(QRect(0, y + g - r, std::min(19, h), 2 * r));
    }
    if (row.command && firstOfCommand) {
      const ULONGLONG uid = row.command->get_UID();
      for (int arm = 0; arm < 4; ++arm) {
        if (!starts[arm] || starts[arm] != uid) continue;
        const int o = 0;
        const QPoint arrow[7] = {{o, y + h / 3},      {o + 10, y + h / 3}, {o + 10, y},
                                 {kLeftMargin - 1, y + h / 2}, {o + 10, y + h}, {o + 10, y + 2 * h / 3},
                                 {o, y + 2 * h / 3}};
        painter.setPen(Qt::black);
        painter.setBrush(kArmColours[arm]);
        painter.drawPolygon(arrow, 7);
      }
    }
    // The command at the cursor is marked by a bar at the margin's edge.
    if (row.command && m_program && row.command == m_program->GetCurrentCommand()) {
      painter.fillRect(QRect(kLeftMargin - 3, y, 2, h), EditWindowColors().Text(row.command->type(), 0));
    }
    y += h;
  }
  painter.setBrush(Qt::NoBrush);
}

void CEditWin::ToggleStartPoint() {
  if (!m_program) return;
  CVTXcommand* c = m_program->GetCurrentCommand();
  if (!c) return;
  const int arm = std::clamp(m_program->GetCurrentArmNumber(), 1, 4);
  ULONGLONG& s = m_startPoints[arm - 1];
  s = s == c->get_UID() ? 0 : c->get_UID();
  Redraw();
}
