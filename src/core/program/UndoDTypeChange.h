#pragma once
// The undo record of one field of a command typed in by the operator.
#include "core/command/UndoBaseClass.h"
#include "platform/afx/CString.h"

class CVTXcommand;

class CUndoDTypeChange : public CUndoBaseClass {
 public:
  CUndoDTypeChange(CVTXpart_program* program, CVTXcommand* command, int dtype, long index, const CString& oldText,
                   const CString& newText);
  int Undo() override;
  int Redo() override;
  int GetKind() override { return 2; }
  int AffectsAlignment() override;
  int ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) override;

  ULONGLONG CommandUID;
  int DType;
  long Index;
  CString OldText;
  CString NewText;

 private:
  CString CurrentText(CVTXcommand* c) const;
};
