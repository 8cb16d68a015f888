#include "core/program/VTXsearch_id.h"

#include <cwctype>
#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/helpers/search_UID.h"
#include "core/helpers/search_id.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"

namespace {
bool IsContainer(CVTXcommand* c) { return c->type() == 76 || c->type() == 12346 || c->type() == 22; }

// A bound of an index or hit range: an integer, 1 when the text is not one. (The
// expression language, when present, would evaluate richer bounds.)
int Bound(const CString& text) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return 1;
  int i = 0, sign = 1, value = 0;
  if (t[0] == L'-' || t[0] == L'+') sign = t[i++] == L'-' ? -1 : 1;
  if (i >= t.GetLength()) return 1;
  for (; i < t.GetLength(); ++i) {
    if (!std::iswdigit(t[i])) return 1;
    value = value * 10 + (t[i] - L'0');
    if (value > 100000000) return 1;
  }
  return sign * value;
}
}  // namespace

CVTXsearch_id::CVTXsearch_id(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) {
  SetSequenceNumber(-1);
  sbit(ISSEARCHID, 1);
  if (program) ++program->SearchIdCount;
  Join();
}

CVTXsearch_id::CVTXsearch_id(CVTXpart_program* program, CBitVector flags, const CString& text, int modeGiven,
                             int searchMode, CVTXcommand* start)
    : CVTXcommand(program, flags) {
  SetSequenceNumber(-1);
  if (program) ++program->SearchIdCount;
  Id = text;
  Id.MakeUpper();
  ParsePattern();
  if (!Valid) return;
  SearchMode = searchMode;
  ModeGiven = modeGiven;
  SearchStart = start ? start : (program ? (program->CurrentCommand ? program->CurrentCommand : program->FirstCommand)
                                         : nullptr);
  SearchStartUID = SearchStart ? SearchStart->get_UID() : 0;
  sbit(ISSEARCHID, 1);
  Join();
  Resolve();
}

CVTXsearch_id::~CVTXsearch_id() {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const bool listed = PrevSearchId || NextSearchId || p->FirstSearchId == this;
  if (listed) {
    if (PrevSearchId) PrevSearchId->NextSearchId = NextSearchId;
    if (NextSearchId) NextSearchId->PrevSearchId = PrevSearchId;
    if (p->FirstSearchId == this) p->FirstSearchId = NextSearchId;
    if (p->LastSearchId == this) p->LastSearchId = PrevSearchId;
    if (p->SearchIdSweepCursor == this) p->SearchIdSweepCursor = NextSearchId;
  }
  --p->SearchIdCount;
  SetPrevLink(nullptr);
  SetNextLink(nullptr);
}

void CVTXsearch_id::Join() {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  PrevSearchId = p->LastSearchId;
  if (p->LastSearchId) p->LastSearchId->NextSearchId = this;
  else p->FirstSearchId = this;
  p->LastSearchId = this;
}

// Reads the set, hit and range parts of a pattern.
void CVTXsearch_id::ParsePattern() {
  SetMode = (Id.Find(L"..") >= 0 || Id.Find(L'?') >= 0 || Id.Find(L'*') >= 0) ? 1 : 0;
  int h = Id.Find(L".HIT[");
  if (h < 0) h = Id.Find(L".HITS[");
  if (h >= 0) SetMode = HitMode = 1;
  const int d = Id.Find(L'.');
  const int r = Id.Find(L"..");
  if (d >= 0 && d < r && (h < 0 || d < h)) {
    Valid = 0;
    return;
  }
  if (r < 0) return;
  RangeMode = 1;
  BaseName = CString();
  int b = Id.Find(L'[');
  if (h >= 0 && (b < 0 || h < b)) b = h;
  if (b < 0 || b > r) {
    CString l1, l2;
    int n1 = 0, n2 = 0;
    if (SplitIdNumber(Id.Left(r), l1, n1) && SplitIdNumber(Id.Mid(r + 2), l2, n2) && l1 == l2) {
      BaseName = l1;
      RangeFrom = n1;
      RangeTo = n2;
    }
    if (BaseName.IsEmpty()) Valid = 0;
  } else {
    IndexedRange = 1;
    BaseName = Id.Left(b);
  }
}

