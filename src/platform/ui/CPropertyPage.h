#pragma once
// One page of a property sheet, built in code from controls addressed by id. The page's
// window is made the first time the sheet shows it (OnInitDialog runs then); until
// then IsCreated is false and its controls do not exist. DoDataExchange moves values
// between members and controls in the direction UpdateData asks for.
#include <map>

#include <QPointer>
#include <QWidget>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class QVBoxLayout;
class CPropertySheet;

class CPropertyPage {
 public:
  explicit CPropertyPage(const CString& caption);
  virtual ~CPropertyPage();
  CPropertyPage(const CPropertyPage&) = delete;
  CPropertyPage& operator=(const CPropertyPage&) = delete;

  const CString& Caption() const { return m_caption; }
  bool IsCreated() const { return m_widget != nullptr; }
  CPropertySheet* GetParentSheet() const { return m_sheet; }

  // ---- the framework's notifications ----
  // Builds the controls (AddEdit, AddCheckBox, ...) and fills them.
  virtual BOOL OnInitDialog() { UpdateData(FALSE); return TRUE; }
  virtual BOOL OnSetActive() { return TRUE; }
  // FALSE keeps the page shown (its values do not validate).
  virtual BOOL OnKillActive() { return UpdateData(TRUE); }
  virtual BOOL OnApply() { OnOK(); return TRUE; }
  virtual void OnOK() {}
  virtual void OnCancel() {}
  virtual void OnCommand(int id) {}
  // saving: controls to members; else members to controls. False when a value is invalid.
  virtual bool DoDataExchange(bool saving) { return true; }
  BOOL UpdateData(BOOL saving = TRUE);

  // ---- building (inside OnInitDialog) ----
  void AddStatic(const CString& text);
  void AddEdit(int id, const CString& label);
  void AddCheckBox(int id, const CString& text);

  // ---- controls ----
  CString GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const CString& text);
  UINT IsDlgButtonChecked(int id) const;
  void CheckDlgButton(int id, UINT check);
  void EnableDlgItem(int id, BOOL enable);
  BOOL IsDlgItemEnabled(int id) const;
  // Enables or disables every control of the page (a read-only page).
  void EnableAllControls(BOOL enable);

  QWidget* Window() const { return m_widget; }

 private:
  friend class CPropertySheet;
  // Called by the sheet: makes the page's window under `parent` and runs OnInitDialog.
  QWidget* CreatePage(CPropertySheet* sheet, QWidget* parent);
  QWidget* Control(int id) const;

  CString m_caption;
  CPropertySheet* m_sheet = nullptr;   // not owned
  QPointer<QWidget> m_widget;          // owned by the sheet's tab control; null once it is gone
  QVBoxLayout* m_layout = nullptr;     // owned by m_widget
  std::map<int, QWidget*> m_controls;  // owned by m_widget
};
