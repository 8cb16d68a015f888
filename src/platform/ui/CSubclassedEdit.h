#pragma once
// An edit control of a dialog template taken over by a class of the program.
#include "platform/ui/CEdit.h"

class CSubclassedEdit : public CEdit {
 public:
  using CEdit::CEdit;
};
