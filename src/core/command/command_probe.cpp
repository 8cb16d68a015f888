// Approach checks of measuring commands against the active probe, the start and end
// of a command's motion, the arm a command may run on, and hit counting.
#include <cmath>
#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "geometry/core/Point3.h"

namespace {
constexpr int kEdgePointTypes[2] = {642, 604};
bool IsEdgePoint(int t) { return t == kEdgePointTypes[0] || t == kEdgePointTypes[1]; }
bool IsHitType(int t) { return t >= 104 && t <= 109; }
constexpr double kDegToRad = 0.017453292519943295;

CVTXcommand* CurrentAlignment(CVTXpart_program* p) {
  auto fn = CommandServices().CurrentAlignment;
  return fn && p ? fn(p) : nullptr;
}
}  // namespace

void CVTXcommand::GetOptimumTipVector(CPoint3& vector, CPoint3& point, double* angle) {
  vector = point = CPoint3();
  const int t = type();
  if (feature()) gp(IsEdgePoint(t) ? 19 : 1, 2, 5, CurrentAlignment(m_owner), vector, 0);
  if (angle) {
    const int k = feature();
    *angle = IsEdgePoint(t) ? 45.0 : (k == 1 || k == 4 || k == 7) ? 90.0 : 0.0;
  }
}

int CVTXcommand::IsTipVectorOK(CVTXtip_data* tip, int& reason, int phase, double extra, double override) {
  const auto& probe = CommandServices().probe;
  if (!feature() || !tip || !m_owner) return 0;
  double radius = 0.0;
  CPoint3 tipVector;
  if (probe.TipGeometry) probe.TipGeometry(m_owner, tip, &radius, &tipVector);
  CPoint3 optimum, point;
  double angle = 0.0;
  GetOptimumTipVector(optimum, point, &angle);
  double allowed = override != 0.0 ? override : angle + extra;
  if (allowed == 0.0) allowed = 0.05;
  else if (allowed == 90.0) allowed = 90.05;
  if (optimum.Length() != 0.0 &&
      tipVector.x * optimum.x + tipVector.y * optimum.y + tipVector.z * optimum.z < std::cos(allowed * kDegToRad))
    return 0;
  if (!probe.CountTips || probe.CountTips(m_owner) < 0) return 0;  // no active probe
  reason = 0;
  if (!probe.ExecuteCommandNow || !probe.ExecuteCommandNow(m_owner, tip, phase, this)) return 1;
  const int k = feature();
  if (k == 2 || k == 9 || k == 11) {
    CPoint3 centre, v;
    gp(0, 2, 5, nullptr, centre, 0);
    gp(1, 2, 5, nullptr, v, 0);
    double distance = 10000000.0;
    if (probe.PierceCad && !probe.PierceCad(m_owner, centre, v, &distance)) distance = 10000000.0;
    if (radius / 2.0 > distance) {  // a CAD surface covers the hole
      sbit(FEATURE_NOT_MODELED_IN_SURFACE, 1);
      return 1;
    }
  }
  return 0;
}

long CVTXcommand::CountTipsOnProbe() {
  auto fn = CommandServices().probe.CountTips;
  const long n = fn && m_owner ? fn(m_owner) : 0;
  return n < 0 ? 0 : n;
}

// A tip made only for the check goes again: it is taken out of the probe's tip list
// first, so that the list never holds a deleted tip.
void CVTXcommand::DeleteTipIfAdded(CVTXtip_data* tip, long countBefore) {
  auto remove = CommandServices().probe.RemoveTip;
  if (tip && remove && CountTipsOnProbe() > countBefore) remove(m_owner, tip);
}

