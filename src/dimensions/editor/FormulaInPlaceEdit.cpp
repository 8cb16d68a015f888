#include "dimensions/editor/FormulaInPlaceEdit.h"

namespace {
constexpr int kSideMargin = 10;
constexpr int kTopMargin = 2;
}  // namespace

CFormulaInPlaceEdit::CFormulaInPlaceEdit(QWidget* editor, const RECT& rect, DWORD style, UINT id, CFCFCell* cell,
                                         const CString& initialText, UINT initialKey)
    : m_pCell(cell), m_initialKey(initialKey) {
  const RECT widened{rect.left - kSideMargin, rect.top - kTopMargin, rect.right + kSideMargin,
                     rect.bottom + kTopMargin};
  Create(style, widened, editor, id);
  SetWindowText(initialText);
}

void CFormulaInPlaceEdit::MoveToCell(RECT cell) {
  MoveWindow(cell.left - kSideMargin, cell.top - kTopMargin, cell.right - cell.left + 2 * kSideMargin,
             cell.bottom - cell.top + 2 * kTopMargin, TRUE);
  int start = 0, end = 0;
  GetSel(start, end);
  SetSel(0, 0);
  ScrollCaret();
  SetSel(start, end);
  ScrollCaret();
}
