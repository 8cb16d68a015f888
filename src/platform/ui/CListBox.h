#pragma once
// A list box (a QListWidget), single or multiple selection as its form says. Indexes
// count from 0; LB_ERR (-1) answers "none". A selection the program makes sends no
// LBN_SELCHANGE. A multiple-selection list also keeps the order in which its entries
// were selected (GetSelectionOrder).
#include "platform/ui/ControlMessages.h"
#include "platform/win/CWnd.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  CListBox() = default;

  int AddString(LPCTSTR lpszItem);
  int InsertString(int nIndex, LPCTSTR lpszItem);  // -1 appends
  int DeleteString(UINT nIndex);                    // the count left, LB_ERR
  void ResetContent();
  int GetCount() const;
  // Single selection: the selected entry. Multiple selection: the entry with the
  // focus rectangle (SetCurSel answers LB_ERR there, as the real control does).
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetText(int nIndex, CString& rString) const;  // the length, LB_ERR
  int GetTextLen(int nIndex) const;
  int FindString(int nStartAfter, LPCTSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszItem);
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  // Multiple selection.
  int GetSel(int nIndex) const;  // >0 selected, 0 not, LB_ERR
  int SetSel(int nIndex, BOOL bSelect = TRUE);  // -1: every entry
  int GetSelCount() const;
  int GetSelItems(int nMaxItems, int* rgIndex) const;  // in list order; the number written
  // The selected entries in the order they were selected (at most nMaxItems); the
  // number written.
  int GetSelectionOrder(int nMaxItems, int* rgIndex) const;
};

// A list box whose entries carry check boxes; a changed check sends CLBN_CHKCHANGE.
// A list is a check list once a CCheckListBox subclasses it, or when its form gives it
// the property vtxCheckList = true.
class CCheckListBox : public CListBox {
  DECLARE_DYNAMIC(CCheckListBox)

 public:
  CCheckListBox() = default;
  int GetCheck(int nIndex) const;
  void SetCheck(int nIndex, int nCheck);
  void PreSubclassWindow() override;
};
