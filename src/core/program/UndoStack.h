#pragma once
// A stack of undo records. Push takes ownership (deleting the record when disabled);
// pushing on a stack that clears its partner empties the redo stack.
#include <cstddef>
#include <deque>
#include <memory>

#include "core/command/UndoBaseClass.h"

class CUndoStack {
 public:
  explicit CUndoStack(size_t maxRecords = 1000) : m_max(maxRecords) {}
  ~CUndoStack() { Clear(); }
  CUndoStack(const CUndoStack&) = delete;
  CUndoStack& operator=(const CUndoStack&) = delete;

  void Push(CUndoBaseClass* record);
  // Takes the newest record off the stack; the caller owns it.
  CUndoBaseClass* Pop();
  void Clear();
  size_t GetCount() const { return m_records.size(); }
  CUndoBaseClass* Top() const { return m_records.empty() ? nullptr : m_records.front(); }

  int Disabled = 0;
  int UndoInProgress = 0;      // an undo or redo step is running
  int RecordingSuspended = 0;  // set during undo and redo
  CUndoStack* ClearsRedo = nullptr;  // the redo stack emptied by every push, not owned

 private:
  size_t m_max;
  std::deque<CUndoBaseClass*> m_records;  // newest first, owned
};

// The undo record of one command flag change.
class CUndoFlagWordBitChange : public CUndoBaseClass {
 public:
  CUndoFlagWordBitChange(CVTXpart_program* program, class CVTXcommand* command, const class CBitVector& flag, int previous);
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
