#include "platform/ui/CSliderCtrl.h"

#include <QSignalBlocker>
#include <QSlider>

#include "platform/ui/WidgetPeer.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {
QSlider* Slider(const CWnd* w) { return qobject_cast<QSlider*>(AfxGetWidget(w)); }
}  // namespace

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL) {
  if (QSlider* s = Slider(this)) {
    const QSignalBlocker block(s);
    s->setRange(nMin, nMax);
  }
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { SetRange(nMin, GetRangeMax(), bRedraw); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { SetRange(GetRangeMin(), nMax, bRedraw); }

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const { return Slider(this) ? Slider(this)->minimum() : 0; }
int CSliderCtrl::GetRangeMax() const { return Slider(this) ? Slider(this)->maximum() : 0; }

void CSliderCtrl::SetPos(int nPos) {
  if (QSlider* s = Slider(this)) {
    const QSignalBlocker block(s);
    s->setValue(nPos);
  }
}

int CSliderCtrl::GetPos() const { return Slider(this) ? Slider(this)->value() : 0; }

void CSliderCtrl::SetTicFreq(int nFreq) {
  if (QSlider* s = Slider(this)) {
    s->setTickInterval(nFreq);
    if (s->tickPosition() == QSlider::NoTicks) s->setTickPosition(QSlider::TicksBelow);
  }
}

int CSliderCtrl::SetPageSize(int nSize) {
  QSlider* s = Slider(this);
  if (!s) return 0;
  const int old = s->pageStep();
  s->setPageStep(nSize);
  return old;
}

int CSliderCtrl::SetLineSize(int nSize) {
  QSlider* s = Slider(this);
  if (!s) return 0;
  const int old = s->singleStep();
  s->setSingleStep(nSize);
  return old;
}
