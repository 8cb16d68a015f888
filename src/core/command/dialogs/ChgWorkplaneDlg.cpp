#include "core/command/dialogs/ChgWorkplaneDlg.h"

#include "core/command/ChgWorkplane.h"

CChgWorkplaneDlg::CChgWorkplaneDlg(CVTXpart_program* program, const double* vector)
    : CDialog(L"Workplane"), m_pProgram(program) {
  if (vector) m_workplane = ChooseWorkplane(vector[0], vector[1], vector[2]);
  // The explaining text is an edit that the operator cannot change.
  AddEdit(IDC_MESSAGE, CString());
  EnableDlgItem(IDC_MESSAGE, FALSE);
  AddButton(IDC_OPPOSITE, CString());
  AddButton(1, L"OK");
  AddButton(2, L"Cancel");
}

BOOL CChgWorkplaneDlg::OnInitDialog() {
  DoDataExchange();
  return TRUE;
}

void CChgWorkplaneDlg::DoDataExchange() {
  UINT message = 0;
  CString button;
  if (!ChgWorkplaneTexts(m_workplane, &message, &button, &m_opposite)) return;
  CString text;
  text.LoadString(message);
  SetDlgItemText(IDC_MESSAGE, text);
  SetDlgItemText(IDC_OPPOSITE, button);
}

void CChgWorkplaneDlg::OnCommand(int id) {
  if (id != IDC_OPPOSITE) return;
  m_workplane = m_opposite;
  OnOK();
}

void CChgWorkplaneDlg::OnOK() {
  ApplyWorkplaneChange(m_pProgram, m_workplane);
  CDialog::OnOK();
}
