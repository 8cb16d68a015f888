#include "platform/ui/CButton.h"

#include <QAbstractButton>
#include <QGroupBox>

#include "platform/ui/WidgetPeer.h"
#include "platform/win/CWndPeer.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

int CButton::GetCheck() const { return GetPeer() ? static_cast<int>(GetPeer()->GetCheck()) : BST_UNCHECKED; }

void CButton::SetCheck(int nCheck) {
  if (GetPeer()) GetPeer()->SetCheck(static_cast<UINT>(nCheck));
}

void CButton::Click() {
  if (auto* b = qobject_cast<QAbstractButton*>(AfxGetWidget(this))) b->click();
  else if (auto* g = qobject_cast<QGroupBox*>(AfxGetWidget(this))) {
    if (g->isCheckable()) g->setChecked(!g->isChecked());
    emit g->clicked(g->isChecked());
  }
}
