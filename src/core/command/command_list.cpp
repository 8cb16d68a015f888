// List navigation, insertion, cutting and block queries of commands.
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/helpers/search_id.h"
#include "core/program/part_program.h"
#include "core/helpers/UpdateGlobalParameters.h"
#include "core/program/EditWindowServices.h"

CVTXcommand* CVTXcommand::GetHeadPosition() {
  CVTXcommand* c = this;
  while (c->m_prev) c = c->m_prev;
  return c;
}

CVTXcommand* CVTXcommand::GetTailPosition() {
  CVTXcommand* c = this;
  while (c->m_next) c = c->m_next;
  return c;
}

void CVTXcommand::MarkArmsForInsert(int arms) {
  if (!m_owner || !m_owner->MultiArmMode || !arms) return;
  SetExecuteOnArm(2, m_owner->CurrentLearnArm == 2 ? 1 : 0);
}

// Rebuilds the previous links of the chain that starts here; answers its last command.
CVTXcommand* CVTXcommand::ChainTail() {
  CVTXcommand* c = this;
  c->m_prev = nullptr;
  while (c->m_next) {
    c->m_next->m_prev = c;
    c = c->m_next;
  }
  return c;
}

void CVTXcommand::LinkChainAfter(CVTXcommand* after, CVTXcommand* tail, bool fixInstances) {
  CVTXcommand* oldNext = after->m_next;
  after->m_next = this;
  m_prev = after;
  tail->m_next = oldNext;
  if (oldNext) oldNext->m_prev = tail;
  if (fixInstances) {
    for (CVTXcommand* i = after->m_prevInstance; i; i = i->m_prevInstance) i->m_next = this;
    if (oldNext)
      for (CVTXcommand* i = oldNext->m_prevInstance; i; i = i->m_prevInstance) i->m_prev = tail;
  }
}

// 0: the insertion proceeds; 1: the guided-measurement bar took the command over;
// -1: the bar takes over every insertion but refused this command, which stays the
// caller's.
int CVTXcommand::OfferToGuidedBar() {
  CVTXpart_program* p = m_owner;
  if (!p || !CommandServices().guidedBar.Active || !CommandServices().guidedBar.Active(p) ||
      (CommandServices().guidedBar.DialogBusy && CommandServices().guidedBar.DialogBusy(p)))
    return 0;
  const int mode = CommandServices().guidedBar.Mode ? CommandServices().guidedBar.Mode(p) : 0;
  if (mode == 2 && CommandServices().guidedBar.Offer && CommandServices().guidedBar.Offer(p, this)) return 1;
  if (CommandServices().guidedBar.TakesAll && CommandServices().guidedBar.TakesAll(p))
    return CommandServices().guidedBar.Offer && CommandServices().guidedBar.Offer(p, this) ? 1 : -1;
  return 0;
}

// The edit window's cursor goes to the inserted place and the command's text is made.
void CVTXcommand::RegenerateInsertedText(CVTXcommand* neighbour, bool before) {
  CVTXpart_program* p = m_owner;
  if (!p || !p->FirstCommand) return;
  auto move = before ? CommandServices().editWindow.MoveCursorBefore : CommandServices().editWindow.MoveCursorAfter;
  const int moved = move ? move(p, neighbour) : 0;
  if (!moved) return;
  CallCreateText(CommandServices().editWindow.ViewOption && CommandServices().editWindow.ViewOption(p) ? 1 : 4);
  RefreshCommandText(p, nullptr);
  if (moved == 99 && CommandServices().editWindow.ClearBlockEndCommand)
    CommandServices().editWindow.ClearBlockEndCommand(p);
}

void CVTXcommand::InsertBefore(CVTXcommand* before, int text, int arms) {
  if (OfferToGuidedBar() != 0) return;
  if (!before) return;
  MarkArmsForInsert(arms);
  m_next = before;
  m_prev = before->m_prev;
  before->m_prev = this;
  if (m_prev) m_prev->m_next = this;
  for (CVTXcommand* i = before->m_prevInstance; i; i = i->m_prevInstance) i->m_prev = this;
  if (m_owner) {
    if (m_owner->FirstCommand == before) m_owner->SetFirstCommand(this);
    if (text) RegenerateInsertedText(before, true);
    if (m_owner->InsertionMode && m_owner->InsertRangeFirst == before) m_owner->InsertRangeFirst = this;
    m_owner->ModifiedFlag = m_owner->CommandsChanged = 1;
  }
}

void CVTXcommand::InsertAfter(CVTXcommand* after, int text, int arms) {
  if (OfferToGuidedBar() != 0) return;
  if (!after) return;
  CVTXcommand* tail = ChainTail();
  for (CVTXcommand* c = this; c; c = c->m_next) c->MarkArmsForInsert(arms);
  LinkChainAfter(after, tail, true);
  if (text) RegenerateInsertedText(after, false);
  if (m_owner) m_owner->ModifiedFlag = m_owner->CommandsChanged = 1;
}

