#include "core/command/CommandReference.h"

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"

namespace {
constexpr int kStartSubroutine = 75;
constexpr int kCallSubroutine = 76;
constexpr int kMaxCallDepth = 256;
}  // namespace

CCommandReference::CCommandReference(const CCommandReference& o)
    : m_uid(o.m_uid),
      m_measureCount(o.m_measureCount),
      m_positionInSubroutine(o.m_positionInSubroutine),
      m_measureCountInSubroutine(o.m_measureCountInSubroutine),
      m_automationId(o.m_automationId),
      m_call(o.m_call ? std::make_unique<CCommandReference>(*o.m_call) : nullptr) {}

CCommandReference& CCommandReference::operator=(const CCommandReference& o) {
  if (this != &o) {
    CCommandReference copy(o);
    m_uid = copy.m_uid;
    m_measureCount = copy.m_measureCount;
    m_positionInSubroutine = copy.m_positionInSubroutine;
    m_measureCountInSubroutine = copy.m_measureCountInSubroutine;
    m_automationId = copy.m_automationId;
    m_call = std::move(copy.m_call);
  }
  return *this;
}

void CCommandReference::Clear() { *this = CCommandReference(); }

// UID of the command in the list and the count of the execution meant; a negative
// count (a run in progress) is taken from the newest instance that has a count.
void CCommandReference::TakeFrom(CVTXcommand* x) {
  m_uid = x->GetAncestorUID();
  int n = x->GetMeasureCount(CVTXcommand::COUNT_OWN);
  for (CVTXcommand* i = x->GetPrevInstance(); n < 0 && i; i = i->GetPrevInstance())
    n = i->GetMeasureCount(CVTXcommand::COUNT_OWN);
  m_measureCount = n;
}

void CCommandReference::SetFromCommand(CVTXcommand* c) {
  if (!c) {
    Clear();
    return;
  }
  if (c->GetAutomationDefinedUniqueID()) {
    m_automationId = c->GetAutomationDefinedUniqueID();
    TakeFrom(c);
    return;
  }
  if (c->bit(SUBROUTINE_OWNED)) {
    int count = 0;
    CVTXcommand* s = c->GetPrev();
    for (++count; s && s->type() != kStartSubroutine; s = s->GetPrev()) ++count;
    if (!s) return;
    m_positionInSubroutine = count;
    CCommandReference inner;
    inner.TakeFrom(c);
    m_measureCountInSubroutine = inner.m_measureCount;
    if (CVTXcommand* k = s->get_sub_pointer()) {
      TakeFrom(k);
      if (k->bit(SUBROUTINE_OWNED)) {
        m_call = std::make_unique<CCommandReference>();
        m_call->SetFromCommand(k);
      }
    }
    return;
  }
  TakeFrom(c);
}

void CCommandReference::SetFromUID(ULONGLONG uid) {
  CVTXcommand* c = uid ? search_UID(global_part_program_active, uid) : nullptr;
  SetFromCommand(c);
}

void CCommandReference::SetFromUIDAndCount(ULONGLONG uid, int measureCount) {
  if (!uid) {
    Clear();
    return;
  }
  if (CVTXcommand* c = search_UID(global_part_program_active, uid)) SetFromCommand(c);
  m_measureCount = measureCount;
}

CVTXcommand* FindInstanceByCount(CVTXcommand* c, int n) {
  if (!c) return nullptr;
  for (CVTXcommand* i = c; i; i = i->GetPrevInstance())
    if (i->GetMeasureCount(CVTXcommand::COUNT_OWN) == n) return i;
  for (CVTXcommand* i = c; i; i = i->GetPrevInstance())
    if (i->GetMeasureCount(CVTXcommand::COUNT_OWN) >= 0) return i;
  return c;
}

CVTXcommand* CCommandReference::Resolve(CVTXpart_program* p) const {
  if (!p) p = global_part_program_active;
  if (!p) return nullptr;
  if (m_automationId) {
    const auto* list = p->AutomationIdIndex.FindList(m_automationId);
    if (!list || list->empty()) return nullptr;
    for (CVTXcommand* c : *list)
      if (c && c->get_UID() == m_uid) return c;
    return list->front();
  }
  CVTXcommand* base = nullptr;
  if (m_call) base = m_call->Resolve(p);
  else if (m_uid) base = FindInstanceByCount(search_UID(p, m_uid), m_measureCount);
  if (m_positionInSubroutine == -1 || !base || base->type() != kCallSubroutine) return base;
  CVTXcommand* c = base->get_sub_pointer();
  for (int i = 0; c && i < m_positionInSubroutine; ++i) c = c->GetNext();
  if (!c) return nullptr;
  return FindInstanceByCount(search_UID(p, c->GetAncestorUID()), m_measureCountInSubroutine);
}

ULONGLONG CCommandReference::GetReferencedCommandUID() const {
  CVTXcommand* c = Resolve(nullptr);
  return c ? c->get_UID() : 0;
}

// Call references are compared in depth: two references through different calls of
// one subroutine name different commands.
int CCommandReference::Compare(const CCommandReference* o) const {
  if (!o) return -1;
  if (o == this) return 0;
  if (m_uid != o->m_uid || m_measureCount != o->m_measureCount ||
      m_positionInSubroutine != o->m_positionInSubroutine ||
      m_measureCountInSubroutine != o->m_measureCountInSubroutine || m_automationId != o->m_automationId)
    return -1;
  if (m_call.get() == o->m_call.get()) return 0;
  if (m_call && o->m_call) return m_call->Compare(o->m_call.get());
  return m_call ? -1 : 1;
}

void CCommandReference::Serialize(CArchive& ar, bool firstMarker) {
  if (ar.IsStoring()) {
    ar << 1 << static_cast<unsigned long long>(m_uid) << m_measureCount << m_positionInSubroutine
       << m_measureCountInSubroutine << static_cast<unsigned>(m_automationId) << (m_call ? 1 : 0);
    if (m_call) m_call->Serialize(ar, true);
    return;
  }
  if (firstMarker) {
    int marker = 0;
    ar >> marker;
  }
  unsigned long long uid = 0;
  unsigned id = 0;
  int hasCall = 0;
  ar >> uid >> m_measureCount >> m_positionInSubroutine >> m_measureCountInSubroutine >> id >> hasCall;
  m_uid = uid;
  m_automationId = id;
  m_call.reset();
  if (hasCall == 1) {
    // Calls nest as deep as subroutines do; a damaged file must not recurse without end.
    static int depth = 0;
    if (depth >= kMaxCallDepth) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    ++depth;
    auto call = std::make_unique<CCommandReference>();
    try {
      call->Serialize(ar, true);
    } catch (...) {
      --depth;
      throw;
    }
    --depth;
    m_call = std::move(call);
  }
}
