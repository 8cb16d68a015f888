#pragma once
// A text or picture of a dialog (a QLabel); its text is the window text.
#include "platform/win/CWnd.h"

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  CStatic() = default;
};
