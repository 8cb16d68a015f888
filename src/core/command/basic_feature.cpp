// Construction, destruction, identity and label geometry, relative-measure features
// and station copies of the feature base.
#include "core/command/basic_feature.h"
#include "features/PointInfo.h"

#include <cstdlib>
#include <cstring>

#include "core/command/CommandFlags.h"
#include "core/command/DTypeInfo.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/command/CommandServices.h"
#include "core/helpers/ProfileSettings.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/Marking.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArray.h"

double CVTXbasic_feature::s_drawPointsRadius = -1.0;

// The bare feature base is a command type of its own.
static const bool kFeatureBaseRegistered = RegisterCommandClass<CVTXbasic_feature>(20);

namespace {
double ProfileDouble(const wchar_t* section, const wchar_t* key, double def) {
  return VTXGetProfileDouble(section, key, def);
}

// The vector of a workplane's normal; false for a number outside 0..5.
bool WorkplaneVector(int wp, CPoint3& v) {
  static const double k[6][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {-1, 0, 0}, {0, -1, 0}};
  if (wp < 0 || wp > 5) return false;
  v = CPoint3(k[wp][0], k[wp][1], k[wp][2]);
  return true;
}
}  // namespace

int IsPointKindInMask(int kind, int mask) {
  if (kind == FDATA_MEAS) return mask & 2;
  if (kind == FDATA_TARG) return mask & 4;
  return mask & 1;
}

CVTXbasic_feature::CVTXbasic_feature(CVTXpart_program* owner)
    : CVTXbasic_feature(owner, NO_FLAGS, 0, 0, CPoint3(), CPoint3(0, 0, 1), CString()) {}

CVTXbasic_feature::CVTXbasic_feature(CVTXpart_program* owner, CBitVector flags, int numInputs, int cadRecord,
                                     CPoint3 centroid, CPoint3 vector, CString id)
    : CVTXcommand(owner, flags) {
  if (s_drawPointsRadius == -1.0) s_drawPointsRadius = ProfileDouble(L"OpenGLSettings", L"DrawPointsRadiusInMM", 1.0);

  CPoint3 v = vector;
  const bool automated = CommandServices().AutomationActive && CommandServices().AutomationActive();
  const int mode =
      owner && CommandServices().AutomationCreationMode ? CommandServices().AutomationCreationMode(owner) : 0;
  if (automated && (mode == 18 || mode == 19)) {
    const int wp = owner && CommandServices().CurrentWorkplane ? CommandServices().CurrentWorkplane(owner) : 0;
    WorkplaneVector(wp, v);  // any other number keeps the given vector as it is
  } else {
    v.Normalize();
  }
  m_theoCentroid = centroid;
  m_theoVector = v;

  m_kindWord |= 1;
  m_analysisOption = 0;
  m_cadPointAnalysisSize = ProfileDouble(L"AutoFeatures", L"CADPointAnalysisSize", 0.02);

  // The measured values start as the theoretical ones seen from the machine.
  CVTXcommand* aln = CurrentAlignment();
  CPoint3 p, q;
  ConvertOut(m_theoCentroid, FDATA_CAD, FDATA_MACHINE, aln, 0, 0, p);
  ConvertOut(m_theoVector, FDATA_CAD, FDATA_MACHINE, aln, 1, 0, q);
  m_measCentroid = p;
  m_measVector = q;

  m_pointInfo = std::make_unique<CArray<CVTXPointInfo*, CVTXPointInfo*>>();
  m_id = id;
  m_cadRecord = cadRecord;
  m_numInputs = numInputs;
  m_riruOutput = owner && owner->RiruActuals ? 2 : 0;
  m_stationIndex = owner ? owner->ActiveStationIndex : 0;
}

CVTXbasic_feature::~CVTXbasic_feature() {
  CVTXpart_program* p = GetOwner();
  if (auto del = CommandServices().DeleteGraphicsElement; p && del) {
    if (m_idElement) del(p, m_idElement);
    if (m_selectedIdElement) del(p, m_selectedIdElement);
  }
  m_pointSets.clear();
  if (m_pointInfo) {
    for (INT_PTR i = 0; i < m_pointInfo->GetSize(); ++i) delete m_pointInfo->GetAt(i);
    m_pointInfo->RemoveAll();
  }
  DeleteScreenCaptures();
  FreeFirstIndexList();
  FreeSecondIndexList();
  delete[] m_mathExceptions;
  m_mathExceptions = nullptr;
  FreePoints();
  delete m_supportData;
  m_supportData = nullptr;
  m_hitChain = DeleteCommandChain(m_hitChain);
  delete m_nextStationCopy;  // deletes the rest of the chain in turn
  m_nextStationCopy = nullptr;
}

