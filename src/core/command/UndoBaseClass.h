#pragma once
// Base of every undo record. Records that concern a command refer to it by UID and
// look it up through the program when applied. Owned by the stack that holds them.
#include "platform/afx/CObject.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

class CUndoBaseClass : public CObject {
 public:
  explicit CUndoBaseClass(CVTXpart_program* program) : m_program(program) {}
  ~CUndoBaseClass() override = default;
  // Non-zero when applied; 0 when not (command gone, or half-way undone).
  virtual int Undo() = 0;
  virtual int Redo() = 0;
  // 0 base, 1 marker, 2 field, 3 command, 4 set active, 5 flag, 6 expression,
  // 7 alignment, 8 scan hits.
  virtual int GetKind() { return 0; }
  virtual int AffectsAlignment() { return 0; }
  virtual int ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) { return 0; }
  CVTXpart_program* GetProgram() const { return m_program; }

 protected:
  CVTXpart_program* m_program;
};