int CVTXcommand::InsertAtEnd(int text, int arms, int) {
  CVTXpart_program* p = m_owner;
  if (!p) return 1;
  if (const int bar = OfferToGuidedBar()) return bar > 0 ? 0 : 1;
  CVTXcommand* tail = ChainTail();
  if (p->MultiArmMode && arms && (p->ExecuteMode == 0 || (p->ExecuteMode & 0x800)) && !p->UndoStack.UndoInProgress)
    for (CVTXcommand* c = this; c; c = c->m_next) c->SetExecuteOnArm(p->GetCurrentArmNumber(), 1);

  // Auto-delete commands at the insertion point give way to the new command.
  CVTXcommand* cur = p->CurrentCommand;
  if (cur && cur->bit(AUTODELETE)) {
    while (cur->m_next && cur->m_next->bit(AUTODELETE)) cur = cur->m_next;
    CVTXcommand* after = cur->m_next;
    while (cur && cur->bit(AUTODELETE)) {
      CVTXcommand* prev = cur->m_prev;
      p->RemoveCommand(cur);
      cur = prev;
    }
    if (cur) cur->m_next = after;
    if (after) after->m_prev = cur;
    p->SetCurrentCommand(cur);
  }

  if (!cur) {
    if (p->FirstCommand) {
      tail->m_next = p->FirstCommand;
      p->FirstCommand->m_prev = tail;
    }
    p->SetFirstCommand(this);
  } else if (p->InsertionMode && p->ExecuteMode) {
    if (!p->InsertRangeFirst && cur->m_prev) cur = cur->m_prev;
    LinkChainAfter(cur, tail, false);
    if (!p->InsertRangeFirst) p->InsertRangeFirst = this;
    p->InsertRangeLast = tail;
  } else if (type() != 0 && !p->UndoStack.UndoInProgress && !CanInsertAt(cur)) {
    // A refused place: the chain is linked elsewhere or not at all. A chain that is
    // not linked stays the caller's (answer 1), so that it is never orphaned.
    if (!PlaceAfterRefusal(cur, tail)) return 1;
  } else {
    LinkChainAfter(cur, tail, true);
    UpdateLearnState();
  }
  p->SetCurrentCommand(tail);
  if (text) RegenerateChainText(tail);
  p->ModifiedFlag = p->CommandsChanged = 1;
  return 0;
}

void CVTXcommand::RegenerateChainText(CVTXcommand* tail) {
  CVTXpart_program* p = m_owner;
  const int moved = CommandServices().editWindow.MoveCursorToCommand
                        ? CommandServices().editWindow.MoveCursorToCommand(p, m_prev)
                        : 0;
  const int mode = CommandServices().editWindow.ViewOption && CommandServices().editWindow.ViewOption(p) ? 1 : 4;
  bool alignment = false;
  for (CVTXcommand* c = this; c; c = c->m_next) {
    alignment = alignment || c->type() == 1;
    if (c != tail) c->CallCreateText(mode);
    if (c == tail) break;
  }
  RefreshCommandText(p, tail);
  if (moved == 99 && CommandServices().editWindow.ClearBlockEndCommand)
    CommandServices().editWindow.ClearBlockEndCommand(p);
  if (alignment && CommandServices().editWindow.LoadAlignments) CommandServices().editWindow.LoadAlignments(p);
}

int CVTXcommand::CanInsertAt(CVTXcommand* place) {
  auto fn = CommandServices().CanInsertHere;
  return fn ? fn(place, this) : 1;
}

void CVTXcommand::UpdateLearnState() {
  CVTXpart_program* p = m_owner;
  if (!p || p->ExecuteMode) return;
  update_global_parameters(p, p->CurrentCommand, 0, 1);
}

// Answers 1 when the chain has been linked (the last command of the chain is then the
// place's successor), 0 when the insertion is refused or cancelled.
int CVTXcommand::PlaceAfterRefusal(CVTXcommand* cur, CVTXcommand* tail) {
  CVTXpart_program* p = m_owner;
  const bool automated = CommandServices().AutomationActive && CommandServices().AutomationActive();
  const bool autoPosition =
      automated && CommandServices().AutomationAutoPosition && CommandServices().AutomationAutoPosition();
  if ((automated && !autoPosition) || p->ExecuteMode) return 0;
  if (!automated) {
    const int answer =
        CommandServices().MessageBox ? CommandServices().MessageBox(p, 637, nullptr, 3) : 0;  // yes, no, cancel
    constexpr int kYes = 6, kNo = 7;
    if (answer != kYes && answer != kNo) return 0;  // cancel, a suppressed box or any other answer
    if (answer == kNo) {
      CVTXcommand* last = p->GetLastCommand();
      if (last && CanInsertAt(last)) {
        LinkChainAfter(last, tail, true);
        return 1;
      }
    }
  }
  for (CVTXcommand* c = cur->m_next; c; c = c->m_next) {
    p->SetCurrentCommand(c);
    UpdateLearnState();
    if (CanInsertAt(c)) {
      LinkChainAfter(c, tail, true);
      return 1;
    }
  }
  p->SetCurrentCommand(cur);
  if (CommandServices().MessageBox) CommandServices().MessageBox(p, 638, nullptr, 0);
  return 0;
}

