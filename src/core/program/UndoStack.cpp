#include "core/program/UndoStack.h"

#include "core/command/command.h"
#include "core/program/UndoDTypeChange.h"
#include "core/program/UndoMarker.h"
#include "core/program/part_program.h"

int global_disable_summary_mode_and_undo = 0;

int CUndoStack::Push(CUndoBaseClass* record) {
  if (!record) return 0;
  if (Disabled || Suspended || global_disable_summary_mode_and_undo) {
    delete record;
    return 0;
  }
  const bool marker = record->GetKind() == UNDO_MARKER;
  CVTXcommand* cur = Program ? Program->CurrentCommand : nullptr;
  if (marker && MergeAlignmentEdits && cur && (cur->is_alignment() || cur->can_insert_in_aln())) {
    delete record;
    return 0;
  }
  m_records.push_front(record);
  if (ClearsRedo && !marker && Program && &Program->RedoStack != this) Program->RedoStack.Clear();
  return 1;
}

CUndoBaseClass* CUndoStack::Pop() {
  if (Disabled || m_records.empty()) return nullptr;
  CUndoBaseClass* r = m_records.front();
  m_records.pop_front();
  if (!HoldingAlignmentChange && r->GetKind() == UNDO_ALIGNMENT_CHANGE && Name != L"Retry Redo" &&
      Name != L"Retry Undo") {
    HoldingAlignmentChange = 1;
    HeldAlignmentChange = r;
    r = nullptr;
    if (!m_records.empty()) {
      r = m_records.front();
      m_records.pop_front();
    }
  }
  if (HoldingAlignmentChange) {
    if (!(r && r->AffectsAlignment())) {
      if (r) m_records.push_front(r);
      r = HeldAlignmentChange;
      HoldingAlignmentChange = 0;
      HeldAlignmentChange = nullptr;
    }
  }
  return OrderFieldChanges(r);
}

// Of the field changes of one list field in one action, an added entry is undone
// highest index first and a removed one lowest first; redo reverses the order.
CUndoBaseClass* CUndoStack::OrderFieldChanges(CUndoBaseClass* record) {
  if (!record || record->GetKind() != UNDO_DTYPE_CHANGE) return record;
  const bool undo = Name == L"Undo";
  if (!undo && Name != L"Redo") return record;
  auto* result = static_cast<CUndoDTypeChange*>(record);
  const bool removed = result->NewText.IsEmpty() && !result->OldText.IsEmpty();
  const bool added = result->OldText.IsEmpty() && !result->NewText.IsEmpty();
  if (!removed && !added) return record;
  const bool lowestFirst = removed == undo;
  for (auto& slot : m_records) {
    if (slot->GetKind() == UNDO_MARKER) break;
    if (slot->GetKind() != UNDO_DTYPE_CHANGE) continue;
    auto* other = static_cast<CUndoDTypeChange*>(slot);
    if (other->CommandUID != result->CommandUID || other->DType != result->DType) continue;
    const bool earlier = lowestFirst ? other->Index < result->Index : other->Index > result->Index;
    if (!earlier) continue;
    slot = result;
    result = other;
  }
  return result;
}

void CUndoStack::Clear() {
  for (CUndoBaseClass* r : m_records) delete r;
  m_records.clear();
  delete HeldAlignmentChange;
  HeldAlignmentChange = nullptr;
  HoldingAlignmentChange = 0;
}

int CUndoStack::HasChanges() const {
  for (CUndoBaseClass* r : m_records)
    if (r->GetKind() != 0 && r->GetKind() != UNDO_MARKER) return 1;
  return 0;
}

void CUndoStack::ReplaceUIDs(CVTXcommand** oldCommands, CVTXcommand** newCommands, int count) {
  for (int i = 0; i < count; ++i) {
    if (!oldCommands[i] || !newCommands[i]) continue;
    const ULONGLONG from = oldCommands[i]->get_UID(), to = newCommands[i]->get_UID();
    for (CUndoBaseClass* r : m_records) r->ReplaceUID(from, to);
  }
}