CVTXcommand* CVTXsearch_id::FindOrCreate(CVTXpart_program* program, CBitVector flags, const CString& text,
                                         int modeGiven, int searchMode, CVTXcommand* start) {
  if (CVTXcommand* c = search_id(program, text.GetString(), modeGiven, searchMode, start, 0, 0)) return c;
  auto proxy = std::make_unique<CVTXsearch_id>(program, flags, text, modeGiven, searchMode, start);
  if (!proxy->Valid) return nullptr;
  return proxy.release();
}

bool CVTXsearch_id::SplitIdNumber(const CString& text, CString& letters, int& number) {
  const int n = text.GetLength();
  int i = 0;
  while (i < n && text[i] >= L'A' && text[i] <= L'Z') ++i;
  if (i == 0) return false;
  const int digits = i;
  long long value = 0;
  while (i < n && text[i] >= L'0' && text[i] <= L'9') {
    value = value * 10 + (text[i] - L'0');
    if (value > 0x7fffffff) value = 0x7fffffff;
    ++i;
  }
  if (i != n) return false;
  letters = text.Left(digits);
  number = static_cast<int>(value);
  return true;
}

bool CVTXsearch_id::MatchesId(const CString& pattern, CVTXcommand* m) const {
  if (!m || pattern.IsEmpty()) return false;
  CString t = m->get_id(0, 0);
  t.TrimRight();
  const int bracket = t.Find(L'[');
  if (bracket >= 0) {
    t = t.Left(bracket);
    t.TrimRight();
  }
  const int colon = t.Find(L':');
  if (colon >= 0) t = t.Mid(colon + 1);
  t.MakeUpper();
  if (t.IsEmpty()) return false;
  if (IndexedRange && t == BaseName) return true;
  if (RangeMode) {
    CString letters;
    int number = 0;
    return SplitIdNumber(t, letters, number) && letters == BaseName && RangeFrom <= number && number <= RangeTo;
  }
  CString p = pattern;
  p.MakeUpper();
  p.Trim();
  const int tn = t.GetLength(), pn = p.GetLength();
  for (int i = 0; i < tn; ++i) {
    if (i >= pn) return false;
    const wchar_t c = p[i];
    if (c == L'*') return true;
    if (c == L'.' || c == L'[') return false;
    if (c != L'?' && c != t[i]) return false;
    if (i + 1 == pn) return i + 1 == tn;
  }
  return false;  // the ID ended while the pattern goes on
}

CVTXcommand* CVTXsearch_id::Live() {
  if (!ReferencedFeature) return nullptr;
  CVTXpart_program* owner = ReferencedFeature == nullptr ? nullptr : GetOwner();
  // A feature that died since it was found is dropped (its UID no longer finds it).
  if (owner && ReferencedUID && search_UID(owner, ReferencedUID) != ReferencedFeature && !MatchContainer) {
    ReferencedFeature = nullptr;
    NeedsResolve = 1;
  }
  return ReferencedFeature;
}

void CVTXsearch_id::Invalidate() {
  NeedsResolve = 1;
  ReferencedFeature = nullptr;
  SetPrevLink(nullptr);
  SetNextLink(nullptr);
}

void CVTXsearch_id::Record(CVTXcommand* m, const CString& index, std::vector<CVTXcommand*>& out) {
  if (index.IsEmpty()) {
    out.push_back(m);
    return;
  }
  const int range = index.Find(L"..");
  if (range < 0) {
    if (CVTXcommand* item = m->GetArrayItemFromArrayExpression(index)) out.push_back(item);
    return;
  }
  const int close = index.ReverseFind(L']');
  const int lower = Bound(index.Mid(1, range - 1));
  const int upper = Bound(index.Mid(range + 2, (close > range ? close : index.GetLength()) - range - 2));
  for (int k = lower; k <= upper; ++k) {
    CString item;
    item.Format(L"[%d]", k);
    if (CVTXcommand* c = m->GetArrayItemFromArrayExpression(item)) out.push_back(c);
  }
}