CVTXcommand* CVTXbasic_feature::CurrentAlignment() {
  auto fn = CommandServices().CurrentAlignment;
  return fn && GetOwner() ? fn(GetOwner()) : nullptr;
}

void CVTXbasic_feature::NewSequenceNumber() {
  if (!GetOwner()) return;
  ++GetOwner()->HighestSequenceNumber;
  SetSequenceNumber(static_cast<int>(GetOwner()->HighestSequenceNumber));
}

int CVTXbasic_feature::executeprivate(int, int) {
  NewSequenceNumber();
  return 1;
}

// Marks the feature and the commands it needs, its alignment among them.
void CVTXbasic_feature::markprivate(int) { mark_me_and_my_align(this, 0); }

// Notes every later command against this feature's id for the expression references.
void CVTXbasic_feature::mark_child() {
  auto note = CommandServices().NoteExpressionReference;
  if (!note || !GetOwner()) return;
  for (CVTXcommand* c = GetNext(); c; c = c->GetNext()) note(GetOwner(), c, m_id);
}

void CVTXbasic_feature::SetDTypeInfoObjectDisplayIfEmpty(DTypeInfoObject* d, int) {
  if (!d) return;
  if (d->m_type == 152) d->m_third = m_auxValueA;
  else if (d->m_type == 322) d->m_third = m_auxValueB;
}

// After the command part, the captures of the source are taken over as new records.
void CVTXbasic_feature::CopyNeededInfoFromOriginal(CVTXcommand* source) {
  CVTXcommand::CopyNeededInfoFromOriginal(source);
  auto* f = dynamic_cast<CVTXbasic_feature*>(source);
  if (!f) return;
  ResetScreenCaptureCounters();
  auto copy = CommandServices().CopyCapture;
  for (int i = 0; i < f->m_captureCount && i < static_cast<int>(f->m_captures.size()); ++i) {
    AddScreenCapture(1, 4, 1, CString());
    CVTXcommand* mine = m_captures[m_captureCount - 1].command;
    if (copy && mine && f->m_captures[i].command) copy(f->m_captures[i].command, mine);
  }
  m_nextCapture = f->m_nextCapture;
}

// Every hit after the feature up to the end of its block takes its measured values as
// nominal ones.
void CVTXbasic_feature::CopyHitMeasuredToTheo() {
  CVTXcommand* aln = CurrentAlignment();
  auto wpFn = CommandServices().CurrentWorkplane;
  const int wp = wpFn && GetOwner() ? wpFn(GetOwner()) : 0;
  for (CVTXcommand* c = GetNext(); c && !c->is_end_block(); c = c->GetNext()) {
    if (!c->is_hit()) continue;
    CPoint3 p, v;
    c->gp(FDATA_CENTROID, FDATA_MEAS, FDATA_PART, aln, p, wp);
    c->gp(FDATA_VECTOR, FDATA_MEAS, FDATA_PART, aln, v, wp);
    double pv[3] = {p.x, p.y, p.z}, vv[3] = {v.x, v.y, v.z};
    c->pp(FDATA_CENTROID, FDATA_THEO, FDATA_PART, aln, pv, wp);
    c->pp(FDATA_VECTOR, FDATA_THEO, FDATA_PART, aln, vv, wp);
  }
}

// ---------------------------------------------------------------- identity

CString CVTXbasic_feature::get_id(int, int) {
  auto fn = CommandServices().CalculateId;
  return fn ? fn(this, m_id, m_displayId) : m_id;
}

CString CVTXbasic_feature::GetDisplayID(int flag) {
  if (m_displayId.IsEmpty() && flag) return get_id(0, GetPrevInstance() ? 1 : 0);
  return m_displayId;
}

void CVTXbasic_feature::set_id(CString id) {
  m_id = id;
  if (m_displayId.IsEmpty()) return;
  const int bracket = m_displayId.Find(L'[');
  m_displayId = bracket < 0 ? id : id + m_displayId.Mid(bracket);
}

float* CVTXbasic_feature::id_offsets() {
  m_idOffsets[0] = m_idOffsets[1] = m_idOffsets[2] = 0.0f;
  return m_idOffsets;
}

