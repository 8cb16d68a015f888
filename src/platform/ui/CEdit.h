#pragma once
// An edit control (a QLineEdit, or a QPlainTextEdit for a multi-line edit, whose text
// has "\r\n" line ends here). Typed characters pass through OnChar first: a subclass
// refuses one by answering false. Setting the text sends EN_CHANGE, as typing does.
#include <memory>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"
#include "platform/win/CWnd.h"

class QObject;
class QWidget;
class QLineEdit;

// Sound kinds of MessageBeep.
constexpr UINT MB_ICONEXCLAMATION = 0x30;
// Plays the system's warning sound.
BOOL MessageBeep(UINT type);

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  CEdit();
  ~CEdit() override;

  // Makes a single-line edit of its own over rect (the parent's client coordinates),
  // a visible child of the parent's widget; parent may be null (a window of its own).
  BOOL Create(DWORD style, const RECT& rect, CWnd* pParentWnd, UINT id);
  BOOL Create(DWORD style, const RECT& rect, QWidget* parent, UINT id);
  BOOL DestroyWindow() override;
  // Whether the edit's widget exists (a parent widget may have deleted it).
  bool IsWindow() const { return Window() != nullptr; }

  // The edit's rectangle in its parent's client coordinates.
  void GetWindowRect(RECT* rect) const override;

  // The selection as character positions; start == end is the caret alone.
  void GetSel(int& start, int& end) const;
  void SetSel(int start, int end, BOOL bNoScroll = FALSE);
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  // Scrolls the text so that the caret is in view.
  void ScrollCaret();
  // The first character the box shows (0 when the text starts at its left edge).
  int GetFirstVisibleChar() const;
  void SetLimitText(UINT nMax);
  void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  int GetLineCount() const;

  // A typed character; true lets the control type it as usual.
  virtual bool OnChar(wchar_t c) { return true; }
  // Types a character as the keyboard would (tests and scripted input).
  void SendChar(wchar_t c);

  void PreSubclassWindow() override;
  // The single-line edit, null for a multi-line one or when there is none.
  QLineEdit* Window() const;

 private:
  void InstallFilter();
  std::unique_ptr<QObject> m_filter;
};
