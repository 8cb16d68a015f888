#include "probes/MachineModelJoints.h"
#include "core/registration/RegistrationIndex.h"

#include <cmath>

#include "core/helpers/HelperServices.h"
#include "core/helpers/MachineDrawing.h"
#include "core/helpers/MachineMappingState.h"
#include "core/program/GraphicsServices.h"
#include "core/helpers/TextTools.h"
#include "core/program/part_program.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"

namespace {

CTransform Frame(bool (*fn)(CVTXpart_program*, CTransform*), CVTXpart_program* program) {
  CTransform t;
  if (fn) fn(program, &t);
  return t;
}

// The main program's machine transform of the graphics, the identity without one.
CTransform MachineFrame(CVTXpart_program* program) {
  CTransform t;
  if (auto fn = GraphicsServices().MachineTransform; fn && !fn(program, t)) t = CTransform();
  return t;
}

CMachineMappingState* Arm1MachineOf(CVTXpart_program* program) {
  return HelperServices().Arm1Machine ? HelperServices().Arm1Machine(program) : nullptr;
}

CMachineDrawing* DrawingOf(CVTXpart_program* program, int arm) {
  if (!program || arm < 0 || arm > 3) return nullptr;
  return &program->MachineDrawing[arm];
}

double& Coordinate(CPoint3& p, int index) { return index == 0 ? p.x : (index == 1 ? p.y : p.z); }

CPoint3 Minus(const CPoint3& a, const CPoint3& b) { return CPoint3(a.x - b.x, a.y - b.y, a.z - b.z); }
CPoint3 Plus(const CPoint3& a, const CPoint3& b) { return CPoint3(a.x + b.x, a.y + b.y, a.z + b.z); }
double Dot(const CPoint3& a, const CPoint3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
CPoint3 Scaled(const CPoint3& a, double s) { return CPoint3(a.x * s, a.y * s, a.z * s); }

CPoint3 Vector(const CTransform& t, const CPoint3& v, bool into) {
  const double in[3] = {v.x, v.y, v.z};
  double out[3];
  if (into) t.go_trans(1, in, out, 0);
  else t.out_trans(1, in, out, 0);
  return CPoint3(out);
}

CTransform WithoutOrigin(CTransform t) {
  t.SetOrigin(CPoint3());
  return t;
}

// Vision machines whose carried table component gets its own correction.
bool HasSecondTableCorrection(const CString& name) {
  for (const wchar_t* model : {L"NTQ61K", L"TQ61", L"OPTRA", L"VURN_OPTRA_300", L"ZUVO", L"TORQA500"})
    if (name.CompareNoCase(model) == 0) return true;
  return false;
}

// The components the collision ids stand for, in id order, with each one's id.
void CollisionComponents(CVTXpart_program* program, int arm, CProbeComponent* head,
                         std::vector<std::pair<int, CProbeComponent*>>* out) {
  const bool first = arm < 2;
  auto add = [&](CProbeComponent* root, int base) {
    out->emplace_back(base, root);
    for (int k = 1; k <= 6; ++k) {
      CProbeComponent* j = root->get_joint(k);
      if (!j) break;
      out->emplace_back(base + k, j);
    }
  };
  if (head) add(head, first ? 26 : 15);
  if (CMachineDrawing* d = DrawingOf(program, arm))
    if (d->model) add(d->model, first ? 19 : 8);
}

}  // namespace

CMachineModelServices& MachineModelServices() {
  static CMachineModelServices services;
  return services;
}

int SetCMMJoints(CVTXpart_program* program, int arm, CPoint3& position, CPoint3& excess, CPoint3& reached) {
  excess = CPoint3();
  CMachineDrawing* drawing = DrawingOf(program, arm);
  if (!drawing || !drawing->model) return 0;
  const CTransform machine = MachineFrame(program);
  CPoint3 p = machine.out_trans(position);
  const CPoint3 d = Minus(p, drawing->origin);
  CPoint3 stored = d;
  CProbeComponent* model = drawing->model;
  for (int i = 0; i < 3; ++i) {
    if (drawing->axisJoint[i] < 0) continue;
    const int index = drawing->axisIndex[i] >= 0 && drawing->axisIndex[i] <= 2 ? drawing->axisIndex[i] : i;
    CPoint3 dd = d;
    Coordinate(stored, index) = model->set_joint(drawing->axisJoint[i], Coordinate(dd, index));
  }
  if (drawing->tableJoint >= 0) {
    CMachineMappingState* m = Arm1MachineOf(program);
    const int word = m ? m->Table[(m->RotabMode & 8) ? 1 : 0].Direction : 0;
    const double angle = m ? m->CurrentTableAngle : 0.0;
    model->set_joint(drawing->tableJoint, word == 1 ? -angle : angle);
  }
  const CPoint3 diff = Minus(stored, d);
  const int result = std::sqrt(Dot(diff, diff)) > 0.0001 ? 1 : 0;
  excess = diff;
  p = Plus(p, excess);
  reached = p;
  model->get_transform();
  int joints = 0;
  if (CProbeComponent* table = model->get_table(joints); table && joints >= 1) {
    const CPoint3 axis = Vector(table->placement, table->tip_vector, false);
    p = Minus(p, Scaled(axis, Dot(p, axis)));
    CProbeComponent* carried = table->connection_count > 0 ? table->connections[0].child : nullptr;
    if (carried && HasSecondTableCorrection(model->name)) {
      const CPoint3 v = Vector(carried->placement, carried->tip_vector, false);
      if (v.x * v.x != axis.x * axis.x || v.y * v.y != axis.y * axis.y || v.z * v.z != axis.z * axis.z)
        p = Minus(p, Scaled(v, Dot(p, v)));
    }
  }
  position = machine.go_trans(p);
  excess = Vector(machine, excess, true);
  reached = machine.go_trans(reached);
  return result;
}

std::vector<int> CollisionJointIds(CVTXpart_program* program, int arm, CProbeComponent* head) {
  std::vector<std::pair<int, CProbeComponent*>> components;
  CollisionComponents(program, arm, head, &components);
  std::vector<int> ids;
  for (const auto& c : components) ids.push_back(c.first);
  ids.push_back(0);
  return ids;
}

std::vector<double> CollisionJointTransforms(CVTXpart_program* program, int arm, CProbeComponent* head) {
  std::vector<std::pair<int, CProbeComponent*>> components;
  CollisionComponents(program, arm, head, &components);
  CMachineMappingState* m = Arm1MachineOf(program);
  const CTransform headInverse = m ? m->HeadTransform.Inverse() : CTransform();
  const CTransform graphics =
      WithoutOrigin(MachineFrame(program).Combine(Frame(MachineModelServices().GraphicsTransform, program)));
  const int headIds = head ? (arm < 2 ? 26 : 15) : -1;
  std::vector<double> out;
  for (const auto& c : components) {
    CTransform t = c.second->placement.Inverse();
    if (m && m->AxisTransformOn) t = t.Combine(WithoutOrigin(m->AxisTransform));
    if (head && c.first >= headIds && c.first <= headIds + 6) t = t.Combine(headInverse);
    t = t.Combine(graphics);
    double record[12];
    t.GetRecord(record);
    out.insert(out.end(), record, record + 12);
  }
  return out;
}

void UpdateMachineModelForCollision(CVTXpart_program* program, int arm, const CPoint3& wrist, CProbeComponent* head) {
  CMachineDrawing* drawing = DrawingOf(program, arm);
  if (drawing && drawing->model) {
    CPoint3 position = MachineFrame(program).go_trans(CPoint3());
    CPoint3 excess, reached;
    SetCMMJoints(program, arm, position, excess, reached);
  }
  if (head) {
    head->set_joint(0, wrist.y);
    head->set_joint(1, wrist.x);
    head->set_joint(2, wrist.z);
    head->get_transform();
  }
  if (program && program->GetDisplayData() && MachineModelServices().CollDetectSetTransforms) {
    const std::vector<int> ids = CollisionJointIds(program, arm, head);
    const std::vector<double> transforms = CollisionJointTransforms(program, arm, head);
    MachineModelServices().CollDetectSetTransforms(program, ids.data(), transforms.data());
  }
}

void ProbeGraphicsPosition(CVTXpart_program* program, const CPoint3& position, CPoint3& out, CVTXtip_data* tip,
                           void* alignment) {
  CPoint3 v = tip ? CPoint3(tip->get_xyz()) : CPoint3();
  if (CMachineMappingState* m = Arm1MachineOf(program); m && m->AxisTransformOn) {
    v = Vector(m->AxisTransform, v, true);
    if (m->HeadSwitches && !m->HeadTransform.IsIdentity()) v = Vector(m->HeadTransform, v, false);
  }
  const CTransform machine = MachineFrame(program);
  if (alignment && MachineModelServices().AlignmentForward)
    MachineModelServices().AlignmentForward(program, alignment, &v);
  else v = Vector(machine, v, true);
  const CTransform graphics = Frame(MachineModelServices().GraphicsTransform, program);
  const CTransform second = Frame(MachineModelServices().SecondMachineTransform, program);
  CPoint3 p = graphics.go_trans(position);
  v = Vector(graphics, v, true);
  p = second.go_trans(p);
  v = Vector(second, v, true);
  out = Plus(p, v);
}

VTX_INDEX_REGISTRATION_TABLE(MachineModelServices, CMachineModelServices, "probes/MachineModelJoints.h")