bool CVTXsearch_id::Pass(CVTXcommand* from, bool forward, const CString& container, const CString& pattern,
                         const CString& index, bool single, std::vector<CVTXcommand*>& out, int& steps) {
  const size_t before = out.size();
  for (CVTXcommand* c = from; c; c = forward ? c->GetNext() : c->GetPrev(), ++steps) {
    if (container.IsEmpty()) {
      if (c == this || !MatchesId(pattern, c)) continue;
      Record(c, index, out);
      if (single && out.size() > before) return true;
      continue;
    }
    if (!IsContainer(c) || !MatchesId(container, c)) continue;
    MatchContainer = c;
    CVTXcommand* body = c->get_sub_pointer();
    if (!body) {
      SetMode = 0;
      ReferencedFeature = nullptr;
      Valid = 0;
      return false;
    }
    for (CVTXcommand* b = body; b; b = b->GetNext()) {
      if (c->type() == 12346 && b->type() == 12347) break;
      if (c->type() == 12346 && !b->bit(SBL_OWNED)) continue;
      if (!MatchesId(pattern, b)) continue;
      Record(b, index, out);
      if (single) break;
    }
    if (single) return out.size() > before;
  }
  return out.size() > before;
}

void CVTXsearch_id::Resolve() {
  CVTXpart_program* p = GetOwner();
  if (!p || p->LoadingCadModel) return;
  if (SearchStartUID) SearchStart = search_UID(p, SearchStartUID);
  if (!SearchStartUID || !SearchStart) {
    SearchStart = p->CurrentCommand;
    if (SearchStart) SearchStartUID = SearchStart->get_UID();
  }
  Live();
  if ((SetMode == 0 || HitMode == 1) && !ReferencedFeature) NeedsResolve = 1;
  if (!NeedsResolve) return;
  NeedsResolve = 0;
  MatchContainer = nullptr;

  CString pattern = Id;
  if (pattern.Find(L"..") >= 0 || pattern.Find(L'?') >= 0 || pattern.Find(L'*') >= 0) SetMode = 1;
  CString container, index;
  const int colon = pattern.Find(L':');
  if (colon >= 0) {
    container = pattern.Left(colon);
    pattern = pattern.Mid(colon + 1);
  }
  const int bracket = pattern.Find(L'[');
  if (bracket >= 0 && !HitMode && pattern.Left(bracket).Find(L'.') < 0 && pattern.Find(L']') >= 0) {
    index = pattern.Mid(bracket);
    pattern = pattern.Left(bracket);
  }
  if (HitMode) {
    // The hit part names the feature before it.
    int h = pattern.Find(L".HIT[");
    if (h < 0) h = pattern.Find(L".HITS[");
    if (h >= 0) pattern = pattern.Left(h);
  }
  CVTXcommand* origin = SearchStart ? SearchStart : p->CurrentCommand;
  bool forward = false;
  if (ModeGiven) {
    if (SearchMode == 0) origin = p->FirstCommand, forward = true;
    else if (SearchMode == 2) forward = true;
    else if (SearchMode == 4) origin = p->GetLastCommand();
  }
  const bool single = SetMode == 0 || HitMode == 1;
  std::vector<CVTXcommand*> first, second;
  int steps1 = 0, steps2 = 0;
  const bool found = Pass(origin, forward, container, pattern, index, single, first, steps1);
  if (!Valid) return;
  const bool twoPasses = ModeGiven && (SearchMode == 1 || SearchMode == 2 || SearchMode == 3);
  std::vector<CVTXcommand*> matches = first;
  if (twoPasses && !(SearchMode != 3 && single && found)) {
    Pass(origin, !forward, container, pattern, index, single, second, steps2);
    if (SearchMode == 3 && single && !first.empty() && !second.empty()) {
      // The nearer wins; a tie keeps the backward match (the first pass of mode 3).
      matches = steps2 < steps1 ? second : first;
    } else {
      matches.insert(matches.end(), second.begin(), second.end());
    }
  }
  if (single && matches.size() > 1) matches.resize(1);
  if (matches.empty()) {
    // Last resort: a feature the run has named, with the ID's indices evaluated.
    auto named = ProgramServices().FindNamedFeatureReference;
    CModalSettingsBase* list = p->ActiveSettings;
    if (named && list) {
      auto indices = ProgramServices().EvaluateNameIndices;
      if (CVTXcommand* hit = named(list, indices ? indices(Id, nullptr) : Id)) matches.push_back(hit);
    }
  }

  m_members.clear();
  if (matches.size() == 1) {
    if (!HitMode) SetMode = 0;
    ReferencedFeature = matches.front();
    ReferencedUID = ReferencedFeature->get_UID();
    SetPrevLink(ReferencedFeature);
    SetNextLink(ReferencedFeature);
    if (HitMode) m_members = matches;
  } else if (matches.size() > 1) {
    ReferencedFeature = nullptr;
    m_members = matches;
    CVTXcommand* link = SearchMode == 0 ? matches.back() : matches.front();
    SetPrevLink(link);
    SetNextLink(link);
  }
}

