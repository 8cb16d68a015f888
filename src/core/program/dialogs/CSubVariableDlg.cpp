#include "core/program/dialogs/CSubVariableDlg.h"

#include "core/program/dialogs/CSubroutineDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_CSubVariableDlg.h"

IMPLEMENT_DIALOG_TEMPLATE(CSubVariableDlg::IDD, Ui::CSubVariableDlg)

CSubVariableDlg::CSubVariableDlg(CSubroutineDlg* owner) : CDialog(IDD, owner), m_pOwner(owner) {}

void CSubVariableDlg::Prefill(int number, const CString& name, const CString& defaultValue,
                              const CString& description) {
  m_number = number;
  m_name = name;
  m_default = defaultValue;
  m_description = description;
}

void CSubVariableDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, IDC_NUMBER, m_number);  // shown only
  DDX_Text(pDX, IDC_NAME, m_name);
  DDX_Text(pDX, IDC_DEFAULT, m_default);
  DDX_Text(pDX, IDC_DESCRIPTION, m_description);
}

void CSubVariableDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_pOwner) {
    m_pOwner->m_editedName = m_name;
    m_pOwner->m_editedDefault = m_default;
    m_pOwner->m_editedDescription = m_description;
  }
  EndDialog(IDOK);
}
