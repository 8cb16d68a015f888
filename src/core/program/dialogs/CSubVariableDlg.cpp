#include "core/program/dialogs/CSubVariableDlg.h"

#include "core/program/dialogs/CSubroutineDlg.h"

CSubVariableDlg::CSubVariableDlg(CSubroutineDlg* owner) : CDialog(L"Argument"), m_pOwner(owner) {
  AddEdit(IDC_NUMBER, CString());
  EnableDlgItem(IDC_NUMBER, FALSE);
  AddEdit(IDC_NAME, L"Name");
  AddEdit(IDC_DEFAULT, L"Default");
  AddEdit(IDC_DESCRIPTION, L"Description");
  AddButton(1, L"OK");
  AddButton(2, L"Cancel");
}

void CSubVariableDlg::Prefill(int number, const CString& name, const CString& defaultValue,
                              const CString& description) {
  m_number = number;
  m_name = name;
  m_default = defaultValue;
  m_description = description;
}

BOOL CSubVariableDlg::OnInitDialog() {
  CString number;
  number.Format(L"%d", m_number);
  SetDlgItemText(IDC_NUMBER, number);
  SetDlgItemText(IDC_NAME, m_name);
  SetDlgItemText(IDC_DEFAULT, m_default);
  SetDlgItemText(IDC_DESCRIPTION, m_description);
  return TRUE;
}

void CSubVariableDlg::OnOK() {
  m_name = GetDlgItemText(IDC_NAME);
  m_default = GetDlgItemText(IDC_DEFAULT);
  m_description = GetDlgItemText(IDC_DESCRIPTION);
  if (m_pOwner) {
    m_pOwner->m_editedName = m_name;
    m_pOwner->m_editedDefault = m_default;
    m_pOwner->m_editedDescription = m_description;
  }
  CDialog::OnOK();
}
