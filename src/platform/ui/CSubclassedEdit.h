#pragma once
// An edit control of a dialog's form taken over by a class of the program
// (SubclassDlgItem or DDX_Control).
#include "platform/ui/CEdit.h"

class CSubclassedEdit : public CEdit {
 public:
  using CEdit::CEdit;
};
