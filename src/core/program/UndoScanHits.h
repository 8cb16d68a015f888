#pragma once
// The undo record of an edit of a scan's hits: the hit count before and after, and for
// each touched hit the texts of its fields before (undo) and after (redo) the edit.
#include <map>
#include <utility>

#include "core/command/UndoBaseClass.h"
#include "platform/afx/CString.h"

class CVTXcommand;

class CUndoScanHits : public CUndoBaseClass {
 public:
  CUndoScanHits(CVTXpart_program* program, CVTXcommand* scan, int oldHitCount, int newHitCount);
  int Undo() override { return Apply(OldHitCount, 0); }
  int Redo() override { return Apply(NewHitCount, 1); }
  int GetKind() override { return 8; }
  int ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) override;
  // 1 when stored; 0 when the hit already holds an entry for the field type (the
  // first entry stays).
  int AddHitField(int hit, int dtype, const CString& undoText, const CString& redoText);

  ULONGLONG CommandUID;
  int OldHitCount;
  int NewHitCount;
  // hit number (from 1) -> field type -> (undo text, redo text), both ascending.
  std::map<int, std::map<int, std::pair<CString, CString>>> HitFields;

 private:
  int Apply(int count, int redo);
  // Puts one field text into a hit; a hit-type change may give a new hit in *hit.
  int ApplyField(CVTXcommand** hit, int dtype, const CString& text, int* replaced);
};
