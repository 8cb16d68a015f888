#pragma once
// Dialogs that stay open beside the program. Create makes the window from the
// dialog's own template and shows it without waiting; OK (after the data exchange)
// and Cancel destroy the window, and the object lives on until its owner deletes it
// (or deletes itself in PostNcDestroy).
#include "platform/ui/CDialog.h"

class CModelessDialog : public CDialog {
  DECLARE_DYNAMIC(CModelessDialog)

 public:
  CModelessDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
  CModelessDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog(lpszTemplateName, pParentWnd) {}
  // The older builder: the window exists from construction; Create shows it and
  // DestroyWindow hides it.
  explicit CModelessDialog(const CString& title) : CDialog(title), m_bBuilt(true) {}

  // Runs OnInitDialog and shows the dialog; FALSE when it is already shown.
  BOOL Create();
  BOOL DestroyWindow() override;
  BOOL IsWindowCreated() const;

  void OnOK() override;
  void OnCancel() override;

  // The older builder: a radio button is a check box that CheckRadioButton keeps
  // exclusive; a click calls OnCommand with the id.
  void AddRadioButton(int id, const CString& text) { AddCheckBox(id, text); }

 private:
  bool m_bBuilt = false;
  bool m_bShown = false;
};
