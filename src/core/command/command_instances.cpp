// Previous instances (copies kept when a command runs more than once), their
// duplication through the archive form, station copies for bundle alignments and the
// held machine-to-parts transform.
#include <cstdlib>
#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/helpers/FeatureIds.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/search_UID.h"
#include "core/program/VTXsearch_id.h"
#include "core/program/part_program.h"
#include "core/settings/Terminal.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

int CVTXcommand::m_bDeletingInstances = 0;

namespace {
// Whether the command stands after the start of the loop the execution runs now
// (walking back no further than that loop's end): its label keeps the loop's ids.
bool RunsInsideCurrentLoop(CVTXpart_program* p, CVTXcommand* command) {
  auto& h = HelperServices();
  CVTXcommand* loop = h.RunningLoop ? h.RunningLoop(p) : nullptr;
  if (!loop) return false;
  CVTXcommand* end = h.LoopEndReached ? h.LoopEndReached(p, loop) : nullptr;
  for (CVTXcommand* c = command->GetPrev(); c && c != end; c = c->GetPrev()) {
    if (c == loop) return true;
    for (CVTXcommand* i = loop->GetPrevInstance(); i && i != loop; i = i->GetPrevInstance())
      if (c == i) return true;
  }
  return false;
}
}  // namespace

int CVTXcommand::needs_to_be_duplicated() {
  if (bit(COMMAND_DUPLICATED_ELSEWHERE) || bit(EXECUTED_OUT_OF_ORDER) ||
      bit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED) || bit(SKIPPED_DURING_EXECUTION)) {
    sbit(COMMAND_DUPLICATED_ELSEWHERE, 0);
    return 0;
  }
  return 1;
}

// Makes a copy of the command through its archive form. Linked (detached 0): the copy
// becomes the newest previous instance and null is answered. Detached: the copy is
// answered and belongs to the caller. Archive and file exceptions reach the caller.
CVTXcommand* CVTXcommand::duplicate_object(int negate, int detached) {
  // The address is printed at its full width (pointers are 64-bit here).
  debug.Printf(L"duplicate_object=%p, typ=%d\n", static_cast<void*>(this), type());
  CMemFile file(1024);
  {
    CArchive out(&file, CArchive::store, 4096);
    sbit(IS_COPY_OF_COMMAND, 1);
    try {
      Serialize(out);
    } catch (...) {
      sbit(IS_COPY_OF_COMMAND, 0);
      out.Abort();
      throw;
    }
    sbit(IS_COPY_OF_COMMAND, 0);
    out.Close();
  }
  file.SeekToBegin();

  // The copy makes up neither an id nor a UID of its own while it is created.
  CVTXpart_program* p = m_owner;
  const int savedAutoUID = p ? p->AutoUID : 0;
  if (p) p->AutoUID = 0;
  CProgramIdScheme* ids = GetIdTables(p);
  const int savedAutoIds = ids ? ids->autoIds : 0;
  if (ids) ids->autoIds = 0;
  auto restoreSwitches = [&] {
    if (p) p->AutoUID = savedAutoUID;
    if (ids) ids->autoIds = savedAutoIds;
  };
  CVTXcommand* copy = CreateCommandByType(p, type(), nullptr);
  if (copy) {
    CVTXcommand* converted = copy->ConvertToNewFeature();
    if (converted && converted != copy) {
      const ULONGLONG uid = copy->m_uid;
      delete copy;
      copy = converted;
      copy->SetUID(uid);
    }
  }
  if (!copy) {
    restoreSwitches();
    return nullptr;
  }
  if (!detached) {
    copy->m_prev = m_prev;
    copy->m_next = m_next;
  }
  // The held machine-to-part transform travels with the copy while the program keeps it.
  if (p && p->MainProgram && (p->MainProgram->SetupOptions2 & 0x200)) {
    copy->m_hasOriginalTransform = m_hasOriginalTransform;
    if (m_originalMachineToParts) copy->m_originalMachineToParts = std::make_unique<CTransform>(*m_originalMachineToParts);
  }
  CString idText;
  if (!detached) {
    copy->m_measureCount = m_measureCount;
    idText = get_id(0, m_instanceRing ? 1 : 0);
    const int n = std::abs(copy->m_measureCount) + 1;
    m_measureCount = negate ? -n : n;
  }
  restoreSwitches();

  if (!detached && m_prev) {
    CVTXcommand* same = m_prev->GetArrayPointer(-1 - std::abs(copy->m_measureCount));
    if (same && same != m_prev && std::abs(same->m_measureCount) == std::abs(copy->m_measureCount)) {
      copy->m_prev = same;
      same->m_next = copy;
    }
  }

  try {
    CArchive in(&file, CArchive::load, 4096);
    copy->Serialize(in);
  } catch (...) {
    copy->m_prev = copy->m_next = nullptr;
    delete copy;
    throw;
  }
  copy->SetHasBeenExecuted(-1, 1);

  bool rename = false;
  if (!detached) {
    copy->SetDisplayID(idText);
    rename = !idText.IsEmpty() && !m_instanceRing;
    copy->m_prevInstance = m_prevInstance;
    if (m_prevInstance) m_prevInstance->m_instanceRing = copy;
    copy->SetHasBeenExecuted(-1, 1);
    copy->m_instanceRing = this;
    m_prevInstance = copy;
    if (!m_instanceRing) m_instanceRing = copy;
  }
  // Each search-ID proxy the command uses gets a copy of its own for the copy.
  if (p) {
    std::vector<CVTXsearch_id*> used;
    for (CVTXsearch_id* s = p->FirstSearchId; s; s = s->NextSearchId)
      if (use_pointer(s)) used.push_back(s);
    for (CVTXsearch_id* s : used) {
      auto* own = new CVTXsearch_id(p, CBitVector());
      own->CopyFrom(s);
      copy->replace_ptr(s, own, -1);
    }
  }
  if (rename) {
    copy->SetDisplayID(CString());
    copy->GetDisplayID(1);
  }

  // The copy refers to the instances of the same run of the commands it uses.
  if (!detached && p && !command_branches() && HasCmdPointers()) {
    for (CVTXcommand* c = p->FirstCommand; c; c = c->m_next) {
      if (c == this || !c->is_pointed_to()) continue;
      CVTXcommand* match = nullptr;
      for (CVTXcommand* i = c; i && !match; i = i->m_prevInstance)
        if (i->m_measureCount == copy->m_measureCount) match = i;
      if (!match) continue;
      for (CVTXcommand* i = c; i; i = i->m_prevInstance) {
        if (i == match) continue;
        copy->sbit(OBJECT_BEING_DUPLICATED, 1);
        copy->replace_ptr(i, match, -1);
        copy->sbit(OBJECT_BEING_DUPLICATED, 0);
      }
    }
  }

  // References by UID to this run's results now name the copy.
  if (!detached && p && p->MainProgram)
    for (ULONGLONG& uid : p->MainProgram->ExecutedCommandUids)
      if (uid == m_uid) uid = copy->m_uid;

  copy->CopyNeededInfoFromOriginal(this);

  if (!detached) {
    if (const DWORD element = get_id_element(0)) {
      copy->set_id_element(element);
      if (p) {
        p->SetElementCommand(static_cast<long>(element), copy);
        if (!RunsInsideCurrentLoop(p, this)) p->SetGraphicsElementText(static_cast<long>(element), copy->get_id(0, 1));
      }
      set_id_element(0);
    }
  }
  return detached ? copy : nullptr;
}

