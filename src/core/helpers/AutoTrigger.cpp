#include "core/helpers/AutoTrigger.h"

#include <cmath>

#include "core/command/command.h"
#include "core/helpers/AutoTriggerBeep.h"
#include "core/helpers/HelperServices.h"
#include "core/program/MachineRequestBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "geometry/core/Intersections.h"
#include "geometry/core/Transform.h"

namespace {

// Request flag bit that keeps a request out of plane mode.
constexpr DWORD NO_TRIGGER_PLANE = 0x200000;

// Mode and coordinate option of the item reads.
constexpr int THEORETICAL = 3;
constexpr int MEASURED = 2;
constexpr int ITEM_OPTION = 11;

bool IsManualHitOrMeasurePoint(const CMachineRequestBase* r) {
  const int type = r->GetType();
  return type == REQ_MANUAL_HIT || type == REQ_MEASURE_POINT;
}

// Auto features whose target plane auto trigger knows (legacy and contact kinds).
bool IsPlaneAutoFeature(int type) {
  switch (type) {
    case 648: case 649: case 642: case 625: case 650: case 651: case 652:
    case 612: case 621: case 604: case 618: case 619: case 622: case 627:
      return true;
    default:
      return false;
  }
}

// Measured circle, line, round slot and square slot.
bool IsPlaneMeasuredFeature(int type) { return type == 202 || type == 204 || type == 208 || type == 209; }

double UnitFactor(CVTXpart_program* program) { return program->Units == 1 ? 25.4 : 1.0; }

// Target point, vector and zone depth of the feature the request measures.
void TriggerTarget(CVTXpart_program* program, CMachineRequestBase* r, CVTXcommand* alignment, CPoint3& target,
                   CPoint3& vector, double& depth) {
  CVTXcommand* feature = r->m_feature;
  CVTXcommand* measured = r->m_secondCommand;
  if (!IsPlaneMeasuredFeature(measured->type())) {
    const int type = feature->type();
    feature->gp(0, THEORETICAL, ITEM_OPTION, alignment, target, 0);
    CPoint3 zone;
    feature->gp(21, THEORETICAL, ITEM_OPTION, alignment, zone, 0);
    depth = zone.x;
    if (depth == 0.0) {
      CPoint3 millimetres;
      feature->gp(26, THEORETICAL, ITEM_OPTION, alignment, millimetres, 0);
      depth = 2.0 * (millimetres.x * UnitFactor(program) / 25.4);
    }
    const int vectorItem = type == 642 || type == 604 ? 19 : 1;
    feature->gp(vectorItem, THEORETICAL, ITEM_OPTION, alignment, vector, 0);
    return;
  }
  CVTXcommand* nominal = nullptr;
  if (auto fn = HelperServices().MeasuredNominal) nominal = fn(measured);
  CVTXcommand* source = nominal ? nominal : measured;
  const int mode = nominal ? THEORETICAL : MEASURED;
  source->gp(0, mode, ITEM_OPTION, alignment, target, 0);
  source->gp(1, mode, ITEM_OPTION, alignment, vector, 0);
  depth = program->LastAutoFeatureZoneDepth;
}

// Plane mode; -1 when it does not apply.
int PlaneTrigger(CVTXpart_program* program, CModalSettingsBase* e, CMachineRequestBase* r, CPoint3& position,
                 CPoint3& vector, const CPoint3& previous, int* beep) {
  if (!e->TriggerPlaneOn || !r->m_feature || !r->m_secondCommand) return -1;
  if (r->TestFlag(NO_TRIGGER_PLANE) || !IsManualHitOrMeasurePoint(r)) return -1;
  if (!IsPlaneAutoFeature(r->m_feature->type()) && !IsPlaneMeasuredFeature(r->m_secondCommand->type())) return -1;

  CPoint3 target, normal;
  double depth = 0.0;
  TriggerTarget(program, r, e->CurrentAlignment, target, normal, depth);

  CPoint3 direction = position - previous;
  direction.Normalize();

  const CPoint3 onPlane = target - normal * (depth / 2.0);
  CTransform frame;
  double n[3] = {normal.x, normal.y, normal.z};
  const double o[3] = {onPlane.x, onPlane.y, onPlane.z};
  frame.LevelToVector(n, o, 0);
  const double now = frame.go_trans(position).z;
  const double before = frame.go_trans(previous).z;

  if ((now > 0.0 && before < 0.0) || (now < 0.0 && before > 0.0)) {
    CPoint3 hit;
    // The motion crossed the plane, so the line cannot be parallel to it.
    if (IntersectLineWithPlane(onPlane, normal, position, direction, &hit)) {
      position = hit;
      vector = r->m_vector;
      return 1;
    }
  }
  if (beep && e->AutoTriggerBeep) *beep = CalcBeepFrequency(program, now);
  return 0;
}

int RadiusTrigger(CVTXpart_program* program, CModalSettingsBase* e, CMachineRequestBase* r, const CPoint3& position,
                  CPoint3& vector, int* beep) {
  if (!e->AutoTriggerOn || !IsManualHitOrMeasurePoint(r)) return 0;
  if (r->m_command && r->m_command->get_alignment(0, 1).IsIdentity()) return 0;

  const CPoint3 line = r->m_vector;
  const CPoint3 offset = position - program->AutoTriggerPoint;
  // t is the signed distance from the line. On the line itself the cross product
  // vanishes and the unit cross would stand in (0, 0, 1): the distance there is 0.
  double t = 0.0;
  if (line.Cross(offset).LengthSquared() > 0.0) t = offset * line.UnitCross(line.UnitCross(offset));
  if (std::fabs(t) <= e->AutoTriggerDist) {
    vector = line;
    return 1;
  }
  if (beep && e->AutoTriggerBeep) *beep = CalcBeepFrequency(program, t);
  return 0;
}

}  // namespace

int AutoTrigger(CVTXpart_program* program, CPoint3& position, CPoint3& vector, CPoint3 previous, int* beep) {
  if (beep) *beep = 0;
  if (!program) return 0;
  CModalSettingsBase* e = program->ActiveSettings;
  CMachineRequestBase* r = e ? e->CurrentRequest : nullptr;
  if (!r) return 0;
  const int plane = PlaneTrigger(program, e, r, position, vector, previous, beep);
  if (plane >= 0) return plane;
  return RadiusTrigger(program, e, r, position, vector, beep);
}
