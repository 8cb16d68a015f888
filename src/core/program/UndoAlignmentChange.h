#pragma once
// The undo record of an alignment that was re-executed, with everything below it.
#include "core/command/UndoBaseClass.h"
#include "geometry/core/Transform.h"

class CVTXcommand;

class CUndoAlignmentChange : public CUndoBaseClass {
 public:
  CUndoAlignmentChange(CVTXpart_program* program, CVTXcommand* alignment, CVTXcommand* following,
                       const CTransform& oldA, const CTransform& oldB, const CTransform& newA, const CTransform& newB,
                       int updateMode);
  int Undo() override { return Apply(false); }
  int Redo() override { return Apply(true); }
  int GetKind() override { return 7; }

  ULONGLONG AlignmentUID;
  ULONGLONG FollowingUID;
  CTransform OldTransformA, OldTransformB, NewTransformA, NewTransformB;
  int UpdateMode;

 private:
  int Apply(bool redo);
};
