#include "platform/ui/CProgressCtrl.h"

#include <QProgressBar>

#include "platform/ui/WidgetPeer.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {
QProgressBar* Bar(const CWnd* w) { return qobject_cast<QProgressBar*>(AfxGetWidget(w)); }
}  // namespace

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  if (QProgressBar* b = Bar(this)) b->setRange(nLower, nUpper);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  QProgressBar* b = Bar(this);
  nLower = b ? b->minimum() : 0;
  nUpper = b ? b->maximum() : 0;
}

int CProgressCtrl::GetPos() const {
  QProgressBar* b = Bar(this);
  return b ? (b->value() < b->minimum() ? b->minimum() : b->value()) : 0;
}

int CProgressCtrl::SetPos(int nPos) {
  const int old = GetPos();
  if (QProgressBar* b = Bar(this)) b->setValue(nPos < b->minimum() ? b->minimum() : nPos > b->maximum() ? b->maximum() : nPos);
  return old;
}

int CProgressCtrl::OffsetPos(int nPos) { return SetPos(GetPos() + nPos); }

int CProgressCtrl::SetStep(int nStep) {
  const int old = m_nStep;
  m_nStep = nStep;
  return old;
}

int CProgressCtrl::StepIt() {
  QProgressBar* b = Bar(this);
  const int old = GetPos();
  if (!b) return old;
  int next = old + m_nStep;
  if (next > b->maximum()) next = b->minimum() + (next - b->maximum());
  b->setValue(next);
  return old;
}
