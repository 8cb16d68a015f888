#include "core/program/UndoCommandChange.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace {
// The last-removal memory: the command last removed and the neighbours noted with it,
// so that adjacent removals of one action are restored next to each other.
ULONGLONG g_removedUID = 0, g_removedPrev = 0, g_removedNext = 0;
}  // namespace

void CUndoCommandChange::ResetRemovalMemory() { g_removedUID = g_removedPrev = g_removedNext = 0; }

CUndoCommandChange::CUndoCommandChange(CVTXpart_program* program, CVTXcommand* command, int inserted,
                                       int clipboardForm)
    : CUndoBaseClass(program), Inserted(inserted), CommandUID(command ? command->get_UID() : 0),
      CommandType(command ? command->type() : 0), IsAlignmentCommand(CommandType >= 1 && CommandType <= 19),
      ClipboardForm(clipboardForm) {
  if (!command) return;
  IdText = command->get_id(0, 0);
  if (inserted) {
    PrevUID = command->GetPrev() ? command->GetPrev()->get_UID() : 0;
    NextUID = command->GetNext() ? command->GetNext()->get_UID() : 0;
    ResetRemovalMemory();
  } else {
    ApplyNeighbourRule(command);
    SaveCommand(command);
  }
}

CUndoCommandChange::~CUndoCommandChange() = default;

void CUndoCommandChange::ApplyNeighbourRule(CVTXcommand* c) {
  const ULONGLONG notedPrev = g_removedPrev, notedNext = g_removedNext;
  g_removedPrev = g_removedNext = 0;
  if (notedNext == CommandUID && g_removedUID != 0) {
    PrevUID = g_removedUID;
  } else if (c->GetPrev()) {
    PrevUID = c->GetPrev()->get_UID();
    g_removedPrev = PrevUID;
  }
  if (notedPrev == CommandUID && g_removedUID != 0) {
    NextUID = g_removedUID;
  } else if (c->GetNext()) {
    NextUID = c->GetNext()->get_UID();
    g_removedNext = NextUID;
  }
  g_removedUID = CommandUID;
}

void CUndoCommandChange::SaveCommand(CVTXcommand* c) {
  SavedCommand = std::make_unique<CMemFile>(1024);
  CArchive ar(SavedCommand.get(), CArchive::store, 4096);
  c->Serialize(ar);
  ar.Close();
}

int CUndoCommandChange::Remove() {
  CVTXcommand* c = search_UID(m_program, CommandUID);
  if (!c) return 0;
  IdText = c->get_id(0, 0);
  SaveCommand(c);
  PrevUID = NextUID = 0;
  ApplyNeighbourRule(c);
  return m_program->RemoveCommand(c);
}

int CUndoCommandChange::Restore() {
  CVTXpart_program* p = m_program;
  if (!HalfRestoredCommand) {
    ResetRemovalMemory();
    const int savedAuto = p->AutoUID;
    const ULONGLONG savedHighest = p->HighestUID;
    p->AutoUID = 1;
    p->HighestUID = CommandUID - 1;
    CVTXcommand* c = CreateCommandByType(p, CommandType, nullptr);
    p->AutoUID = savedAuto;
    p->HighestUID = savedHighest > CommandUID ? savedHighest : CommandUID;
    if (!c) return 0;
    if (!IdText.IsEmpty()) c->set_id(IdText);
    CVTXcommand* anchor = search_UID(p, PrevUID);
    if (!anchor) {
      CVTXcommand* next = search_UID(p, NextUID);
      if (next) anchor = next->GetPrev();
      else if (NextUID == 0) anchor = p->GetLastCommand();
      else {
        delete c;
        return 0;
      }
      if (next && !anchor) {
        // The command was the first of the program.
        c->InsertBefore(next, 0, 0);
        HalfRestoredCommand = c;
        c->sbit(HALFWAYUNDONECOMMAND, 1);
        return 0;
      }
    }
    if (anchor) {
      c->InsertAfter(anchor, 0, 0);
    } else {
      p->FirstCommand = c;
    }
    HalfRestoredCommand = c;
    c->sbit(HALFWAYUNDONECOMMAND, 1);
    return 0;
  }
  CVTXcommand* c = HalfRestoredCommand;
  HalfRestoredCommand = nullptr;
  if (!SavedCommand) {
    p->RemoveCommand(c);
    return 0;
  }
  SavedCommand->SeekToBegin();
  {
    CArchive ar(SavedCommand.get(), CArchive::load, 4096);
    c->Serialize(ar);
    ar.Close();
  }
  c->sbit(HALFWAYUNDONECOMMAND, 0);
  p->NoteChangedCommand(c);
  return 1;
}

int CUndoCommandChange::ReplaceUID(ULONGLONG oldUID, ULONGLONG newUID) {
  if (CommandUID != oldUID) return 0;
  CommandUID = newUID;
  return 1;
}
