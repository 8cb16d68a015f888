#include "core/files/dialogs/CMirdexDlg.h"

#include "platform/ui/DialogTemplate.h"
#include "ui_CMirdexDlg.h"

IMPLEMENT_DIALOG_TEMPLATE(CMirdexDlg::IDD, Ui::CMirdexDlg)

void CMirdexDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) SetDlgItemText(IDC_PROMPT, m_prompt);
  DDX_Text(pDX, IDC_ANSWER, m_answer);
}
