#include "core/program/UndoStack.h"

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"

void CUndoStack::Push(CUndoBaseClass* record) {
  if (!record) return;
  if (Disabled) {
    delete record;
    return;
  }
  if (ClearsRedo) ClearsRedo->Clear();
  m_records.push_front(record);
  while (m_records.size() > m_max) {
    delete m_records.back();
    m_records.pop_back();
  }
}

CUndoBaseClass* CUndoStack::Pop() {
  if (m_records.empty()) return nullptr;
  CUndoBaseClass* r = m_records.front();
  m_records.pop_front();
  return r;
}

void CUndoStack::Clear() {
  for (CUndoBaseClass* r : m_records) delete r;
  m_records.clear();
}

CUndoFlagWordBitChange::CUndoFlagWordBitChange(CVTXpart_program* program, CVTXcommand* command,
                                               const CBitVector& flag, int previous)
    : CUndoBaseClass(program), m_uid(command ? command->get_UID() : 0), m_flag(flag.FlagNumber()),
      m_previous(previous) {}

int CUndoFlagWordBitChange::Apply(int value) {
  CVTXcommand* c = search_UID(m_program, m_uid);
  if (!c || c->bit(HALFWAYUNDONECOMMAND)) return 0;
  c->sbit(CBitVector(m_flag), value);
  return 1;
}

int CUndoFlagWordBitChange::Undo() { return Apply(m_previous); }
int CUndoFlagWordBitChange::Redo() { return Apply(m_previous ? 0 : 1); }

int CUndoFlagWordBitChange::AffectsAlignment() {
  CVTXcommand* c = search_UID(m_program, m_uid);
  return c && c->type() >= 1 && c->type() <= 19 ? 1 : 0;
}

int CUndoFlagWordBitChange::ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) {
  if (m_uid != oldUID) return 0;
  m_uid = newUID;
  return 1;
}
