#pragma once
// The undo record of a field expression set or removed through the program's
// expression table. An empty text means the field had (or gets) no expression.
#include "core/command/UndoBaseClass.h"
#include "platform/afx/CString.h"

class CVTXcommand;

class CUndoExpressionChange : public CUndoBaseClass {
 public:
  CUndoExpressionChange(CVTXpart_program* program, CVTXcommand* command, int dtype, long index,
                        const CString& oldExpression, const CString& newExpression, BYTE expressionKind);
  int Undo() override { return Apply(OldExpression); }
  int Redo() override { return Apply(NewExpression); }
  int GetKind() override { return 6; }
  int AffectsAlignment() override;
  int ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) override;

  ULONGLONG CommandUID;
  int DType;
  long Index;
  CString OldExpression;
  CString NewExpression;
  BYTE ExpressionKind;  // the kind the expression table gave the entry

 private:
  int Apply(const CString& expression);
};