CVTXcommand* CVTXsearch_id::GetReferencedFeature() {
  Resolve();
  return SetMode ? nullptr : Live();
}

CVTXcommand* CVTXsearch_id::GetReferencedCommandIn(CVTXpart_program* program) {
  Resolve();
  CVTXcommand* c = SetMode ? (m_members.empty() ? nullptr : m_members.front()) : Live();
  if (HitMode) c = Live();
  return c && c->GetOwner() == program ? c : nullptr;
}

int CVTXsearch_id::ReferencedHasBeenExecuted(int arm) {
  if (SetMode) return 0;
  CVTXcommand* f = Live();
  return f && f->GetOwner() == GetOwner() ? f->GetHasBeenExecuted(arm) : 0;
}

void CVTXsearch_id::CopyFrom(CVTXsearch_id* o) {
  if (!o) return;
  Id = o->Id;
  SearchMode = o->SearchMode;
  ModeGiven = o->ModeGiven;
  ReferencedFeature = o->ReferencedFeature;
  ReferencedUID = o->ReferencedUID;
  SetMode = o->SetMode;
  HitMode = o->HitMode;
  SearchStart = o->SearchStart;
  SearchStartUID = o->SearchStartUID;
  NeedsResolve = 0;
}

// ---------------------------------------------------------------- command interface

int CVTXsearch_id::type() {
  if (SetMode) return 596;
  CVTXcommand* f = Live();
  return f ? f->type() : 0;
}

CString CVTXsearch_id::TypeDescription() { return L"NONE"; }

CString CVTXsearch_id::get_id(int, int) { return Id; }

int CVTXsearch_id::feature() {
  if (SetMode) return 10;
  Resolve();
  CVTXcommand* f = Live();
  return f ? f->feature() : CVTXcommand::feature();
}

int CVTXsearch_id::is_ready() {
  Resolve();
  if (SetMode) {
    for (CVTXcommand* m : m_members)
      if (!m->is_ready()) return 0;
    return 1;
  }
  CVTXcommand* f = Live();
  return f ? f->is_ready() : 0;
}

int CVTXsearch_id::bit(CBitVector const& flag) {
  if (flag == ISSEARCHID) return 1;
  Resolve();
  CVTXcommand* f = Live();
  if (!SetMode && f) {
    if (flag == EXECUTING && f->GetOwner() != GetOwner()) return 0;
    return f->bit(flag);
  }
  if (flag == EXECUTING) return 0;
  return CVTXcommand::bit(flag);
}

int CVTXsearch_id::use_pointer(CVTXcommand* c) {
  Resolve();
  if (SetMode && !HitMode) {
    for (CVTXcommand* m : m_members)
      if (m == c) return 1;
    return 0;
  }
  if (CVTXcommand* f = Live()) return c == f ? 11111 : f->use_pointer(c);
  return c && c == SearchStart ? 22222 : CVTXcommand::use_pointer(c);
}