void CVTXbasic_feature::SetIDLeader(CPoint3 p, LEADER_TYPE t) {
  if (t == 0 || t == 1) m_leader[t] = p;
}
CPoint3 CVTXbasic_feature::GetIDLeader(LEADER_TYPE t) { return m_leader[t ? 1 : 0]; }
void CVTXbasic_feature::SetIDLeader_SecondPt(CPoint3 p, LEADER_TYPE t) {
  if (t == 0 || t == 1) m_leaderSecond[t] = p;
}
CPoint3 CVTXbasic_feature::GetIDLeader_SecondPt(LEADER_TYPE t) { return m_leaderSecond[t ? 1 : 0]; }
void CVTXbasic_feature::SetIDLeader_2(CPoint3 p, LEADER_TYPE t) {
  if (t == 0 || t == 1) m_leaderOther[t] = p;
}
CPoint3 CVTXbasic_feature::GetIDLeader_2(LEADER_TYPE t) { return m_leaderOther[t ? 1 : 0]; }

int CVTXbasic_feature::GetAutoMode() {
  if (bit(AUTO_MASTER)) return 1;
  return bit(AUTO_FIND_NOMS) ? 0 : 2;
}

void CVTXbasic_feature::SetAutoMode(int mode) {
  sbit(AUTO_MASTER, mode == 1);
  sbit(AUTO_FIND_NOMS, mode == 0);
}

void CVTXbasic_feature::SetDatumFramePoint(int flag, CPoint3 p) {
  m_datumPointFlag = flag;
  if (flag) m_datumPoint = p;
}

void CVTXbasic_feature::SetDatumFrameAxis(int flag, CPoint3 start, CPoint3 end) {
  m_datumAxisFlag = flag;
  if (flag) m_datumAxisStart = start, m_datumAxisEnd = end;
}

// ---------------------------------------------------------------- RIRU output

void CVTXbasic_feature::set_riru_output_settings(CString word) {
  if (word == L"FA") m_riruOutput |= 2;
  else if (word == L"F") m_riruOutput |= 1;
}

CString CVTXbasic_feature::GetRIRULabel(int actual) {
  CString s;
  s.Format(actual ? L"FA(%s)" : L"F(%s)", m_id.GetString());
  return s;
}

// ---------------------------------------------------------------- CAD objects

DWORD CVTXbasic_feature::GetCADObj(int index) {
  if (index < 0 || index >= static_cast<int>(m_cadObjects.size())) return 0;
  auto fn = CommandServices().CadModelTag;
  const DWORD tag = fn && GetOwner() ? fn(GetOwner()) : 0;
  return m_cadObjects[index] | (tag << 24);
}

DWORD CVTXbasic_feature::SetCADObj(DWORD object, int index) {
  if (!object) return 0;
  const DWORD id = object & 0xFFFFFFu;
  for (DWORD o : m_cadObjects)
    if (o == id) return 0;
  const int n = static_cast<int>(m_cadObjects.size());
  if (index >= 0 && index < n) m_cadObjects[index] = id;
  else if (index == n) m_cadObjects.push_back(id);
  else return 0;
  return object;
}

DWORD CVTXbasic_feature::RemoveCADObj(DWORD object) {
  const DWORD id = object & 0xFFFFFFu;
  for (auto it = m_cadObjects.begin(); it != m_cadObjects.end(); ++it) {
    if (*it == id) {
      m_cadObjects.erase(it);
      return object;
    }
  }
  return 0;
}

// ---------------------------------------------------------------- relative-measure features

int CVTXbasic_feature::use_pointer(CVTXcommand* c) {
  for (int i = 0; i < 3; ++i)
    if (c && m_rmeas[i] == c) return i + 1;
  return 0;
}

void CVTXbasic_feature::replace_ptr(CVTXcommand* oldCmd, CVTXcommand* newCmd, int which) {
  for (int i = 0; i < 3; ++i)
    if (which == i + 1 || m_rmeas[i] == oldCmd) m_rmeas[i] = newCmd;
}

int CVTXbasic_feature::HasCmdPointers() { return m_rmeas[0] || m_rmeas[1] || m_rmeas[2] ? 1 : 0; }

void CVTXbasic_feature::GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>& out) {
  for (CVTXcommand* c : m_rmeas)
    if (c) out.Add(c);
}

CString CVTXbasic_feature::RmeasId(int axis) {
  return m_rmeas[axis] ? m_rmeas[axis]->get_id(0, 0) : CString(S_ES_NONE);
}

// ---------------------------------------------------------------- station copies

CVTXcommand* CVTXbasic_feature::GetNextStationCopy() { return m_nextStationCopy; }

CVTXcommand* CVTXbasic_feature::SaveStationCopy() {
  CVTXcommand* c = duplicate_object(1, 1);
  auto* copy = dynamic_cast<CVTXbasic_feature*>(c);
  if (!copy) {
    delete c;
    return nullptr;
  }
  copy->m_nextStationCopy = m_nextStationCopy;
  m_nextStationCopy = copy;
  return copy;
}