int CVTXcommand::CheckVector(double* out) {
  if (bit(NO_APPROACH_VECTOR_FLIP)) return 1;
  CPoint3 vector, point;
  double angle = 0.0;
  GetOptimumTipVector(vector, point, &angle);
  const long before = CountTipsOnProbe();
  CVTXtip_data* tip = CommandServices().probe.ClosestTip && m_owner
                          ? CommandServices().probe.ClosestTip(m_owner, vector, point, angle)
                          : nullptr;
  bool failed = false;
  CPoint3 root(0, 0, 1);
  if (out && tip && CommandServices().probe.RootDirection && CommandServices().probe.RootDirection(m_owner, &root)) {
    double radius = 0.0;
    CPoint3 tipVector;
    if (CommandServices().probe.TipGeometry) CommandServices().probe.TipGeometry(m_owner, tip, &radius, &tipVector);
    *out = root.x * tipVector.x + root.y * tipVector.y + root.z * tipVector.z;
    failed = *out < -0.087155;
  }
  int answer = 0;
  if (!failed) {
    int reason = 1;
    const double extra = CommandServices().probe.ExtraApproachAngle && m_owner
                             ? CommandServices().probe.ExtraApproachAngle(m_owner)
                             : 0.0;
    answer = IsTipVectorOK(tip, reason, 0, extra, 0.0);
  }
  DeleteTipIfAdded(tip, before);
  return answer;
}

namespace {

// The first (or last) nominal probe-centre point of a moving feature, in stored machine
// coordinates; without points, its nominal location in part coordinates. Other commands
// do not move and answer the origin.
CPoint3 MotionEndPoint(CVTXcommand& c, CVTXpart_program* program, bool last) {
  CPoint3 p;
  if (!(c.is_feature() && c.generates_motion())) return p;
  CVTXcommand* alignment = CurrentAlignment(program);
  int count = 0;
  CVTXGenArray* points = nullptr;
  c.get_points(12, 2, 11, alignment, &count, points, 0);
  std::unique_ptr<CVTXGenArray> owned(points);  // the answered array is ours to delete
  if (points && points->GetSize() > 0) {
    const double* v = points->get_item(last ? points->GetSize() - 1 : 0);
    if (v && points->GetElementSize() >= static_cast<int>(3 * sizeof(double))) return CPoint3(v[0], v[1], v[2]);
  }
  c.gp(0, 2, 13, alignment, p, 0);
  return p;
}

}  // namespace

CPoint3 CVTXcommand::GetStartPos() { return MotionEndPoint(*this, m_owner, false); }

CPoint3 CVTXcommand::GetEndPos() { return MotionEndPoint(*this, m_owner, true); }

bool CVTXcommand::IsCommandValidForArm(bool quiet, int arm, int* switchTo) {
  if (switchTo) *switchTo = 0;
  CVTXpart_program* p = m_owner;
  const bool automated = CommandServices().AutomationActive && CommandServices().AutomationActive();
  if (p && !p->ExecuteMode && p->MultiArmMode && !CanExecuteOnMultipleArms() &&
      GetExecutionArm(false) != p->CurrentLearnArm) {
    if (quiet || automated) return false;
    const int answer = CommandServices().MessageBox ? CommandServices().MessageBox(p, 4673, nullptr, 4) : 0;
    if (answer == 6) {
      const int a = GetExecutionArm(false);
      if (a >= 1 && a <= 4) {
        p->CurrentLearnArm = a;
        if (switchTo) *switchTo = a;
      }
    }
    return false;
  }
  if (m_supportedProbeTypes == 0xFFFF) return true;
  const unsigned kind =
      CommandServices().probe.ActiveProbeType && p ? CommandServices().probe.ActiveProbeType(p, arm) : 0;
  if (kind & m_supportedProbeTypes) return true;
  if (!quiet && !automated && CommandServices().MessageBox)
    CommandServices().MessageBox(p, 1868, TypeDescription().GetString(), 0);
  return false;
}

void CVTXcommand::CountHits(CVTXcommand* hit, int& count, int& position) {
  if (!hit) return;
  CVTXcommand* c = hit->GetPrev();
  while (c && IsHitType(c->type())) c = c->GetPrev();
  if (!c) return;
  count = position = 0;
  for (CVTXcommand* h = c->GetNext(); h && IsHitType(h->type()); h = h->GetNext()) {
    ++count;
    if (h == hit) position = count;
  }
}
