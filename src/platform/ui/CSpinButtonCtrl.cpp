#include "platform/ui/CSpinButtonCtrl.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include "platform/ui/WidgetPeer.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {
QSpinBox* Spin(const CWnd* w) { return qobject_cast<QSpinBox*>(AfxGetWidget(w)); }
}  // namespace

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
  if (QSpinBox* s = Spin(this)) {
    const QSignalBlocker block(s);
    // The real control counts down when the lower end is the greater.
    s->setRange(nLower < nUpper ? nLower : nUpper, nLower < nUpper ? nUpper : nLower);
  }
}

void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const {
  QSpinBox* s = Spin(this);
  nLower = s ? s->minimum() : 0;
  nUpper = s ? s->maximum() : 0;
}

DWORD CSpinButtonCtrl::GetPos() const {
  BOOL error = FALSE;
  const int pos = GetPos32(&error);
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pos), error ? 1 : 0));
}

int CSpinButtonCtrl::SetPos(int nPos) {
  QSpinBox* s = Spin(this);
  if (!s) return 0;
  const int old = s->value();
  {
    const QSignalBlocker block(s);
    s->setValue(nPos);
  }
  s->setProperty("vtxLastValue", s->value());
  if (m_pBuddy) m_pBuddy->SetWindowText(AfxC(s->text()));
  return old;
}

int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const {
  QSpinBox* s = Spin(this);
  if (lpbError) *lpbError = s ? FALSE : TRUE;
  return s ? s->value() : 0;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  CWnd* old = m_pBuddy;
  m_pBuddy = pWndBuddy;
  if (QSpinBox* s = Spin(this)) {
    QObject::disconnect(s, &QSpinBox::textChanged, nullptr, nullptr);
    if (m_pBuddy) {
      CWnd* buddy = m_pBuddy;
      QObject::connect(s, &QSpinBox::textChanged, s, [buddy](const QString& text) { buddy->SetWindowText(AfxC(text)); });
    }
  }
  return old;
}

int CSpinButtonCtrl::SetBase(int nBase) {
  QSpinBox* s = Spin(this);
  if (!s || (nBase != 10 && nBase != 16)) return 0;
  const int old = s->displayIntegerBase();
  s->setDisplayIntegerBase(nBase);
  return old;
}
