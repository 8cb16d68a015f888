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

  // Whether an answer to the message may be remembered: message 650 only as Yes.
  static bool MayRemember(UINT id, DWORD answer);
  // Stores the answer when it may be remembered; false when refused.
  bool Store(UINT id, DWORD answer, DWORD type);
  const Choice* Find(UINT id) const;

  // A count, then id, answer and type per entry. Reading replaces the map's entries
  // and throws the archive's exceptions.
  void Serialize(CArchive& ar);
  // Repairs entries of older writers and drops answers that are no dialog answer.
  void Repair();

  std::map<UINT, Choice> m_choices;
};
