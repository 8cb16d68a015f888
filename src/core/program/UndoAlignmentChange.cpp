#include "core/program/UndoAlignmentChange.h"

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

CUndoAlignmentChange::CUndoAlignmentChange(CVTXpart_program* program, CVTXcommand* alignment, CVTXcommand* following,
                                           const CTransform& oldA, const CTransform& oldB, const CTransform& newA,
                                           const CTransform& newB, int updateMode)
    : CUndoBaseClass(program), AlignmentUID(alignment ? alignment->get_UID() : 0),
      FollowingUID(following ? following->get_UID() : 0), OldTransformA(oldA), OldTransformB(oldB),
      NewTransformA(newA), NewTransformB(newB), UpdateMode(updateMode) {}

int CUndoAlignmentChange::Apply(bool redo) {
  CVTXcommand* alignment = search_UID(m_program, AlignmentUID);
  if (!alignment) return 0;
  CVTXcommand* following = search_UID(m_program, FollowingUID);
  for (CVTXcommand* c = alignment; c; c = c->GetNext()) {
    if (redo && c->type() == 19) break;
    if (c->bit(HALFWAYUNDONECOMMAND)) return 0;
  }
  if (!following) return 0;
  alignment->execute(1, 0);
  if (auto fn = ProgramServices().UpdateBelowChangedAlignment) {
    if (redo) fn(m_program, alignment, following, OldTransformA, OldTransformB, NewTransformA, NewTransformB, UpdateMode);
    else fn(m_program, alignment, following, NewTransformA, NewTransformB, OldTransformA, OldTransformB, UpdateMode);
  }
  return 1;
}
