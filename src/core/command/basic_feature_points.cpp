// Points and vectors of a feature in any coordinate system, alignment updates, the
// operator's confirmation before measured or target values change, math exceptions
// and default tolerances.
#include <cmath>
#include <map>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/helpers/ProfileSettings.h"
#include "core/command/basic_feature.h"
#include "core/helpers/ConvertCoordinateSystem.h"
#include "core/helpers/VectorHelpers.h"
#include "core/program/part_program.h"

namespace {
constexpr int IDYES = 6;
constexpr int IDCANCEL = 2;

unsigned short& ConfirmWord(CVTXpart_program* p) {
  static unsigned short fallback = 0;
  auto fn = CommandServices().ChangeConfirmationWord;
  unsigned short* w = fn && p ? fn(p) : nullptr;
  return w ? *w : fallback;
}

// Without a message service the question is answered Cancel: nothing is changed.
int Ask(CVTXpart_program* program, unsigned textId, unsigned style) {
  auto fn = CommandServices().MessageBox;
  return fn ? fn(program, textId, nullptr, style) : IDCANCEL;
}

bool IsCentroidType(int t) { return t == 0 || t == 7 || t == 8 || t == 9 || t == 12 || t == 45; }
bool IsVectorReadType(int t) { return t == 1 || t == 4 || t == 19 || t == 20 || (t >= 36 && t <= 39); }

// The kept copy of a measured feature whose nominals are being edited, one per
// program; owned here until the edit ends.
std::map<CVTXpart_program*, CVTXcommand*>& KeptCopies() {
  static std::map<CVTXpart_program*, CVTXcommand*> copies;
  return copies;
}
}  // namespace

void CVTXbasic_feature::ConvertOut(const CPoint3& stored, int storedKind, int coords, CVTXcommand* alignment,
                                   int isVector, int workplane, CPoint3& out) {
  const double in[3] = {stored.x, stored.y, stored.z};
  double v[3];
  ConvertCoordinateSystem(storedKind, 0, in, coords, workplane, v, alignment, isVector, this);
  out = CPoint3(v[0], v[1], v[2]);
}

void CVTXbasic_feature::gp(int type, int kind, int coords, CVTXcommand* aln, CPoint3& out, int workplane) {
  if (kind == FDATA_TARG) kind = FDATA_THEO;
  const bool meas = kind == FDATA_MEAS;
  const int from = meas ? FDATA_MACHINE : FDATA_CAD;
  if (IsCentroidType(type)) {
    ConvertOut(meas ? m_measCentroid : m_theoCentroid, from, coords, aln, 0, workplane, out);
  } else if (IsVectorReadType(type)) {
    ConvertOut(meas ? m_measVector : m_theoVector, from, coords, aln, 1, workplane, out);
  } else if (type == FDATA_DIAMETER) {
    double r = 0.0;
    auto fn = CommandServices().ProbeCompTipRadius;
    const double d = fn && GetOwner() && fn(GetOwner(), &r) ? 8.0 * r : 0.0;
    out = CPoint3(d, d, d);
  } else if (type == FDATA_LENGTH) {
    out = CPoint3(1, 1, 1);
  } else if (type == FDATA_ANGLE) {
    out = CPoint3(45, 45, 45);
  } else if (type == FDATA_NUM_INPUTS) {
    out = CPoint3(m_numInputs, 0, 0);
  } else if (type == FDATA_MEAS_SECOND_VECTOR) {
    if (meas) ConvertOut(m_measSecondVector, FDATA_MACHINE, coords, aln, 1, workplane, out);
  } else {
    CVTXcommand::gp(type, kind, coords, aln, out, workplane);
  }
}

