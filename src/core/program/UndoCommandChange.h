#pragma once
// The undo record of a command inserted into or removed from the program. A removed
// command lives on as the bytes of its own Serialize and comes back under its UID.
#include <memory>

#include "core/command/UndoBaseClass.h"
#include "platform/afx/CString.h"

class CVTXcommand;
class CMemFile;

class CUndoCommandChange : public CUndoBaseClass {
 public:
  CUndoCommandChange(CVTXpart_program* program, CVTXcommand* command, int inserted, int clipboardForm);
  ~CUndoCommandChange() override;
  int Undo() override { return Inserted ? Remove() : Restore(); }
  int Redo() override { return Inserted ? Restore() : Remove(); }
  int GetKind() override { return 3; }
  int AffectsAlignment() override { return IsAlignmentCommand; }
  int ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) override;

  // Forgets the last-removal memory (tests and a new program).
  static void ResetRemovalMemory();

  int Inserted;
  ULONGLONG CommandUID;
  ULONGLONG PrevUID = 0;
  ULONGLONG NextUID = 0;
  std::unique_ptr<CMemFile> SavedCommand;
  CVTXcommand* HalfRestoredCommand = nullptr;  // not owned: linked into the program
  CString IdText;
  int CommandType;
  int IsAlignmentCommand;
  int ClipboardForm;

 private:
  void ApplyNeighbourRule(CVTXcommand* c);
  void SaveCommand(CVTXcommand* c);
  int Remove();
  int Restore();
};