void CVTXsearch_id::replace_ptr(CVTXcommand* oldCommand, CVTXcommand* newCommand, int code) {
  CVTXpart_program* p = GetOwner();
  const bool deleting = p && p->DeletingCommands;
  if (!deleting && (newCommand || ReferencedFeature || SetMode)) Resolve();
  if (SetMode)
    for (auto& m : m_members)
      if (m == oldCommand) m = newCommand;
  if (!ReferencedFeature && code != 11111 && code != 22222) {
    CVTXcommand::replace_ptr(oldCommand, newCommand, code);
  } else if (code == 11111 || oldCommand == ReferencedFeature) {
    ReferencedFeature = newCommand;
    if (newCommand) ReferencedUID = newCommand->get_UID();
  } else if (ReferencedFeature) {
    ReferencedFeature->replace_ptr(oldCommand, newCommand, -1);
  }
  if (oldCommand == SearchStart || code == 22222) {
    SearchStart = newCommand;
    if (newCommand) SearchStartUID = newCommand->get_UID();
  }
  if (!newCommand && oldCommand) {
    if (GetPrev() == oldCommand) SetPrevLink(nullptr);
    if (GetNext() == oldCommand) SetNextLink(nullptr);
  }
}

void CVTXsearch_id::gp(int item, int kind, int flags, CVTXcommand* alignment, CPoint3& out, int last) {
  Resolve();
  CVTXcommand* f = SetMode ? nullptr : Live();
  if (!f) return CVTXcommand::gp(item, kind, flags, alignment, out, last);
  EnterContainer();
  f->gp(item, kind, flags, alignment, out, last);
  LeaveContainer();
}

void CVTXsearch_id::HitBounds() {
  const int r = Id.Find(L"..");
  int g = Id.Find(L".HIT[");
  int start = -1;
  if (g >= 0 && g + 5 < r) start = g + 5;
  if (start < 0) {
    g = Id.Find(L".HITS[");
    if (g >= 0 && g + 6 < r) start = g + 6;
  }
  if (start < 0) return;
  const int close = Id.Find(L']', r);
  const CString lower = Id.Mid(start, r - start);
  const CString upper = close > r ? Id.Mid(r + 2, close - r - 2) : CString(L"1");
  HitFrom = Bound(lower);
  HitTo = Bound(upper);
}

void CVTXsearch_id::get_points(int kind, int a, int b, CVTXcommand* alignment, int* count, CVTXGenArray*& array,
                               int last) {
  if (!(SetMode && HitMode)) {
    Resolve();
    CVTXcommand* f = SetMode ? nullptr : Live();
    if (!f) return CVTXcommand::get_points(kind, a, b, alignment, count, array, last);
    EnterContainer();
    f->get_points(kind, a, b, alignment, count, array, last);
    LeaveContainer();
    return;
  }
  Resolve();
  if (count && !array) *count = 0;
  CVTXcommand* f = Live();
  if (!f) return;
  HitBounds();
  int all = 0;
  CVTXGenArray* scratch = nullptr;
  EnterContainer();
  f->get_points(kind, a, b, alignment, &all, scratch, last);
  LeaveContainer();
  std::unique_ptr<CVTXGenArray> owned(scratch);
  const int n = all < 0 ? 0 : all;
  if (HitTo < 1) HitTo = 1;
  if (HitFrom < 1) HitFrom = 1;
  if (HitTo > n) HitTo = n;
  if (HitFrom > n) HitFrom = n;
  if (HitFrom > HitTo) HitFrom = HitTo;
  const int want = n == 0 ? 0 : HitTo - HitFrom + 1;
  if (!count) return;
  const int kept = array ? *count : 0;
  *count = want;
  if (kind == 17 || want == 0) return;
  if (!scratch || scratch->GetSize() < HitTo) {
    *count = 0;
    return;
  }
  if (!array) {
    auto made = std::make_unique<CVTXGenArray>(3 * static_cast<int>(sizeof(double)), 16);
    if (!made->SetSize(want)) {
      *count = 0;
      return;
    }
    for (int i = 0; i < want; ++i) made->SetItem(i, scratch->GetItemPtr(HitFrom - 1 + i));
    array = made.release();
    return;
  }
  if (array->GetSize() < kept + want && !array->SetSize(kept + want)) {
    *count = 0;
    return;
  }
  for (int i = 0; i < want; ++i) array->SetItem(kept + i, scratch->GetItemPtr(HitFrom - 1 + i));
}

int CVTXsearch_id::executeprivate(int a, int b) {
  Resolve();
  CVTXcommand* f = SetMode ? nullptr : Live();
  return f ? f->execute(a, b) : 0;
}

