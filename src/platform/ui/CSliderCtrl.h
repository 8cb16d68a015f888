#pragma once
// A slider (a QSlider). The operator moving it sends the dialog WM_HSCROLL (or
// WM_VSCROLL when vertical) with TB_THUMBTRACK while dragging, TB_THUMBPOSITION for
// other moves and TB_ENDTRACK at the end of a drag; the program moving it sends nothing.
#include "platform/win/CWnd.h"

class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)

 public:
  CSliderCtrl() = default;
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
  void GetRange(int& nMin, int& nMax) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetPos(int nPos);
  int GetPos() const;
  void SetTicFreq(int nFreq);
  int SetPageSize(int nSize);
  int SetLineSize(int nSize);
};
