#pragma once
// A modal property sheet: pages added by the owner shown as tabs, with OK, Cancel and
// Apply buttons (ids IDOK, IDCANCEL and ID_APPLY_NOW). Switching tabs asks the page
// left (OnKillActive, which may refuse) and tells the page entered (OnSetActive).
// OK and Apply run OnApply of every page whose window was made; Cancel runs OnCancel.
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class QDialog;
class QTabWidget;
class QHBoxLayout;
class QPushButton;
class CPropertyPage;

constexpr int ID_APPLY_NOW = 12321;

class CPropertySheet {
 public:
  CPropertySheet(const CString& caption, void* parent = nullptr, UINT selectPage = 0);
  CPropertySheet(UINT captionId, void* parent = nullptr, UINT selectPage = 0);
  virtual ~CPropertySheet();
  CPropertySheet(const CPropertySheet&) = delete;
  CPropertySheet& operator=(const CPropertySheet&) = delete;

  // The page is not owned; it must outlive the sheet's window.
  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetActiveIndex() const { return m_active; }
  CPropertyPage* GetActivePage() const { return GetPage(m_active); }
  // FALSE when the page left refuses or the index is out of range.
  BOOL SetActivePage(int index);

  // ---- running ----
  // Shows the sheet modally and returns the code given to EndDialog. A sheet whose
  // OnInitDialog ends it is never shown.
  INT_PTR DoModal();
  void EndDialog(int result);
  // Ends the sheet with `result` once the current message is handled.
  void PostEndDialog(int result);
  // Makes the tabs and the start page; a derived sheet calls it from its own.
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnApplyNow();
  virtual void OnCommand(int id) {}

  // ---- the sheet's buttons by id ----
  void SetDlgItemText(int id, const CString& text);
  CString GetDlgItemText(int id) const;
  void ShowDlgItem(int id, BOOL show);
  BOOL IsDlgItemVisible(int id) const;

  QDialog* Window() const { return m_dialog; }
  QTabWidget* Tabs() const { return m_tabs; }

 private:
  void Build(const CString& caption, UINT selectPage);
  void Pressed(int id);
  void TabChanged(int index);
  bool ApplyPages();
  QPushButton* Button(int id) const;

  QDialog* m_dialog;                     // owned
  QTabWidget* m_tabs;                    // owned by the dialog
  QHBoxLayout* m_buttons;                // owned by the dialog
  std::vector<CPropertyPage*> m_pages;   // not owned
  int m_active = 0;
  bool m_switching = false;
  bool m_ended = false;
  int m_result = 0;
};
