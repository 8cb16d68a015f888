#include "core/program/UndoExpressionChange.h"

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

CUndoExpressionChange::CUndoExpressionChange(CVTXpart_program* program, CVTXcommand* command, int dtype, long index,
                                             const CString& oldExpression, const CString& newExpression,
                                             BYTE expressionKind)
    : CUndoBaseClass(program), CommandUID(command ? command->get_UID() : 0), DType(dtype), Index(index),
      OldExpression(oldExpression), NewExpression(newExpression), ExpressionKind(expressionKind) {}

// Without an expression table no expression can be put back: the record fails.
int CUndoExpressionChange::Apply(const CString& expression) {
  CVTXcommand* c = search_UID(m_program, CommandUID);
  if (!c || c->bit(HALFWAYUNDONECOMMAND)) return 0;
  const int index = static_cast<int>(Index);
  if (expression.IsEmpty()) {
    if (!ProgramServices().HasFieldExpression || !ProgramServices().HasFieldExpression(m_program, c, DType, index))
      return 0;
    if (ProgramServices().RemoveFieldExpression) ProgramServices().RemoveFieldExpression(m_program, c, DType, index);
    return 1;
  }
  if (!ProgramServices().ReadFieldExpression) return 0;
  const CString value =
      ProgramServices().ReadFieldExpression(m_program, c, DType, index, expression, ExpressionKind, 1);
  if (value != expression) return 1;
  // An expression whose value reads as its own text (a lone literal kept as one).
  if (ProgramServices().FieldExpressionKind && ProgramServices().FieldExpressionKind(m_program, c, DType, index) > 4)
    return 1;
  return 0;
}

int CUndoExpressionChange::AffectsAlignment() {
  CVTXcommand* c = search_UID(m_program, CommandUID);
  return c && c->type() >= 1 && c->type() <= 19 ? 1 : 0;
}

int CUndoExpressionChange::ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) {
  if (CommandUID != oldUID) return 0;
  CommandUID = newUID;
  return 1;
}