void CVTXbasic_feature::pp(int type, int kind, int coords, CVTXcommand* aln, double* value, int workplane) {
  if (kind == FDATA_TARG || !value) return;  // the base keeps no targets
  CVTXpart_program* p = GetOwner();
  if (kind == FDATA_THEO && (!p || p->ExecuteMode == 0)) {
    ConfirmWord(p) |= 2;
    if (!bit(ISSEARCHID)) NewSequenceNumber();
  }
  const bool meas = kind == FDATA_MEAS;
  const int to = meas ? FDATA_MACHINE : FDATA_CAD;
  double v[3] = {value[0], value[1], value[2]};
  double out[3];
  if (IsCentroidType(type)) {
    ConvertCoordinateSystem(coords, workplane, v, to, 0, out, aln, 0, this);
    (meas ? m_measCentroid : m_theoCentroid) = CPoint3(out[0], out[1], out[2]);
  } else if (type == FDATA_VECTOR || type == FDATA_RAW_VECTOR) {
    if (type == FDATA_VECTOR) normalize(v);
    ConvertCoordinateSystem(coords, workplane, v, to, 0, out, aln, 1, this);
    (meas ? m_measVector : m_theoVector) = CPoint3(out[0], out[1], out[2]);
  } else if (type == FDATA_NUM_INPUTS) {
    m_numInputs = static_cast<int>(value[0]);
  } else if (type == FDATA_MEAS_SECOND_VECTOR) {
    if (!meas) return;
    ConvertCoordinateSystem(coords, workplane, v, FDATA_MACHINE, 0, out, aln, 1, this);
    m_measSecondVector = CPoint3(out[0], out[1], out[2]);
  } else {
    CVTXcommand::pp(type, kind, coords, aln, value, workplane);
  }
}

void CVTXbasic_feature::update_cad_coords(CVTXcommand* aln, CTransform*) {
  if (!aln) return;
  double c[3] = {m_theoCentroid.x, m_theoCentroid.y, m_theoCentroid.z}, o[3];
  aln->aaforw(0, 2, c, o, 0, nullptr);
  m_theoCentroid = CPoint3(o[0], o[1], o[2]);
  double v[3] = {m_theoVector.x, m_theoVector.y, m_theoVector.z};
  aln->aaforw(1, 2, v, o, 0, nullptr);
  m_theoVector = CPoint3(o[0], o[1], o[2]);
}

void CVTXbasic_feature::update_machine_coords(CVTXcommand* aln, int scaleFlag, double scale) {
  if (!aln) return;
  double c[3] = {m_measCentroid.x, m_measCentroid.y, m_measCentroid.z};
  aln->aaforw(0, 0, c, c, 0, nullptr);
  if (scaleFlag) c[0] *= scale, c[1] *= scale, c[2] *= scale;
  m_measCentroid = CPoint3(c[0], c[1], c[2]);
  double v[3] = {m_measVector.x, m_measVector.y, m_measVector.z};
  aln->aaforw(1, 0, v, v, 0, nullptr);
  m_measVector = CPoint3(v[0], v[1], v[2]);
}

void CVTXbasic_feature::update_with_offsets() {
  auto fn = CommandServices().OffsetAlignment;
  CVTXcommand* aln = fn && GetOwner() ? fn(GetOwner()) : nullptr;
  update_cad_coords(aln, nullptr);
  update_machine_coords(aln, 0, 1.0);
  NewSequenceNumber();
}

void CVTXbasic_feature::copy_meas_to_theo() {
  CVTXcommand* aln = CurrentAlignment();
  double c[3] = {m_measCentroid.x, m_measCentroid.y, m_measCentroid.z};
  double v[3] = {m_measVector.x, m_measVector.y, m_measVector.z};
  pp(FDATA_CENTROID, FDATA_THEO, FDATA_MACHINE, aln, c, 0);
  pp(FDATA_VECTOR, FDATA_THEO, FDATA_MACHINE, aln, v, 0);
}

// One confirmation per edit: the answer is kept in the program's confirmation word
// and the flag on the command until left_the_global_group clears them.
static int ConfirmChange(CVTXbasic_feature* f, int kind, const CBitVector& flag, unsigned short mask,
                         unsigned textId, int type, int coords, CVTXcommand* aln, double* value, int workplane) {
  if (!value) return 0;
  CPoint3 present;
  f->gp(type, kind, coords, aln, present, workplane);
  if ((present - CPoint3(value[0], value[1], value[2])).Length() < 1e-6) return 0;
  unsigned short& word = ConfirmWord(f->GetOwner());
  if (f->bit(flag)) {
    if (!(word & mask)) return 0;
    f->pp(type, kind, coords, aln, value, workplane);
    return 1;
  }
  f->sbit(flag, 1);
  auto automated = CommandServices().AutomationActive;
  if (automated && automated()) {
    word &= static_cast<unsigned short>(~mask);
    return 0;
  }
  if (Ask(f->GetOwner(), textId, 4) != IDYES) {
    word &= static_cast<unsigned short>(~mask);
    return 0;
  }
  word |= mask;
  f->pp(type, kind, coords, aln, value, workplane);
  return 1;
}

