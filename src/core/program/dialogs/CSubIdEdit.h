#pragma once
// The edit box in which feature IDs are typed: characters that cannot stand in an ID
// are refused with a warning beep, every other character is typed as usual.
#include "platform/ui/CSubclassedEdit.h"

// True for the 32 characters an ID cannot hold (blank, punctuation and operators).
bool IsRefusedIdCharacter(wchar_t c);

class CSubIdEdit : public CSubclassedEdit {
 public:
  using CSubclassedEdit::CSubclassedEdit;
  bool OnChar(wchar_t c) override;
};
