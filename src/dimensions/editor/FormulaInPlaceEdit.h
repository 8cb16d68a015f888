#pragma once
// The in-place edit box of the feature control frame editor: lies over the cell it
// edits, widened by 10 to the left and right and by 2 above and below. Rectangles are in
// the editor control's client coordinates.
#include "platform/ui/CEdit.h"

class CFCFCell;

class CFormulaInPlaceEdit : public CEdit {
 public:
  // Creates the box as a visible child of the editor over the widened rectangle.
  CFormulaInPlaceEdit(QWidget* editor, const RECT& rect, DWORD style, UINT id, CFCFCell* cell,
                      const CString& initialText, UINT initialKey);

  // Keeps the box over the cell after a repaint of the editor: moves it to the widened
  // cell rectangle, shows the text from its first character, then restores the selection
  // so the view moves only as far as the caret needs.
  void MoveToCell(RECT cell);

  CFCFCell* m_pCell;  // not owned
  UINT m_initialKey;
};
