#pragma once
// The undo record of a tip change: a SET ACTIVE TIP command's tip name, frame and
// angle before and after. Made when the command rewrites its text, and kept on the
// program's undo stack only when something changed.
#include "core/command/UndoBaseClass.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CString.h"

class CVTXcommand;
class CVTXset_active_tip;

class CUndoSetActive : public CUndoBaseClass {
 public:
  // Pushes a record on the undo stack when the command's name, frame or angle differ
  // from its state when its text was last made; 1 when a record was pushed.
  static int Record(CVTXpart_program* program, CVTXset_active_tip* command);
  CUndoSetActive(CVTXpart_program* program, CVTXset_active_tip* command);
  int Undo() override { return Apply(OldTipId, OldTransform, OldAngle); }
  int Redo() override { return Apply(NewTipId, NewTransform, NewAngle); }
  int GetKind() override { return 4; }
  int ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) override;

  ULONGLONG CommandUID = 0;
  CTransform OldTransform, NewTransform;
  CString OldTipId, NewTipId;
  double OldAngle = 0.0, NewAngle = 0.0;
  // The field the last Undo or Redo changed: 2 the name, 229 to 231 the shank vector,
  // 38 the angle; 0 for none.
  int ChangedField = 0;

 private:
  int Apply(const CString& tipId, const CTransform& frame, double angle);
};