void CVTXsearch_id::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    ar << Id << static_cast<int>(SearchMode) << static_cast<int>(ModeGiven)
       << static_cast<unsigned long long>(SearchStartUID);
    return;
  }
  int mode = 0, given = 0;
  unsigned long long start = 0;
  ar >> Id >> mode >> given >> start;
  SearchMode = mode;
  ModeGiven = given;
  SearchStartUID = start;
  SetSequenceNumber(-1);
  Id.MakeUpper();
  ParsePattern();
}

void CVTXsearch_id::SerializeUsedPointers(CVTXpart_program* program, CArchive& ar) {
  if (!program) return;
  if (ar.IsStoring()) {
    int n = 0;
    for (CVTXsearch_id* s = program->FirstSearchId; s; s = s->NextSearchId) ++n;
    ar << n;
    for (CVTXsearch_id* s = program->FirstSearchId; s; s = s->NextSearchId) s->Serialize(ar);
    return;
  }
  const int s = GetPRGSchema(program);
  if (!((s >= 345 && s <= 399) || s >= 418)) return;
  int n = 0;
  ar >> n;
  ar.EnsureAvailable(n < 0 ? 0 : static_cast<ULONGLONG>(n), 8);
  for (int i = 0; i < n; ++i) {
    auto* proxy = new CVTXsearch_id(program, NO_FLAGS);  // joins the program's list
    proxy->Serialize(ar);
  }
}

namespace {
const bool registered = [] {
  ProgramServices().SerializeUsedSearchIds = CVTXsearch_id::SerializeUsedPointers;
  return true;
}();
}  // namespace

void CVTXsearch_id::EnterContainer() {
  auto enter = ProgramServices().EnterAttachedFrame;
  if (MatchContainer && MatchContainer->type() == 22 && enter) enter(MatchContainer, ReferencedFeature);
}

void CVTXsearch_id::LeaveContainer() {
  auto leave = ProgramServices().LeaveAttachedFrame;
  if (MatchContainer && MatchContainer->type() == 22 && leave) leave(MatchContainer, ReferencedFeature);
}

int CVTXsearch_id::GetReferencedScanCount() {
  Resolve();
  CVTXcommand* f = ReferencedFeature;
  if (!f || (f->type() != 211 && f->type() != 212)) return -1;
  auto count = ProgramServices().ScanStoredCount;
  return count ? count(f) : -1;
}

// ---- geometry and result queries in the container's frame ----

namespace {
// Keeps an attached feature in the calling program's frame for one query.
class FrameScope {
 public:
  explicit FrameScope(CVTXsearch_id* proxy) : m_proxy(proxy) { m_proxy->EnterContainer(); }
  ~FrameScope() { m_proxy->LeaveContainer(); }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;

 private:
  CVTXsearch_id* m_proxy;
};
}  // namespace

CVTXcommand* CVTXsearch_id::FrameTarget() {
  Resolve();
  return SetMode ? nullptr : Live();
}

void CVTXsearch_id::pp(int item, int kind, int flags, CVTXcommand* alignment, double* out, int last) {
  CVTXcommand* f = FrameTarget();
  if (!f) return CVTXcommand::pp(item, kind, flags, alignment, out, last);
  FrameScope frame(this);
  f->pp(item, kind, flags, alignment, out, last);
}

void CVTXsearch_id::maxminave(double* max, double* min, double* ave, double* range, CArray<double, double>* values,
                              myOwnForMaxMinDev* maxDev, myOwnForMaxMinDev* minDev) {
  CVTXcommand* f = FrameTarget();
  if (!f) return CVTXcommand::maxminave(max, min, ave, range, values, maxDev, minDev);
  FrameScope frame(this);
  f->maxminave(max, min, ave, range, values, maxDev, minDev);
}

void CVTXsearch_id::useaxismaxminave(double* max, double* min, double* ave, double* range, int axis, double offset,
                                     CArray<double, double>* values, myOwnForMaxMinDev* maxDev,
                                     myOwnForMaxMinDev* minDev) {
  CVTXcommand* f = FrameTarget();
  if (!f) return CVTXcommand::useaxismaxminave(max, min, ave, range, axis, offset, values, maxDev, minDev);
  FrameScope frame(this);
  f->useaxismaxminave(max, min, ave, range, axis, offset, values, maxDev, minDev);
}

