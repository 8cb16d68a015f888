#pragma once
// The base of the move commands: the field after the move keyword is a toggle of the
// move types, and choosing another entry turns the command into a move of that type.
#include "core/command/command.h"
#include "platform/afx/CString.h"

class CVTXmove : public CVTXcommand {
 public:
  explicit CVTXmove(CVTXpart_program* program);
  CVTXmove(CVTXpart_program* program, CBitVector flags);
  ~CVTXmove() override;

  // Field type 1 is the type toggle; its text is the index of the chosen entry. Answers
  // a new command of the chosen type for the caller to put in place of this one, or
  // null when nothing changes (another field, the command's own type, an index outside
  // the toggle).
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE fieldType, LONG index) override;
};

// The type's position in the toggle of move types; -1 when the toggle lacks it.
int MoveTypeIndex(int type);

// "ON" for 1, "OFF" for any other value.
CString OnOffText(int value);
