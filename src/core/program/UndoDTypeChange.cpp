#include "core/program/UndoDTypeChange.h"

#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"

CUndoDTypeChange::CUndoDTypeChange(CVTXpart_program* program, CVTXcommand* command, int dtype, long index,
                                   const CString& oldText, const CString& newText)
    : CUndoBaseClass(program), CommandUID(command ? command->get_UID() : 0), DType(dtype), Index(index),
      OldText(oldText), NewText(newText) {
  // A renamed feature: the commands that name it by its old ID follow the new one.
  if (dtype == 2 && command && oldText.CompareNoCase(newText) != 0)
    for (CVTXcommand* c = program ? program->FirstCommand : nullptr; c; c = c->GetNext())
      if (c->ReplaceExpressionId(oldText, newText)) program->PendingTextUpdates.insert(c->get_UID());
}

CString CUndoDTypeChange::CurrentText(CVTXcommand* c) const {
  CString text;
  int number = 0;
  std::unique_ptr<D_TYPES::D_TYPE2> value(c->get_data(static_cast<D_TYPES::D_TYPE>(DType), Index, text, number));
  if (value) value->GetText(text);
  return text;
}

namespace {
CString Trimmed(CString s) { return s.Trim(); }
}  // namespace

int CUndoDTypeChange::Undo() {
  CVTXcommand* c = search_UID(m_program, CommandUID);
  if (!c || c->bit(HALFWAYUNDONECOMMAND)) return 0;
  const CString now = Trimmed(CurrentText(c));
  if (now.CompareNoCase(Trimmed(OldText)) != 0) {
    if (now.CompareNoCase(Trimmed(NewText)) != 0) return 0;
    c->read_text(OldText, static_cast<D_TYPES::D_TYPE>(DType), Index);
    if (Trimmed(CurrentText(c)).CompareNoCase(OldText) != 0) return 0;
  }
  m_program->NoteChangedCommand(c);
  return 1;
}

int CUndoDTypeChange::Redo() {
  CVTXcommand* c = search_UID(m_program, CommandUID);
  if (!c || c->bit(HALFWAYUNDONECOMMAND)) return 0;
  const CString now = Trimmed(CurrentText(c));
  if (now.CompareNoCase(Trimmed(NewText)) != 0) {
    if (now != Trimmed(OldText)) return 0;
    c->read_text(NewText, static_cast<D_TYPES::D_TYPE>(DType), Index);
    if (Trimmed(CurrentText(c)) != NewText) return 0;
  }
  m_program->NoteChangedCommand(c);
  return 1;
}

int CUndoDTypeChange::AffectsAlignment() {
  CVTXcommand* c = search_UID(m_program, CommandUID);
  return c && c->type() >= 1 && c->type() <= 19 ? 1 : 0;
}

int CUndoDTypeChange::ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) {
  if (CommandUID != oldUID) return 0;
  CommandUID = newUID;
  return 1;
}
