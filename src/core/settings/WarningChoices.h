#pragma once
// The remembered message answers as the warning-choices dialog lists them: one item
// per remembered message, with its answer and its text on one line; unchecked items
// are given back (the message is shown again next time).
#include <map>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// The message-choice map: message number -> remembered answer word and box type.
struct CMessageChoice {
  DWORD answer = 0;
  DWORD type = 0;
};
using CMessageChoiceMap = std::map<UINT, CMessageChoice>;

class CWarningChoices {
 public:
  struct Item {
    CString text;
    UINT message = 0;
    bool checked = true;
  };
  // The list of the map's entries, all checked; editable unless the opener says so.
  CWarningChoices(CMessageChoiceMap& map, bool editable);

  // " " + the answer text (without "&", padded to the answer column) + the message
  // text with tabs and line breaks as spaces.
  CString ItemText(UINT message, DWORD answer) const;
  static CString AnswerText(DWORD answer);

  void CheckAll(bool checked);
  // Shows the message again (through `ask`, with its remembered type) and remembers
  // the new answer at once.
  void ChangeAnswer(size_t index, int (*ask)(UINT message, const CString& text, DWORD type));
  // OK: unchecked messages are forgotten. Nothing happens in a read-only list.
  void Apply();

  std::vector<Item> m_items;

 private:
  CMessageChoiceMap& m_map;  // not owned
  bool m_editable;
  int m_answerWidth = 0;
};
