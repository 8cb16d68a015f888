#pragma once
// A progress bar (a QProgressBar); the range is 0 to 100 until set.
#include "platform/win/CWnd.h"

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  CProgressCtrl() = default;
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  int GetPos() const;
  int SetPos(int nPos);      // the previous position
  int OffsetPos(int nPos);   // the previous position
  int SetStep(int nStep);    // the previous step
  int StepIt();              // the previous position; wraps to the lower end past the upper
 private:
  int m_nStep = 10;
};
