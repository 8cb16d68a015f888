#include "core/command/command.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandResource.h"
#include "core/command/CommandServices.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"

namespace {
// Process-wide state of UID drawing and of the two-call renumbering of copies.
int g_uidDrawingDepth = 0;
ULONGLONG g_pendingOldUID = 0;
ULONGLONG g_pendingNewUID = 0;
}  // namespace

int CVTXcommand::m_bChangingArmMarkings = 0;

// ---------------------------------------------------------------- construction

void CVTXcommand::InitFields(CVTXpart_program* owner) { m_owner = owner; }

void CVTXcommand::FinishConstruction() {
  if (m_owner && m_owner->AutoUID) {
    ++m_owner->HighestUID;
    AssignUID(m_owner->HighestUID);
  }
  m_arms.owner = this;
}

CVTXcommand::CVTXcommand(CVTXpart_program* owner) {
  InitFields(owner);
  m_flags = CBitVector(1);  // MARKED
  FinishConstruction();
  m_flags.Set(BUNDLE_BEEN_EXECUTED, 1);
  m_flags.Set(SUBROUTINE_OWNED, 0);
  m_resource = new (std::nothrow) CCommandResource();
}

CVTXcommand::CVTXcommand(CVTXpart_program* owner, CBitVector flags) {
  InitFields(owner);
  if (owner && flags.Intersects(MARKED) && (owner->MarkMode & 0x40000000u))
    m_markWord = owner->MarkMode & ~0x40000000u;
  m_flags = flags;
  m_flags.Set(MARKED, 1);
  m_sequence = 0;
  m_flags.Set(BUNDLE_BEEN_EXECUTED, 1);
  FinishConstruction();
  m_resource = new (std::nothrow) CCommandResource();
}

// Detaches the command from every structure of its program that may point at it, then
// unlinks it from the list, so that the list and the program stay consistent.
CVTXcommand::~CVTXcommand() {
  if (m_owner) DetachFromOwner();
  FreeCmdPointers();
  m_refUIDs.reset();
  if (m_next && m_next->m_prev == this) m_next->m_prev = m_prev;
  if (m_prev && m_prev->m_next == this) m_prev->m_next = m_next;
  delete m_resource;
  m_resource = nullptr;
}

void CVTXcommand::DetachFromOwner() {
  CVTXpart_program* p = m_owner;
  if (auto fn = CommandServices().OnCommandDeleted) fn(p, this);
  for (auto fn : {CommandServices().commandDeleted.EditWindow, CommandServices().commandDeleted.GuidedBar,
                  CommandServices().commandDeleted.GraphicsView, CommandServices().commandDeleted.Dialogs})
    if (fn) fn(p, this);
  if (auto fn = CommandServices().RemoveCommandFieldExpressions) fn(p, this);
  if (p->DialogCommand == this) p->DialogCommand = nullptr;
  if (p->RecalcCommand == this) p->RecalcCommand = nullptr;
  if (p->PendingCommand == this) p->PendingCommand = nullptr;
  if (p->InsertRangeFirst == this) p->InsertRangeFirst = nullptr;
  if (p->InsertRangeLast == this) p->InsertRangeLast = nullptr;
  // The running execute list moves on to the next command.
  if (p->ExecutingCommand == this) p->ExecutingCommand = p->ExecuteMode ? m_next : nullptr;
  if (p->NextCommandToExecute == this) p->NextCommandToExecute = p->ExecuteMode ? m_next : nullptr;
  if (p->EndCommand == this) p->EndCommand = m_next;

  int count = 0;
  delete_prev_instances(count, false);

  if (!p->Closing) {
    const ULONGLONG uid = m_uid;
    p->DeferredCommands.erase(uid);
    WithdrawUID();
    p->PendingTextUpdates.erase(uid);
    p->TextIndex.RemoveEntriesOf(this);
    if (m_automationId != 0) p->AutomationIdIndex.MoveCommand(this, m_automationId, 0);
  }
  if (p->PassSet && m_uid) p->PassSet->Remove(m_uid, this);
  for (int arm = 1; arm <= 4; ++arm)
    if (p->GetArmCommand(arm) == this) p->SetArmCommand(arm, nullptr);
  if (p->FirstCommand == this) p->SetFirstCommand(m_next);
  if (p->CurrentCommand == this) p->SetCurrentCommand(m_prev ? m_prev : m_next);
  // Also while closing: the next command's instances must not keep pointing here.
  unlinkPrevInstancePtrs();
}

int* CMultiArmState::Array(int which) {
  if (!initialised && owner) {
    initialised = 1;
    owner->InitializeMultipleArmFlags();
  }
  switch (which) {
    case 0: return execute_on_arm;
    case 1: return has_been_executed;
    case 2: return has_been_executed_once;
    case 3: return step_execute;
    default: return waiting;
  }
}