bool CVTXbasic_feature::AddToEndOfStationCopies(CVTXcommand* c) {
  auto* copy = dynamic_cast<CVTXbasic_feature*>(c);
  if (!copy) return false;
  CVTXbasic_feature* f = this;
  while (f->m_nextStationCopy) f = f->m_nextStationCopy;
  f->m_nextStationCopy = copy;
  return true;
}

void CVTXbasic_feature::DeleteStationCopies() {
  delete m_nextStationCopy;
  m_nextStationCopy = nullptr;
}

void CVTXbasic_feature::UnlinkNextStationCopy() {
  CVTXbasic_feature* next = m_nextStationCopy;
  if (!next) return;
  m_nextStationCopy = next->m_nextStationCopy;
  next->m_nextStationCopy = nullptr;
}

CVTXcommand* CVTXbasic_feature::GetStationCopy(int station) {
  if (station == -1) return this;
  for (CVTXbasic_feature* f = m_nextStationCopy; f; f = f->m_nextStationCopy)
    if (f->m_stationIndex == station) return f;
  return nullptr;
}

// ---------------------------------------------------------------- chains

CVTXcommand* CVTXbasic_feature::DeleteCommandChain(CVTXcommand* chain) {
  while (chain) {
    CVTXcommand* next = chain->GetNext();
    // Chain members are not in the program's list: keep their destructor off it.
    chain->SetNextLink(nullptr);
    chain->SetPrevLink(nullptr);
    if (next) next->SetPrevLink(nullptr);
    delete chain;
    chain = next;
  }
  return nullptr;
}

void CVTXbasic_feature::UpdateChainCadCoords(CVTXcommand* chain, CVTXcommand* alignment, CTransform* t) {
  for (CVTXcommand* c = chain; c; c = c->GetNext()) c->update_cad_coords(alignment, t);
}

void CVTXbasic_feature::UpdateChainMachineCoords(CVTXcommand* chain, CVTXcommand* alignment, int flag, double s) {
  for (CVTXcommand* c = chain; c; c = c->GetNext()) c->update_machine_coords(alignment, flag, s);
}

// ---------------------------------------------------------------- colours and options

DWORD CVTXbasic_feature::GetFirstColor() {
  auto fn = CommandServices().ColorOfComboIndex;
  return fn ? fn(m_firstColorIndex) : 0;
}

DWORD CVTXbasic_feature::GetSecondColor() {
  auto fn = CommandServices().ColorOfComboIndex;
  return fn ? fn(m_secondColorIndex) : 0;
}

void CVTXbasic_feature::SetAnalysisOption(int option) {
  const bool changed = option != m_analysisOption;
  m_analysisOption = option;
  if (changed) draw_element(0);
}

void CVTXbasic_feature::SetCADPointAnalysisSize(double size) {
  const double old = m_cadPointAnalysisSize;
  m_cadPointAnalysisSize = size;
  if (std::abs(size - old) > 0.001) {
    VTXWriteProfileDouble(L"AutoFeatures", L"CADPointAnalysisSize", size);
    draw_element(0);
  }
}

void CVTXbasic_feature::SetAutoClearancePlane(bool on) {
  // The clearance-plane move (type 151) belongs to the motion commands; it is made
  // through the factory, so that nothing here depends on its class.
  CVTXcommand* before = GetPrev();
  if (!on) {
    if (bit(DCC_AUTO_CLEARANCE_PLANE) && before && before->type() == 151 && GetOwner())
      GetOwner()->RemoveCommand(before);
  } else if (!bit(DCC_AUTO_CLEARANCE_PLANE) && before && before->type() != 151) {
    if (CVTXcommand* move = CreateCommandByType(GetOwner(), 151, nullptr)) {
      move->sbit(MARKED, 1);
      move->InsertBefore(this, 1, 1);
    }
  }
  sbit(DCC_AUTO_CLEARANCE_PLANE, on ? 1 : 0);
}

bool CVTXbasic_feature::GetAutoClearancePlane() { return bit(DCC_AUTO_CLEARANCE_PLANE) != 0; }

int CVTXbasic_feature::GetSupportResult(int* out) {
  if (out) *out = 0;
  return 0;  // the base has no sensor support object
}

int CVTXbasic_feature::AcquireSupportData() {
  if (!m_supportData) m_supportData = GetVisionData();
  return ++m_supportUsers;
}

int CVTXbasic_feature::ReleaseSupportData() {
  // The data stays linked while other users hold it; dropping the link then would
  // lose the object.
  if (m_supportUsers > 0 && --m_supportUsers == 0) {
    delete m_supportData;
    m_supportData = nullptr;
  }
  return m_supportUsers;
}