int CVTXbasic_feature::ConfirmChangeMeasured(int type, int coords, CVTXcommand* aln, double* value, int wp) {
  return ConfirmChange(this, FDATA_MEAS, CHANGE_MEAS_POPUP, 0x10, 5844, type, coords, aln, value, wp);
}

int CVTXbasic_feature::ConfirmChangeTarget(int type, int coords, CVTXcommand* aln, double* value, int wp) {
  return ConfirmChange(this, FDATA_TARG, CHANGE_TARG_POPUP, 0x20, 655, type, coords, aln, value, wp);
}

void CVTXbasic_feature::ApplyPolarVectorComp(const CPoint3& point, CPoint3& vector) {
  auto fn = CommandServices().PolarVectorCompMode;
  const int mode = fn && GetOwner() ? fn(GetOwner()) : 0;
  const double in[3] = {point.x, point.y, point.z};
  double pol[3];
  CPoint3 nv = vector;
  const double rad = 0.017453292519943295;
  switch (mode) {
    case 1:
      go_polar(in, pol, 0, 0);
      nv = CPoint3(std::cos(pol[1] * rad), std::sin(pol[1] * rad), 0);
      break;
    case 2: {
      go_polar(in, pol, 2, 0);
      auto conv = CommandServices().RiruPolarConvention;
      const bool riru = conv && GetOwner() && conv(GetOwner());
      const double a = pol[1] * rad;
      nv = riru ? CPoint3(std::sin(a), 0, std::cos(a)) : CPoint3(-std::cos(a), 0, std::sin(a));
      break;
    }
    case 3:
      go_polar(in, pol, 1, 0);
      nv = CPoint3(0, std::cos(pol[1] * rad), std::sin(pol[1] * rad));
      break;
    case 4:
      nv = point;
      nv.Normalize();
      break;
    default:
      break;
  }
  if (nv.x * vector.x + nv.y * vector.y + nv.z * vector.z < 0) nv = -nv;
  vector = nv;
}

int CVTXbasic_feature::IsAlignmentCheckSet() {
  CVTXcommand* aln = CurrentAlignment();
  int dummy = 0;
  return aln && aln->check_align(dummy) ? TRUE : FALSE;
}

int CVTXbasic_feature::IsSnapAlignmentCheckSet() { return bit(SNAP) ? IsAlignmentCheckSet() : FALSE; }

// ---------------------------------------------------------------- edits

void CVTXbasic_feature::BeginNominalChange() {
  if (bit(CHANGE_NOMS) || !is_measured_feature_command(0, 0)) return;
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  auto& kept = KeptCopies();
  delete kept[p];
  kept[p] = duplicate_object(0, 1);
  sbit(CHANGE_NOMS, 1);
  auto automated = CommandServices().AutomationActive;
  if (automated && automated()) {
    delete kept[p];
    kept.erase(p);
  }
}

void CVTXbasic_feature::left_the_global_group() {
  CVTXpart_program* p = GetOwner();
  sbit(CHANGE_TARG_POPUP, 0);
  ConfirmWord(p) &= static_cast<unsigned short>(~0x20);
  if (bit(CHANGE_MEAS_POPUP)) {
    sbit(CHANGE_MEAS_POPUP, 0);
    draw_element(1);
  }
  auto& kept = KeptCopies();
  auto it = kept.find(p);
  if (bit(CHANGE_NOMS) && it != kept.end()) {
    // Carrying the change over to the hits belongs to the hit classes; they register
    // it as a service. The question is asked only when they can act on it.
    if (auto carry = CommandServices().CarryNominalChangeToHits) {
      if (Ask(GetOwner(), 604, 4) == IDYES) carry(this, it->second);
    }
    delete it->second;
    kept.erase(it);
  }
  sbit(CHANGE_NOMS, 0);
}

int CVTXbasic_feature::CheckEnoughHits() {
  if (m_numInputs >= GetMinimumHits()) return 1;
  if (auto fn = CommandServices().MessageBox) fn(GetOwner(), 4726, m_id.GetString(), 0);
  return 0;
}

int CVTXbasic_feature::hasMathException(int which) {
  if (!m_mathExceptions) return 0;
  if (which == 2) return m_mathExceptions[0];
  if (which == 3) return m_mathExceptions[1];
  return 1;
}

