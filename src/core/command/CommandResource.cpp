#include "core/command/CommandResource.h"

#include "core/command/CommandServices.h"
#include "core/command/command.h"

namespace {
bool IsMove(int t) { return t >= 150 && t <= 162; }
bool GivesPosition(CVTXcommand* c) {
  return c->is_hit() || (c->generates_motion() && !c->is_start_block() && !c->is_end_block());
}
CVTXcommand* FindBack(CVTXcommand* from, int type) {
  for (CVTXcommand* c = from; c; c = c->GetPrev())
    if (c->type() == type) return c;
  return nullptr;
}
bool Contains(CCommandPtrList& list, CVTXcommand* c) { return list.Find(c) != nullptr; }
}  // namespace

int CCommandResource::AddPredecessor(CVTXcommand* c) {
  return m_owner ? m_owner->addPredecessor(c, m_predecessors) : 0;
}

CVTXcommand* CCommandResource::WorkingPositionFrom(CVTXcommand* from) {
  auto fn = CommandServices().CurrentAlignment;
  CVTXcommand* aln = fn && m_owner && m_owner->GetOwner() ? fn(m_owner->GetOwner()) : nullptr;
  for (CVTXcommand* c = from; c; c = c->GetPrev()) {
    if (!GivesPosition(c)) continue;
    c->gp(0, 2, 13, aln, m_position, 0);
    return c;
  }
  return nullptr;
}

void CCommandResource::Build(CVTXcommand* owner) {
  if (!owner) return;
  m_owner = owner;
  WorkingPositionFrom(owner);
  m_positionAtBuild = m_position;

  CVTXcommand* start = owner;
  CVTXcommand* end = owner;
  owner->getBlockCommands(start, end);
  m_blockStart = start, m_blockEnd = end;
  AddPredecessor(start);
  if (end && end != owner && end->getCommandResource()) end->getCommandResource()->AddPredecessor(owner);

  m_prevMove = m_nextMove = nullptr;
  if (IsMove(owner->type())) {
    if (CVTXcommand* prev = owner->GetPrev()) {
      m_prevMove = prev;
      AddPredecessor(prev);
      if (prev->getCommandResource()) prev->getCommandResource()->m_nextMove = owner;
    }
    if (CVTXcommand* next = owner->GetNext()) {
      m_nextMove = next;
      if (CCommandResource* r = next->getCommandResource()) {
        r->AddPredecessor(owner);
        r->m_prevMove = owner;
      }
    }
  }

  CVTXcommand* found[1] = {};
  const DWORD masks[3] = {0x1, 0x800, 0x1000000};
  CVTXcommand** fields[3] = {&m_alignment, &m_tipChange, &m_probeLoad};
  for (int i = 0; i < 3; ++i) {
    owner->search_up(masks[i], nullptr, found, 0, nullptr, nullptr, 0);
    *fields[i] = found[0];
    AddPredecessor(found[0]);
  }

  m_probeChanger = FindBack(owner, 262);
  m_loadFixture = FindBack(m_probeChanger ? m_probeChanger->GetPrev() : owner, 172);
  m_loadMachine = FindBack(m_loadFixture ? m_loadFixture->GetPrev() : owner, 171);
  AddPredecessor(m_probeChanger);
  AddPredecessor(m_loadFixture);
  AddPredecessor(m_loadMachine);
  owner->predecessors(m_predecessors);
}

int CCommandResource::CompareResources(const CCommandResource* o) const {
  if (!o) return 0;
  int bits = 0;
  if (m_blockStart != o->m_blockStart || m_blockEnd != o->m_blockEnd) bits |= 1;
  if (m_alignment != o->m_alignment) bits |= 8;
  if (m_tipChange != o->m_tipChange) bits |= 16;
  if (m_probeLoad != o->m_probeLoad) bits |= 32;
  if (m_probeChanger != o->m_probeChanger) bits |= 64;
  if (m_loadFixture != o->m_loadFixture) bits |= 128;
  if (m_loadMachine != o->m_loadMachine) bits |= 256;
  return bits;
}

double CCommandResource::MotionDistance(const CCommandResource* o) const {
  if (!o || !m_owner || !o->m_owner || !m_owner->generates_motion() || !o->m_owner->generates_motion()) return 0.0;
  return (m_position - o->m_position).Length();
}

CVTXcommand* CCommandResource::FindWorkingPosition(CCommandPtrList& order) {
  if (!m_owner || order.IsEmpty()) return nullptr;
  POSITION pos = order.Find(m_owner);
  if (!pos) pos = order.GetTailPosition();
  auto fn = CommandServices().CurrentAlignment;
  CVTXcommand* aln = fn && m_owner->GetOwner() ? fn(m_owner->GetOwner()) : nullptr;
  while (pos) {
    CVTXcommand* c = order.GetPrev(pos);
    if (c && GivesPosition(c)) {
      c->gp(0, 2, 13, aln, m_position, 0);
      return c;
    }
  }
  return nullptr;
}

int CCommandResource::PredecessorsPlaced(CCommandPtrList& placed) const {
  for (POSITION pos = m_predecessors.GetHeadPosition(); pos;) {
    CVTXcommand* c = m_predecessors.GetNext(pos);
    if (!Contains(placed, c)) return 0;
  }
  return 1;
}

int CCommandResource::PredecessorsPlaced(CCommandPtrList& placed, CCommandPtrList& placed2) const {
  for (POSITION pos = m_predecessors.GetHeadPosition(); pos;) {
    CVTXcommand* c = m_predecessors.GetNext(pos);
    if (!Contains(placed, c) && !Contains(placed2, c)) return 0;
  }
  return 1;
}

int CVTXcommand::addPredecessor(CVTXcommand* c, CList<CVTXcommand*, CVTXcommand*>& list) {
  if (!c || c == this || list.Find(c)) return 0;
  list.AddTail(c);
  return 1;
}
