#pragma once
// The undo record of one command flag change.
#include "core/command/BitVector.h"
#include "core/command/UndoBaseClass.h"

class CVTXcommand;

class CUndoFlagWordBitChange : public CUndoBaseClass {
 public:
  CUndoFlagWordBitChange(CVTXpart_program* program, CVTXcommand* command, const CBitVector& flag, int previous);
  int Undo() override;
  int Redo() override;
  int GetKind() override { return 5; }
  int AffectsAlignment() override;
  int ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) override;

 private:
  int Apply(int value);
  ULONGLONG m_uid;
  int m_flag;
  int m_previous;
};