void CVTXcommand::Remove() {
  if (!m_owner) return;
  m_owner->ModifiedFlag = m_owner->CommandsChanged = 1;
  m_owner->RemoveCommand(this);
}

void CVTXcommand::Remove_Recursively() {
  if (!m_owner) return;
  m_owner->ModifiedFlag = m_owner->CommandsChanged = 1;
  m_owner->RemoveCommandRecursively(this);
}

// The program's own pointers (head, current, execution) are moved off the cut run,
// so that nothing keeps pointing into a run that is no longer in the list.
void CVTXcommand::Cut(CVTXcommand* last) {
  CVTXcommand* end = last ? last : this;
  CVTXcommand* before = m_prev;
  CVTXcommand* after = end->m_next;
  if (m_owner) {
    CVTXpart_program* p = m_owner;
    for (CVTXcommand* c = this; c; c = c->m_next) {
      if (p->FirstCommand == c) p->SetFirstCommand(after);
      if (p->CurrentCommand == c) p->SetCurrentCommand(before);
      if (p->ExecutingCommand == c) p->ExecutingCommand = after;
      if (p->NextCommandToExecute == c) p->NextCommandToExecute = after;
      if (p->EndCommand == c) p->EndCommand = after;
      if (c == end) break;
    }
    p->ModifiedFlag = p->CommandsChanged = 1;
  }
  if (before) before->m_next = after;
  if (after) after->m_prev = before;
  m_prev = nullptr;
  end->m_next = nullptr;
}

CVTXcommand* CVTXcommand::getEndBlockCommand(CVTXcommand* start) {
  if (!start || !start->is_start_block()) return nullptr;
  int depth = 0;
  for (CVTXcommand* c = start; c; c = c->m_next) {
    if (c->is_start_block())
      ++depth;
    else if (c->is_end_block())
      --depth;
    if (depth == 0) return c;
  }
  return nullptr;
}

CVTXcommand* CVTXcommand::getStartBlockCommand(CVTXcommand* end) {
  if (!end || !end->is_end_block() || end->is_start_block()) return nullptr;
  int depth = 0;
  for (CVTXcommand* c = end; c; c = c->m_prev) {
    if (c->is_start_block())
      --depth;
    else if (c->is_end_block())
      ++depth;
    if (depth == 0) return c;
  }
  return nullptr;
}

int CVTXcommand::getBlockCommands(CVTXcommand*& start, CVTXcommand*& end) {
  if (is_start_block()) {
    start = this;
    end = getEndBlockCommand(this);
    if (!end) end = this;
    return 1;
  }
  if (is_end_block()) {
    end = this;
    start = getStartBlockCommand(this);
    if (!start) start = this;
    return 1;
  }
  start = end = this;
  int depth = 0;
  for (CVTXcommand* c = m_prev; c; c = c->m_prev) {
    if (c->is_start_block()) ++depth;
    else if (c->is_end_block()) --depth;
    if (depth > 0) { start = c; break; }
  }
  depth = 0;
  for (CVTXcommand* c = m_next; c; c = c->m_next) {
    if (c->is_start_block()) --depth;
    else if (c->is_end_block()) ++depth;
    if (depth > 0) { end = c; break; }
  }
  return 1;
}

int CVTXcommand::betweenCommands(CVTXcommand* first, CVTXcommand* second) {
  if (!first) return 0;
  if (this == first || this == second) return 1;
  bool seenThis = false;
  for (CVTXcommand* c = first->m_next; c; c = c->m_next) {
    if (c == this) seenThis = true;
    if (c == second) return seenThis ? 1 : 0;
  }
  return 0;
}

// The command named by the id, searched upwards from the command before this one.
CVTXcommand* CVTXcommand::is_id_above(CString id) {
  CVTXpart_program* p = m_owner;
  if (!p) return nullptr;
  CVTXcommand* remembered = p->CurrentCommand;
  if (m_prev) p->SetCurrentCommand(m_prev);
  CVTXcommand* found = search_id(p, id.GetString(), 0, 0, nullptr, 1, 0);
  p->SetCurrentCommand(remembered);
  return found;
}
