#pragma once
// A single-line edit control on Qt Widgets, placed in its parent's client coordinates.
// Typed characters pass through OnChar first: a subclass refuses one by answering false.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class QWidget;
class QLineEdit;

// Sound kinds of MessageBeep.
constexpr UINT MB_ICONEXCLAMATION = 0x30;
// Plays the system's warning sound.
BOOL MessageBeep(UINT type);

class CEdit {
 public:
  CEdit();
  virtual ~CEdit();
  CEdit(const CEdit&) = delete;
  CEdit& operator=(const CEdit&) = delete;

  // Creates the control over rect (parent's client coordinates); parent may be null.
  BOOL Create(DWORD style, const RECT& rect, QWidget* parent, UINT id);
  void DestroyWindow();
  bool IsWindow() const { return m_edit != nullptr; }

  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  // The control's rectangle in its parent's client coordinates.
  void GetWindowRect(RECT* rect) const;

  void SetWindowText(const CString& text);
  CString GetWindowText() const;
  // The selection as character positions; start == end is the caret alone.
  void GetSel(int& start, int& end) const;
  void SetSel(int start, int end);
  // Scrolls the text so that the caret is in view.
  void ScrollCaret();
  // The first character the box shows (0 when the text starts at its left edge).
  int GetFirstVisibleChar() const;

  // A typed character; true lets the control type it as usual.
  virtual bool OnChar(wchar_t c) { return true; }
  // Types a character as the keyboard would (tests and scripted input).
  void SendChar(wchar_t c);

  QLineEdit* Window() const { return m_edit; }
  UINT GetDlgCtrlID() const { return m_id; }

 private:
  QLineEdit* m_edit = nullptr;  // owned unless its parent window deleted it first
  class CEditFilter* m_filter = nullptr;
  UINT m_id = 0;
};