// ---------------------------------------------------------------- identity

// Gives the command UID n (or the next free counter value when n is taken) and
// registers it in the owner's UID index. Answers 0 when nothing changed.
int CVTXcommand::AssignUID(ULONGLONG n) {
  if (n == m_uid || n == 0) return 0;
  if (!m_owner) {
    m_uid = n;
    return 1;
  }
  CVTXpart_program* p = m_owner;
  if (m_uidRegistered) p->UIDIndex.Remove(m_uid, this);
  while (p->UIDIndex.Find(n)) {
    ++p->HighestUID;
    n = p->HighestUID;
  }
  if (p->HighestUID < n) p->HighestUID = n;
  m_uid = n;
  m_uidRegistered = 1;
  p->UIDIndex.Insert(n, this);
  return 1;
}

ULONGLONG CVTXcommand::get_UID() {
  if (m_uid != 0) return m_uid;
  if (m_uidTemporary) return m_uid;
  if (g_uidDrawingDepth++ <= 0 && m_owner) {
    ++m_owner->HighestUID;
    AssignUID(m_owner->HighestUID);
  }
  --g_uidDrawingDepth;
  return m_uid;
}

void CVTXcommand::SetUID(ULONGLONG uid) { AssignUID(uid); }

void CVTXcommand::SetHeaderUID(ULONGLONG uid) {
  if (m_owner && m_owner->HighestUID == 0) m_owner->HighestUID = 1;
  AssignUID(uid);
}

int CVTXcommand::SetTemporaryUID(ULONGLONG uid) {
  if (uid == m_uid) return 0;
  m_uid = uid;
  m_uidRegistered = 1;
  m_uidTemporary = 1;
  return 1;
}

int CVTXcommand::ClearTemporaryUID() {
  m_uidTemporary = 0;
  return 1;
}

void CVTXcommand::WithdrawUID() {
  if (m_uidTemporary || m_uid == 0) return;
  if (m_owner && m_owner->UIDIndex.Find(m_uid) == this) {
    m_owner->UIDIndex.Remove(m_uid, this);
    return;
  }
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram) {
    if (p->UIDIndex.Find(m_uid) == this) {
      p->UIDIndex.Remove(m_uid, this);
      return;
    }
  }
  if (m_owner) m_owner->UIDIndex.Remove(m_uid, this);  // a duplicate key may hide it
}

void CVTXcommand::MakeUIDUniqueToPartProgram(CVTXpart_program* target) {
  if (g_pendingNewUID == 0) {
    if (!target || !search_UID(target, get_UID())) return;
    g_pendingOldUID = get_UID();
    while (search_UID(target, m_uid)) {
      ++target->HighestUID;
      AssignUID(target->HighestUID);
    }
    g_pendingNewUID = m_uid;
    return;
  }
  if (!search_UID(m_owner, g_pendingOldUID)) AssignUID(g_pendingOldUID);
  g_pendingOldUID = g_pendingNewUID = 0;
}

int CVTXcommand::AllocUIDs() {
  if (m_refCount <= 0) return 0;
  m_refUIDs.reset(new (std::nothrow) ULONGLONG[m_refCount]());
  return m_refUIDs ? 1 : 0;
}

int CVTXcommand::LoadCmdPointers() {
  if (!m_refCommands && m_refCount > 0) m_refCommands.reset(new (std::nothrow) CVTXcommand*[m_refCount]());
  if (!m_refUIDs) return 999;
  for (int i = 0; i < m_refCount; ++i) {
    m_refCommands[i] = search_UID(m_owner, m_refUIDs[i]);
    if (!m_refCommands[i]) return i;
  }
  return -1;
}

void CVTXcommand::FreeCmdPointers() { m_refCommands.reset(); }

void CVTXcommand::SetAutomationDefinedUniqueID(UINT id) {
  if (m_owner) m_owner->AutomationIdIndex.MoveCommand(this, m_automationId, id);
  m_automationId = id;
}

ULONGLONG CVTXcommand::GetAncestorUID() {
  if (m_prevInstance == m_instanceRing) return get_UID();
  CVTXcommand* oldest = this;
  while (oldest->m_prevInstance) oldest = oldest->m_prevInstance;
  CVTXcommand* c = oldest;
  while (c->m_instanceRing && c->m_instanceRing != oldest) c = c->m_instanceRing;
  return c->get_UID();
}

int CVTXcommand::IncrementSequenceNumber() {
  if (m_owner && static_cast<UINT>(m_sequence) < m_owner->HighestSequenceNumber) {
    ++m_owner->HighestSequenceNumber;
    m_sequence = static_cast<int>(m_owner->HighestSequenceNumber);
  }
  return m_sequence;
}
