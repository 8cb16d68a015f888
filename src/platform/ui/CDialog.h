#pragma once
// Modal dialogs built in code from controls addressed by id, on Qt Widgets. The
// controls are laid out top to bottom in the order they are added; buttons go into a
// row at the bottom. IDOK (1) and IDCANCEL (2) call OnOK and OnCancel; any other
// button, and a double click in a list, calls OnCommand with its id.
#include <map>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class QDialog;
class QWidget;
class QVBoxLayout;
class QHBoxLayout;

class CDialog {
 public:
  explicit CDialog(const CString& title);
  virtual ~CDialog();
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // ---- building ----
  void AddStatic(const CString& text);
  void AddEdit(int id, const CString& label);
  void AddCheckBox(int id, const CString& text);
  void AddCheckListBox(int id);
  // A list box in which several entries can be selected; it keeps the order in which
  // they were selected.
  void AddListBox(int id);
  void AddComboBox(int id);
  void AddButton(int id, const CString& text);

  // ---- running ----
  // Shows the dialog modally and returns the code given to EndDialog.
  INT_PTR DoModal();
  void EndDialog(int result);
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnOK() { EndDialog(1); }
  virtual void OnCancel() { EndDialog(2); }
  virtual void OnCommand(int id) {}

  // ---- controls ----
  CString GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const CString& text);
  UINT IsDlgButtonChecked(int id) const;
  void CheckDlgButton(int id, UINT check);
  void EnableDlgItem(int id, BOOL enable);
  void ShowDlgItem(int id, BOOL show);
  BOOL IsDlgItemEnabled(int id) const;
  BOOL IsDlgItemVisible(int id) const;
  // Lists (check lists and combo boxes): items with text, check mark and data.
  int AddListItem(int id, const CString& text, bool checked = false, DWORD_PTR data = 0);
  void SetListItem(int id, int index, const CString& text, bool checked, DWORD_PTR data);
  int GetListCount(int id) const;
  bool GetCheck(int id, int index) const;
  void SetCheck(int id, int index, bool checked);
  DWORD_PTR GetItemData(int id, int index) const;
  CString GetListItemText(int id, int index) const;
  int GetCurSel(int id) const;
  void SetCurSel(int id, int index);
  // Multi-selection list boxes: the number of selected entries, whether one is selected,
  // selecting or deselecting one, and the selected entries' indexes in list order or in
  // the order they were selected (each at most `max`; the number written).
  BOOL HasDlgItem(int id) const;
  int GetSelCount(int id) const;
  BOOL GetSel(int id, int index) const;
  void SetSel(int id, int index, BOOL select);
  int GetSelItems(int id, int max, int* items) const;
  int GetSelectionOrder(int id, int max, int* items) const;

  QDialog* Window() const { return m_dialog; }
  // The dialog's frame on the screen.
  void GetWindowRect(RECT* rect) const;

 private:
  QWidget* Control(int id) const;
  void Pressed(int id);

  QDialog* m_dialog;             // owned
  QVBoxLayout* m_layout;         // owned by the dialog
  QHBoxLayout* m_buttons;        // owned by the dialog
  std::map<int, QWidget*> m_controls;  // owned by the dialog
};

// Makes the widgets application when none exists (the program's start-up makes its
// own; tests and tools call this).
void AfxEnsureWidgetsApplication();
