// The undo and redo steps: the records of the newest user action move from one stack
// to the other while each restores or re-applies its change. Records that cannot be
// applied yet (their command is still half restored) are retried in further passes.
#include <memory>

#include "core/program/UndoMarker.h"
#include "core/program/UndoStack.h"
#include "core/program/part_program.h"

namespace {
int g_undoGuard = 0;
int g_redoGuard = 0;

struct StepState {
  CVTXpart_program* p;
  bool redo;
  CUndoStack& source;
  CUndoStack& target;
  void Lock(bool lock) {
    p->UndoStack.Disabled = lock;
    p->UndoStack.UndoInProgress = lock;
    if (redo) p->UndoStack.ClearsRedo = lock ? 1 : 0;
  }
};
}  // namespace

void RunUndoStep(CVTXpart_program* p, int redo) {
  if (!p) return;
  int& guard = redo ? g_redoGuard : g_undoGuard;
  if (guard) return;
  guard = 1;
  StepState s{p, redo != 0, redo ? p->RedoStack : p->UndoStack, redo ? p->UndoStack : p->RedoStack};
  auto retry = std::make_unique<CUndoStack>(p, redo ? L"Retry Redo" : L"Retry Undo");
  const int savedClearsRedo = p->UndoStack.ClearsRedo;

  CUndoBaseClass* r = s.source.Pop();
  const int savedMerge = s.source.MergeAlignmentEdits;
  s.source.MergeAlignmentEdits = 0;
  while (r && r->GetKind() == UNDO_MARKER) {
    delete r;
    r = s.source.Pop();
  }
  int retries = 0, previousRetries = 1;
  bool markerNeeded = true;
  do {
    s.Lock(true);
    while (r && r->GetKind() != UNDO_MARKER) {
      const int done = redo ? r->Redo() : r->Undo();
      s.Lock(false);
      if (!done && retries != previousRetries) {
        retry->Push(r);
      } else {
        if (markerNeeded) {
          s.target.Push(new CUndoMarker(p));
          markerNeeded = false;
        }
        s.target.Push(r);
      }
      r = s.source.Pop();
      s.Lock(true);
    }
    if (retry->HasChanges()) {
      s.Lock(false);
      previousRetries = retries;
      retries = 0;
      p->UndoStack.ClearsRedo = 0;
      s.source.Push(r ? r : new CUndoMarker(p));
      while (retry->HasChanges()) {
        s.source.Push(retry->Pop());
        ++retries;
      }
      r = s.source.Pop();
      s.Lock(true);
      p->UndoStack.ClearsRedo = 0;
    } else {
      retries = 0;
    }
  } while (r && r->GetKind() != UNDO_MARKER && retries > 0);
  retry.reset();
  s.source.MergeAlignmentEdits = savedMerge;
  p->UndoStack.Disabled = 0;
  p->UndoStack.UndoInProgress = 0;
  p->UndoStack.ClearsRedo = savedClearsRedo;
  if (r && r->GetKind() == UNDO_MARKER) {
    delete r;
  } else if (r) {
    s.source.Push(r);  // not reached: the loop ends only at a marker or the bottom
  }
  guard = 0;
}
