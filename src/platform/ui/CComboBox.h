#pragma once
// A combo box (a QComboBox): a drop list, or an edit with a list when the box is
// editable. Indexes count from 0; CB_ERR (-1) answers "none". As with the real
// control, adding entries selects none, and a selection the program makes sends no
// CBN_SELCHANGE.
#include "platform/ui/ControlMessages.h"
#include "platform/win/CWnd.h"

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  CComboBox() = default;

  int AddString(LPCTSTR lpszString);
  int InsertString(int nIndex, LPCTSTR lpszString);  // -1 appends
  int DeleteString(UINT nIndex);                      // the count left, CB_ERR
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);  // -1 clears; CB_ERR when out of range
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  // The first entry from after nStartAfter (-1: from the top) that starts with the
  // text (FindString) or equals it (FindStringExact), ignoring case; CB_ERR if none.
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  // Selects the entry FindString finds; its index or CB_ERR.
  int SelectString(int nStartAfter, LPCTSTR lpszString);
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
  // The longest text the edit of an editable box takes.
  BOOL LimitText(int nMaxChars);
};
