#pragma once
// A tab control (a QTabWidget whose pages hold the tabs' controls, or a bare QTabBar).
// The operator choosing a tab sends the dialog WM_NOTIFY TCN_SELCHANGE; the program
// choosing one sends nothing.
#include "platform/win/CWnd.h"

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  CTabCtrl() = default;
  // A tab at nItem; on a tab widget whose form already has a page there, the page
  // takes the caption, else an empty page is added. The index, or -1.
  LONG InsertItem(int nItem, LPCTSTR lpszItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  int SetCurSel(int nItem);  // the previous tab, -1
  CString GetItemText(int nItem) const;
  BOOL SetItemText(int nItem, LPCTSTR lpszItem);
};
