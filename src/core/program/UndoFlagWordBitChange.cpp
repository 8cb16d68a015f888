#include "core/program/UndoFlagWordBitChange.h"

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"

CUndoFlagWordBitChange::CUndoFlagWordBitChange(CVTXpart_program* program, CVTXcommand* command,
                                               const CBitVector& flag, int previous)
    : CUndoBaseClass(program), m_uid(command ? command->get_UID() : 0), m_flag(flag.FlagNumber()),
      m_previous(previous) {}

int CUndoFlagWordBitChange::Apply(int value) {
  CVTXcommand* c = search_UID(m_program, m_uid);
  if (!c || c->bit(HALFWAYUNDONECOMMAND)) return 0;
  c->sbit(CBitVector(m_flag), value);
  m_program->NoteChangedCommand(c);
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
