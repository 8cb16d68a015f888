#pragma once
// A push button, check box, radio button or group box of a dialog (a QAbstractButton
// or QGroupBox). Clicks reach the dialog as BN_CLICKED.
#include "platform/ui/ControlMessages.h"
#include "platform/win/CWnd.h"

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  CButton() = default;
  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE (a three-state check box).
  int GetCheck() const;
  void SetCheck(int nCheck);
  // Presses the button as the operator would: checks a check box or radio button and
  // sends BN_CLICKED.
  void Click();
};
