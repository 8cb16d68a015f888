#pragma once
// The record that opens one user action on an undo stack.
#include "core/command/UndoBaseClass.h"

class CUndoMarker : public CUndoBaseClass {
 public:
  explicit CUndoMarker(CVTXpart_program* program) : CUndoBaseClass(program) {}
  int Undo() override { return 1; }
  int Redo() override { return 1; }
  int GetKind() override { return 1; }
};
