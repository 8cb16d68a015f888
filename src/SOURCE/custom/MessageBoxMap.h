#pragma once
// The answers the operator asked message boxes to remember, by message number.
#include <map>

#include "platform/afx/WinTypes.h"

class CArchive;

class MessageBoxMap {
 public:
  struct Choice {
    DWORD answer = 0;  // IDOK ... IDCONTINUE
    DWORD type = 0;    // the box type it was given for (MB_OKCANCEL, MB_YESNO)
  };
  std::map<UINT, Choice> m_choices;
};