int CVTXbasic_feature::SetMathExceptionCode(int code, int kind) {
  if (!m_mathExceptions) m_mathExceptions = new int[2]{0, 0};
  m_mathExceptions[kind == 3 ? 1 : 0] = code;
  return code;
}

void CVTXbasic_feature::DeleteMathExceptionRecord() {
  delete[] m_mathExceptions;
  m_mathExceptions = nullptr;
}

UINT CVTXbasic_feature::GetMathExceptionTextId(int code) {
  static const UINT ids[15] = {0, 1600, 1595, 1611, 1597, 1606, 1612, 1596, 654, 500, 658, 4868, 695, 4656, 1895};
  return code >= 1 && code <= 14 ? ids[code] : 0;
}

CVTXcommand* CVTXbasic_feature::LookForDefaultTolerances(CVTXcommand* f, int& found) {
  static int drawScansAsPoints = -1;
  if (drawScansAsPoints < 0) {
    drawScansAsPoints = static_cast<int>(VTXGetProfileDouble(L"Option", L"DrawScansAsPoints", 1));
  }
  found = drawScansAsPoints;
  if (m_kindWord & 4) return f;
  auto tol = CommandServices().DefaultTolerance;
  const double t = tol && GetOwner() ? tol(GetOwner()) : 0.0;
  m_defaultPlusTol = m_defaultMinusTol = t;
  if (!found || !f) return f;
  CVTXcommand* c = f->GetNext();
  while (c) {
    if (!c->is_dimension() || !c->use_pointer(f)) {
      c = c->GetNext();
      continue;
    }
    CVTXcommand* d = c;
    if (c->is_dim_start_location() || c->is_dim_start_trueposition()) {
      CVTXcommand* a = c->GetNext();
      while (a && a->is_dimension() && !a->is_dim_location_axis() && !a->is_dim_tp_location_axis()) a = a->GetNext();
      if (!a || !a->is_dimension()) {  // no axis: go on from the first other command
        c = a;
        continue;
      }
      d = a;
    }
    m_defaultPlusTol = d->get_plus_tol();
    m_defaultMinusTol = d->get_minus_tol(0);
    break;
  }
  return f;
}

void CVTXbasic_feature::SetDefaultTolerances(double plus, double minus) {
  m_defaultPlusTol = plus;
  m_defaultMinusTol = minus;
  FreeFirstIndexList();
  FreeSecondIndexList();
}

void CVTXbasic_feature::GetDefaultTolerances(double& plus, double& minus) {
  plus = m_defaultPlusTol;
  minus = m_defaultMinusTol;
}

namespace {
CString Resource(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}
CString ExceptionText(int code) {
  const UINT id = CVTXbasic_feature::GetMathExceptionTextId(code);
  return id ? Resource(id) : CString();
}
constexpr unsigned kIconWarning = 0x30;
}  // namespace

// Tells the operator which calculation of the feature failed. Silent while messages are
// suppressed; while learning, a code 3 (too few inputs so far) is not reported.
void CVTXbasic_feature::ReportMathException(CVTXcommand* command) {
  auto* f = dynamic_cast<CVTXbasic_feature*>(command);
  if (!f || !f->m_mathExceptions || !CommandServices().MessageBox) return;
  CVTXpart_program* p = f->GetOwner();
  if (CommandServices().MessagesSuppressed && p && CommandServices().MessagesSuppressed(p)) return;
  const int theo = f->m_mathExceptions[0], meas = f->m_mathExceptions[1];
  if ((!p || p->ExecuteMode == 0) && (theo == 3 || meas == 3)) return;
  CString text, part;
  if (theo) {
    part.Format(Resource(4643).GetString(), f->m_id.GetString());
    text += part + ExceptionText(theo);
  }
  if (theo && meas) text += L"\n";
  if (meas) {
    part.Format(Resource(4644).GetString(), f->m_id.GetString());
    text += part + ExceptionText(meas);
  }
  CommandServices().MessageBox(p, 519, text.GetString(), kIconWarning);
}

void CVTXbasic_feature::ReportFeatureMathError(int code) {
  if (!CommandServices().MessageBox ||
      (CommandServices().MessagesSuppressed && GetOwner() && CommandServices().MessagesSuppressed(GetOwner())))
    return;
  CString text;
  text.Format(Resource(4645).GetString(), m_id.GetString());
  if (code) text += ExceptionText(code);
  CommandServices().MessageBox(GetOwner(), 519, text.GetString(), kIconWarning);
}