// Deletes the kept instances (newest first); count answers how many were deleted.
void CVTXcommand::delete_prev_instances(int& count, bool) {
  count = 0;
  CVTXcommand* i = m_prevInstance;
  m_prevInstance = nullptr;
  m_instanceRing = nullptr;
  m_measureCount = 0;
  if (!i) return;
  i->pre_delete_cleanup(m_prev, m_next);
  const int guard = m_bDeletingInstances;
  m_bDeletingInstances = 1;
  while (i) {
    CVTXcommand* older = i->m_prevInstance;
    // Instances are not in the list: keep their destructor off the live neighbours
    // (an instance may be linked after an instance of the command before it).
    if (i->m_prev && i->m_prev->m_next == i) i->m_prev->m_next = this;
    // The instance of the next command that was linked after this one is linked after
    // this live command instead, so that no instance is left pointing at a freed one.
    if (i->m_next && i->m_next->m_prev == i) i->m_next->m_prev = this;
    i->m_prev = i->m_next = nullptr;
    i->m_prevInstance = i->m_instanceRing = nullptr;
    delete i;
    ++count;
    i = older;
  }
  m_bDeletingInstances = guard;
}

void CVTXcommand::unlinkPrevInstancePtrs() {
  if (m_next)
    for (CVTXcommand* i = m_next->m_prevInstance; i; i = i->m_prevInstance)
      if (i->m_prev == this) i->m_prev = m_prev;
  if (m_prev)
    for (CVTXcommand* i = m_prev->m_prevInstance; i; i = i->m_prevInstance)
      if (i->m_next == this) i->m_next = m_next;
}

// Nothing in the program calls it; the earlier runs stay where they are. (Exchanging
// the objects' raw memory along the chain would break every object with members of
// its own.)
void CVTXcommand::restore_next_instance() {}

