#include "platform/ui/CModelessDialog.h"

#include <QDialog>

IMPLEMENT_DYNAMIC(CModelessDialog, CDialog)

BOOL CModelessDialog::Create() {
  if (!m_bBuilt) {
    if (m_hWnd) return FALSE;
    return m_nIDTemplate != 0 ? CDialog::Create(m_nIDTemplate, m_pParentWnd)
                              : CDialog::Create(m_strTemplateName.GetString(), m_pParentWnd);
  }
  if (m_bShown) return FALSE;
  m_bShown = true;
  return CDialog::Create(0u, nullptr);
}

BOOL CModelessDialog::DestroyWindow() {
  if (!m_bBuilt) return CDialog::DestroyWindow();
  m_bShown = false;
  if (QDialog* w = Window()) w->hide();
  return TRUE;
}

BOOL CModelessDialog::IsWindowCreated() const {
  if (m_bBuilt) return m_bShown ? TRUE : FALSE;
  return m_hWnd ? TRUE : FALSE;
}

void CModelessDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  DestroyWindow();
}

void CModelessDialog::OnCancel() { DestroyWindow(); }
