#include "probes/UndoSetActive.h"

#include "core/command/CommandFlags.h"
#include "core/helpers/search_UID.h"
#include "core/program/UndoStack.h"
#include "core/program/part_program.h"
#include "probes/set_active_tip.h"

int CUndoSetActive::Record(CVTXpart_program* program, CVTXset_active_tip* command) {
  const CVTXset_active_tip::Snapshot* before = command ? command->GetSnapshot() : nullptr;
  if (!program || !command || !command->changes_tip() || program->UndoStack.Disabled || !before) return 0;
  if (before->tipId == command->tip_id && before->frame == command->tip_frame && before->angle == command->angle)
    return 0;
  return program->UndoStack.Push(new CUndoSetActive(program, command));
}

CUndoSetActive::CUndoSetActive(CVTXpart_program* program, CVTXset_active_tip* command) : CUndoBaseClass(program) {
  const CVTXset_active_tip::Snapshot* before = command->GetSnapshot();
  CommandUID = command->get_UID();
  NewTipId = command->tip_id;
  NewTransform = command->tip_frame;
  NewAngle = command->angle;
  if (!before) return;
  OldTipId = before->tipId;
  OldTransform = before->frame;
  OldAngle = before->angle;
}

int CUndoSetActive::Apply(const CString& tipId, const CTransform& frame, double angle) {
  CVTXcommand* c = search_UID(m_program, CommandUID);
  if (!c || c->bit(HALFWAYUNDONECOMMAND) || !c->changes_tip() || c->type() != 60) return 0;
  auto* command = static_cast<CVTXset_active_tip*>(c);
  ChangedField = 0;
  if (command->tip_id != tipId) {
    command->read_text(tipId, static_cast<D_TYPES::D_TYPE>(2), 0);
    ChangedField = 2;
  }
  if (command->tip_frame != frame) {
    for (int i = 0; i < 3; ++i)
      if (command->tip_frame.m_matrix[2][i] != frame.m_matrix[2][i]) ChangedField = 229 + i;
    command->tip_frame = frame;
  }
  if (command->angle != angle) {
    command->angle = angle;
    ChangedField = 38;
  }
  if (ChangedField) m_program->NoteChangedCommand(command);
  return 1;
}

int CUndoSetActive::ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) {
  if (CommandUID != oldUID) return 0;
  CommandUID = newUID;
  return 1;
}