void CVTXsearch_id::flatness(double* value, CArray<double, double>* values, myOwnForMaxMinDev* maxDev,
                             myOwnForMaxMinDev* minDev, CPoint3& a, CPoint3& b) {
  CVTXcommand* f = FrameTarget();
  if (!f) return CVTXcommand::flatness(value, values, maxDev, minDev, a, b);
  FrameScope frame(this);
  f->flatness(value, values, maxDev, minDev, a, b);
}

void CVTXsearch_id::roundness(double* value, CArray<double, double>* values, myOwnForMaxMinDev* maxDev,
                              myOwnForMaxMinDev* minDev, CPoint3& a, CPoint3& b, double* extra) {
  CVTXcommand* f = FrameTarget();
  if (!f) return CVTXcommand::roundness(value, values, maxDev, minDev, a, b, extra);
  FrameScope frame(this);
  f->roundness(value, values, maxDev, minDev, a, b, extra);
}

void CVTXsearch_id::straitness(double* value, CArray<double, double>* values, myOwnForMaxMinDev* maxDev,
                               myOwnForMaxMinDev* minDev, CPoint3& a, CPoint3& b, double* extra) {
  CVTXcommand* f = FrameTarget();
  if (!f) return CVTXcommand::straitness(value, values, maxDev, minDev, a, b, extra);
  FrameScope frame(this);
  f->straitness(value, values, maxDev, minDev, a, b, extra);
}

void CVTXsearch_id::runout(double* value, double* a, double* b, CArray<double, double>* values,
                           myOwnForMaxMinDev* maxDev, myOwnForMaxMinDev* minDev) {
  CVTXcommand* f = FrameTarget();
  if (!f) return CVTXcommand::runout(value, a, b, values, maxDev, minDev);
  FrameScope frame(this);
  f->runout(value, a, b, values, maxDev, minDev);
}

void CVTXsearch_id::profile(int kind, double* a, double* b, double* c, double* d, CArray<double, double>* values,
                            myOwnForMaxMinDev* maxDev, myOwnForMaxMinDev* minDev) {
  CVTXcommand* f = FrameTarget();
  if (!f) return CVTXcommand::profile(kind, a, b, c, d, values, maxDev, minDev);
  FrameScope frame(this);
  f->profile(kind, a, b, c, d, values, maxDev, minDev);
}

// The queries without arguments: the feature's answer in its frame, else the plain one.
#define VTX_SEARCH_ID_QUERY(Type, name)              \
  Type CVTXsearch_id::name() {                       \
    CVTXcommand* f = FrameTarget();                  \
    if (!f) return CVTXcommand::name();              \
    FrameScope frame(this);                          \
    return f->name();                                \
  }
VTX_SEARCH_ID_QUERY(double, get_max)
VTX_SEARCH_ID_QUERY(double, get_min)
VTX_SEARCH_ID_QUERY(double, get_measured)
VTX_SEARCH_ID_QUERY(double, get_nominal)
VTX_SEARCH_ID_QUERY(double, get_deviation)
VTX_SEARCH_ID_QUERY(double, get_devang)
VTX_SEARCH_ID_QUERY(double, get_mean)
VTX_SEARCH_ID_QUERY(double, get_stddev)
VTX_SEARCH_ID_QUERY(CPoint3, get_deviation_vector)
VTX_SEARCH_ID_QUERY(myOwnForMaxMinDev*, get_maxdev)
VTX_SEARCH_ID_QUERY(myOwnForMaxMinDev*, get_mindev)
#undef VTX_SEARCH_ID_QUERY

double CVTXsearch_id::get_outtol(int which) {
  CVTXcommand* f = FrameTarget();
  if (!f) return CVTXcommand::get_outtol(which);
  FrameScope frame(this);
  return f->get_outtol(which);
}

int CVTXsearch_id::IsWithinTolPercent(double a, double b, double c) {
  CVTXcommand* f = FrameTarget();
  if (!f) return CVTXcommand::IsWithinTolPercent(a, b, c);
  FrameScope frame(this);
  return f->IsWithinTolPercent(a, b, c);
}