int CVTXcommand::GetMeasureCount(CountMethod method) {
  if (method == COUNT_OWN) return m_measureCount;
  CVTXcommand* start = this;
  if (start->m_measureCount != 0) {
    while (start->m_prevInstance && start->m_measureCount != 0) {
      start = start->m_prevInstance;
      if (start == this) break;
    }
  }
  if (!start->m_instanceRing || start->m_instanceRing == start) return 1;
  int n = 0;
  CVTXcommand* c = start;
  do {
    if (method == COUNT_EXECUTED || c->m_measureCount >= 0) ++n;
    c = c->m_instanceRing;
  } while (c && c != start);
  return n;
}

void CVTXcommand::AddToEndOfPreviousInstanceList(CVTXcommand* instance) {
  if (GetPRGSchema(m_owner) < 3076) ++m_measureCount;
  if (m_prevInstance) {
    m_prevInstance->AddToEndOfPreviousInstanceList(instance);
    return;
  }
  m_prevInstance = instance;
  if (!instance) return;
  instance->m_prevInstance = nullptr;
  instance->m_instanceRing = this;
  CVTXcommand* p = m_prev;
  if (!p && m_owner) p = m_owner->CurrentCommand;
  if (!p) return;
  if (p->m_prevInstance) {
    instance->m_prev = p->m_prevInstance;
    p->m_prevInstance->m_next = instance;
  } else {
    instance->m_prev = p;
  }
}

void CVTXcommand::handleDeprecatedCommand(CVTXcommand*& command) {
  if (command) command = command->handleDeprecatedCommand();
}

// ---------------------------------------------------------------- station copies

namespace {
CVTXcommand* SetUpStationCopy(CVTXcommand* copy, int station) {
  if (copy) {
    copy->SetStationIndex(station);
    copy->SetUsedInBundle(0);
  }
  return copy;
}
}  // namespace

int CVTXcommand::IsBundledFeature() { return GetUsedInBundle(); }

CVTXcommand* CVTXcommand::CreateStationCopyIfNeeded(int station) {
  if (GetStationIndex() == station) return nullptr;
  for (CVTXcommand* c = GetNextStationCopy(); c; c = c->GetNextStationCopy())
    if (c->GetStationIndex() == station) return nullptr;
  return SetUpStationCopy(SaveStationCopy(), station);
}

CVTXcommand* CVTXcommand::CreateActiveStationCopyIfNeeded() {
  if (!GetUsedInBundle()) return nullptr;
  const int station = m_owner ? m_owner->ActiveStationIndex : 0;
  for (CVTXcommand* c = GetNextStationCopy(); c; c = c->GetNextStationCopy())
    if (c->GetStationIndex() == station) return nullptr;
  return SetUpStationCopy(SaveStationCopy(), station);
}

CVTXcommand* CVTXcommand::ReplaceActiveStationCopy() {
  if (!GetUsedInBundle()) return nullptr;
  const int station = m_owner ? m_owner->ActiveStationIndex : 0;
  CVTXcommand* before = this;
  CVTXcommand* found = nullptr;
  for (CVTXcommand* c = GetNextStationCopy(); c && !found; c = c->GetNextStationCopy()) {
    if (c->GetStationIndex() == station) found = c;
    else before = c;
  }
  if (!found) return nullptr;
  before->UnlinkNextStationCopy();
  delete found;
  return SetUpStationCopy(SaveStationCopy(), station);
}

void CVTXcommand::DeleteCopyWithStationIndex(int station) {
  CVTXcommand* member = this;
  do {
    if (member->GetStationIndex() == station) member->SetUsedInBundle(1);
    CVTXcommand* before = member;
    CVTXcommand* c = member->GetNextStationCopy();
    while (c) {
      if (c->GetStationIndex() == station) {
        before->UnlinkNextStationCopy();
        delete c;
      } else {
        before = c;
      }
      c = before->GetNextStationCopy();
    }
    member = member == this ? m_instanceRing : member->m_instanceRing;
  } while (member && member != this);
}

// ---------------------------------------------------------------- held transform

void CVTXcommand::SetOriginalMachineToParts() {
  if (m_hasOriginalTransform) return;
  m_originalMachineToParts = std::make_unique<CTransform>();
  auto fn = CommandServices().CurrentAlignment;
  if (CVTXcommand* aln = fn && m_owner ? fn(m_owner) : nullptr) *m_originalMachineToParts = aln->get_alignment(0, 1);
  m_hasOriginalTransform = 1;
}

void CVTXcommand::ResetOriginalMachineToParts() {
  if (!m_hasOriginalTransform) return;
  m_hasOriginalTransform = 0;
  m_originalMachineToParts = std::make_unique<CTransform>();
}

CTransform& CVTXcommand::GetOriginalMachineToParts() {
  if (!m_originalMachineToParts) m_originalMachineToParts = std::make_unique<CTransform>();
  return *m_originalMachineToParts;
}

int CVTXcommand::HasOriginalMachineToParts() { return m_hasOriginalTransform; }
