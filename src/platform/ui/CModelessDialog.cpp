#include "platform/ui/CModelessDialog.h"

#include <QDialog>

BOOL CModelessDialog::Create() {
  if (m_created) return FALSE;
  m_created = true;
  OnInitDialog();
  Window()->show();
  return TRUE;
}

void CModelessDialog::DestroyWindow() {
  m_created = false;
  Window()->hide();
}

void CModelessDialog::CheckRadioButton(int first, int last, int id) {
  for (int other = first; other <= last; ++other) {
    if (other != id) CheckDlgButton(other, 0);
  }
  CheckDlgButton(id, 1);
}
