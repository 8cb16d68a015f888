#include "core/command/dialogs/ChgWorkplaneDlg.h"

#include "core/command/ChgWorkplane.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_ChgWorkplaneDlg.h"

IMPLEMENT_DIALOG_TEMPLATE(CChgWorkplaneDlg::IDD, Ui::CChgWorkplaneDlg)

BEGIN_MESSAGE_MAP(CChgWorkplaneDlg, CDialog)
  ON_BN_CLICKED(IDC_OPPOSITE, &CChgWorkplaneDlg::OnOpposite)
END_MESSAGE_MAP()

CChgWorkplaneDlg::CChgWorkplaneDlg(CVTXpart_program* program, const double* vector)
    : CDialog(IDD), m_pProgram(program) {
  if (vector) m_workplane = ChooseWorkplane(vector[0], vector[1], vector[2]);
}

void CChgWorkplaneDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The explaining text and the opposite plane's button follow the proposed plane.
  if (pDX->m_bSaveAndValidate) return;
  UINT message = 0;
  CString button;
  if (!ChgWorkplaneTexts(m_workplane, &message, &button, &m_opposite)) return;
  SetDlgItemText(IDC_MESSAGE, AfxLoadString(message));
  SetDlgItemText(IDC_OPPOSITE, button);
}

void CChgWorkplaneDlg::OnOpposite() {
  m_workplane = m_opposite;
  OnOK();
}

void CChgWorkplaneDlg::OnOK() {
  ApplyWorkplaneChange(m_pProgram, m_workplane);
  CDialog::OnOK();
}
