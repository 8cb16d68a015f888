#pragma once
// An up-down control (a QSpinBox). The operator stepping it sends the dialog
// WM_NOTIFY UDN_DELTAPOS (an NMUPDOWN with the position before and the step), then
// WM_VSCROLL with SB_THUMBPOSITION; with a buddy the buddy's text follows the position.
#include "platform/win/CWnd.h"

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)

 public:
  CSpinButtonCtrl() = default;
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const { GetRange32(nLower, nUpper); }
  void GetRange32(int& nLower, int& nUpper) const;
  // The position in the low word; the high word is nonzero when there is no control.
  DWORD GetPos() const;
  int SetPos(int nPos);
  int GetPos32(BOOL* lpbError = nullptr) const;
  int SetPos32(int nPos) { return SetPos(nPos); }
  // The window whose text shows the position (not owned); the previous one.
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const { return m_pBuddy; }
  // 10 or 16.
  int SetBase(int nBase);

 private:
  CWnd* m_pBuddy = nullptr;  // not owned
};
