#pragma once
// A stack of undo records of one program: "Undo", "Redo", or the temporary retry
// stacks of an undo step. The stack owns its records; the head is the top.
#include <deque>

#include "core/command/UndoBaseClass.h"
#include "core/program/UndoFlagWordBitChange.h"
#include "platform/afx/CString.h"

class CVTXcommand;

// Record type numbers (GetKind).
enum : int {
  UNDO_MARKER = 1,
  UNDO_DTYPE_CHANGE = 2,
  UNDO_COMMAND_CHANGE = 3,
  UNDO_SET_ACTIVE = 4,
  UNDO_FLAG_CHANGE = 5,
  UNDO_EXPRESSION_CHANGE = 6,
  UNDO_ALIGNMENT_CHANGE = 7,
  UNDO_SCAN_HITS = 8,
};

// When non-zero no stack accepts a record (the option "DisableSummaryModeAndUndo").
extern int global_disable_summary_mode_and_undo;

class CUndoStack {
 public:
  CUndoStack(CVTXpart_program* program, const wchar_t* name) : Name(name), Program(program) {}
  ~CUndoStack() { Clear(); }
  CUndoStack(const CUndoStack&) = delete;
  CUndoStack& operator=(const CUndoStack&) = delete;

  // Takes the record over: 1 when kept, 0 when deleted instead.
  int Push(CUndoBaseClass* record);
  // The top record, handed to the caller; an alignment change is held back behind
  // the records of alignment commands under it.
  CUndoBaseClass* Pop();
  void Clear();
  int GetTopType() const { return m_records.empty() ? 0 : m_records.front()->GetKind(); }
  // 1 when the stack holds a record other than a marker.
  int HasChanges() const;
  void ReplaceUIDs(CVTXcommand** oldCommands, CVTXcommand** newCommands, int count);
  size_t GetCount() const { return m_records.size(); }
  CUndoBaseClass* Top() const { return m_records.empty() ? nullptr : m_records.front(); }

  int Disabled = 0;
  int ClearsRedo = 0;
  int UndoInProgress = 0;
  int MergeAlignmentEdits = 0;
  // ---- suspend switch ----
  // While non-zero Push drops every record (the execution state is being rewritten).
  int Suspended = 0;
  // ---- end of suspend switch ----
  CString Name;
  int HoldingAlignmentChange = 0;
  CUndoBaseClass* HeldAlignmentChange = nullptr;  // owned while held
  CVTXpart_program* Program;

 private:
  CUndoBaseClass* OrderFieldChanges(CUndoBaseClass* record);
  std::deque<CUndoBaseClass*> m_records;  // newest first, owned
};

// The edit window's Undo (redo 0) and Redo (redo 1) of the newest user action.
void RunUndoStep(CVTXpart_program* program, int redo);
