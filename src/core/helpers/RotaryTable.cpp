#include "core/helpers/RotaryTable.h"

#include <cmath>

#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MachineMappingState.h"
#include "core/helpers/TempComp.h"
#include "geometry/core/Point3.h"

namespace {

// The program unit factor the working transform was last built for; -1 at first so
// that the first call builds.
double g_tableUnitFactor = -1.0;

constexpr int kSuppressTable = 0x100 | 0x200;

CMachineMappingState* Arm1Of(CMachineMappingState* machine) {
  auto fn = HelperServices().Arm1Machine;
  CMachineMappingState* m = fn ? fn(machine->GetMappingProgram()) : nullptr;
  return m ? m : machine;
}

int Query(int (*fn)(CVTXpart_program*), CVTXpart_program* program) { return fn && program ? fn(program) : 0; }

// The CNC link's work offset and alignment; 0 when the program has none.
int CncLink(CVTXpart_program* program, CPoint3& u, CVTXcommand*& a) {
  auto fn = HelperServices().CncLink;
  if (!fn || !program) return 0;
  CPoint3 offset = u;
  CVTXcommand* alignment = a;
  int link = fn(program, &offset, &alignment);
  if (link) {
    u = offset;
    a = alignment;
  }
  return link;
}

// Turns an axis code (0, 1, 2 the positive X, Y, Z axes, 3 to 5 the negative ones)
// into a turn of the frame about that axis.
void RotateAboutTableAxis(CTransform& t, int axisCode, double radians) {
  static const int kWorkplaneOfAxis[3] = {1, 2, 0};  // X, Y, Z as the workplane whose normal they are
  if (axisCode < 0 || axisCode > 5) axisCode = 2;
  if (axisCode >= 3) radians = -radians;
  t.RotateAboutAxis(radians, kWorkplaneOfAxis[axisCode % 3]);
}

void BuildWorkingTransform(CMachineMappingState* arm1, double angle, double unit) {
  const CRotaryTableData& table = arm1->Table[(arm1->RotabMode & 8) ? 1 : 0];
  CTransform& w = arm1->WorkingTransform;
  if (!arm1->RotabIsIndex) {
    w = table.Calibration;
    double s = angle;
    if (table.AxisCode >= 0 && table.AxisCode <= 2 && table.Direction == 0) s = -s;
    if (table.AxisCode >= 3 && table.AxisCode <= 5 && table.Direction == 1) s = -s;
    RotateAboutTableAxis(w, table.AxisCode, s * 3.141592653589793 / 180.0);
  } else {
    double a = angle;
    double inc = table.Increment > 0.01 ? table.Increment : 1.0;
    if (std::isfinite(a)) {
      a = std::fmod(a, 360.0);
      if (a < 0) a += 360.0;
      if (a == 0.0 && angle > 0) a = 360.0;  // 360 itself stays 360
    } else {
      a = 0.0;
    }
    long index = static_cast<long>((a + inc / 2.0) / inc);
    if (index < 0 || index >= static_cast<long>(table.Index.size())) index = 0;
    w = table.Index.empty() ? CTransform() : table.Index[index];
  }
  CPoint3 origin;
  w.GetOrigin(origin);
  origin *= unit / 25.4;
  w.SetOrigin(origin);
  ++arm1->TableBuilds;
}

// Brings the working transform up to date for the angle in use. Returns false when the
// machine has no table.
bool UpdateTable(CMachineMappingState* arm1, double angle, double unit) {
  if (!arm1->RotabMode) return false;
  if (!arm1->ExternalTable && !(arm1->RotabIsManual & 2)) {
    if (angle != arm1->CurrentTableAngle || unit != g_tableUnitFactor) {
      BuildWorkingTransform(arm1, angle, unit);
      arm1->CurrentTableAngle = angle;
    }
  } else if (arm1->CurrentTableAngle != arm1->ReportedAngleKey || unit != g_tableUnitFactor) {
    BuildWorkingTransform(arm1, arm1->CurrentTableAngle, unit);
    arm1->ReportedAngleKey = arm1->CurrentTableAngle;
  }
  g_tableUnitFactor = unit;
  return true;
}

void ScaleOrigin(CTransform& t, double factor) {
  CPoint3 o;
  t.GetOrigin(o);
  o *= factor;
  t.SetOrigin(o);
}

CPoint3 TipVectorForVolcomp(CVTXtip_data* tip, double factor) {
  CPoint3 v;
  if (tip && HelperServices().TipMeasOffset) HelperServices().TipMeasOffset(tip, &v);
  v *= factor;
  return v;
}

bool IsWristTip(CVTXtip_data* tip) {
  auto fn = HelperServices().TipType;
  return tip && fn && (fn(tip) & 0x100);
}

void TempCompTrace(CVTXpart_program* program, const CPoint3& before, const CPoint3& after, bool out) {
  int mode = Query(HelperServices().TempCompMode, program);
  if (!Query(HelperServices().TempCompOn, program) || mode == 2 || mode == 3) return;
  HelperTrace(out ? L"Tempcomp rot_out_table AXIS comp %lf %lf %lf ->" : L"Tempcomp rot_to_table AXIS comp %lf %lf %lf ->",
              before.x, before.y, before.z);
  HelperTrace(out ? L"%lf %lf %lf : comp>\n" : L"%lf %lf %lf : comp<\n", after.x, after.y, after.z);
}

}  // namespace

void GetCncWorkOffset(CVTXpart_program* program, CPoint3& offset, CVTXcommand*& alignment) {
  CncLink(program, offset, alignment);
}

void rot_to_table(CMachineMappingState* machine, int kind, CPoint3& p, double angle, CVTXtip_data* tip,
                  const double* wristAngles) {
  if (!machine) return;
  CVTXpart_program* program = machine->GetMappingProgram();
  CMachineMappingState* arm1 = Arm1Of(machine);
  const double unit = ProgramUnitFactor(program);
  CPoint3 u;
  CVTXcommand* a = nullptr;
  const int link = CncLink(program, u, a);
  if (link && kind == 0) p += u;
  if (link == 2 && machine->VolcompLoaded() && kind != 1) {
    CPoint3 v = TipVectorForVolcomp(tip, -25.4 / unit);
    if (a) a->aaback(1, 0, &v.x, &v.x, 0, nullptr);
    p *= 25.4 / unit;
    machine->CompensateFromCMM(v, p, p);
    p *= unit / 25.4;
  }
  if (kind == 0) {
    CPoint3 before = p;
    DoTempComp(machine, 1, p);
    TempCompTrace(program, before, p, false);
  }
  if (machine->LeapfrogActive && machine->LeapfrogApplied) machine->Leapfrog.go_trans(kind, &p.x, &p.x, 0);
  if (const CTransform* station =
          HelperServices().StationTransform && program ? HelperServices().StationTransform(program) : nullptr)
    station->go_trans(kind, &p.x, &p.x, 0);
  if (machine->CmmCalibratedAsSlave) {
    CTransform slave = machine->SlaveCalibration;  // the stored one stays in millimetres
    ScaleOrigin(slave, unit / 25.4);
    slave.out_trans(kind, &p.x, &p.x, 0);
  }
  if (program && Query(HelperServices().CanUseArm1Machine, program)) {
    p.x = -p.x;
    p.y = -p.y;
  }
  if (!wristAngles && machine->GetWristType()) {
    CMachineMappingState* current =
        HelperServices().CurrentArmMachine && program ? HelperServices().CurrentArmMachine(program) : nullptr;
    wristAngles = (current ? current : arm1)->CurrentWristAngles();
  }
  if (IsWristTip(tip) && wristAngles && machine->HasWristData() && !arm1->RemoteSlave)
    machine->CalcWristTip(wristAngles, tip);
  if (kind == 0 && tip && !link && HelperServices().TipSubtractOffset) HelperServices().TipSubtractOffset(tip, &p.x, 0);
  if (UpdateTable(arm1, angle, unit) && !(arm1->RotabMode & kSuppressTable))
    arm1->WorkingTransform.go_trans(kind, &p.x, &p.x, 0);
  if (kind == 0) PartTempComp(program, p, 0);
  if (link && arm1->RotabMode && kind == 0 && !(arm1->RotabMode & kSuppressTable)) {
    CPoint3 o;
    arm1->WorkingTransform.GetOrigin(o);
    p += o;
  }
  if (kind == 0 && tip && HelperServices().TipMagnificationOffset) {
    CPoint3 m;
    HelperServices().TipMagnificationOffset(tip, &m);
    p -= m;
  }
  if (link) {
    if (kind == 0) p -= u;
    if (a) a->aaback(kind, 0, &p.x, &p.x, 0, nullptr);
  }
}

void rot_out_table(CMachineMappingState* machine, int kind, CPoint3& p, double angle, CVTXtip_data* tip,
                   const double* wristAngles) {
  if (!machine) return;
  auto& s = HelperServices();
  CVTXpart_program* program = machine->GetMappingProgram();
  CMachineMappingState* arm1 = Arm1Of(machine);
  const double unit = ProgramUnitFactor(program);
  CPoint3 u;
  CVTXcommand* a = nullptr;
  const int link = CncLink(program, u, a);
  if (link) {
    if (a) a->aaforw(kind, 0, &p.x, &p.x, 0, nullptr);
    if (kind == 0) p += u;
  }
  if (kind == 0 && tip && s.TipMagnificationOffset) {
    CPoint3 m;
    s.TipMagnificationOffset(tip, &m);
    p += m;
  }
  if (link && arm1->RotabMode && kind == 0 && !(arm1->RotabMode & kSuppressTable)) {
    CPoint3 o;
    arm1->WorkingTransform.GetOrigin(o);  // from the last build, before this call's table stage
    p -= o;
  }
  if (!tip && program && Query(s.ExecuteMode, program) && !Query(s.PathMode, program)) {
    HelperTrace(L"WARNING:  No tip passed in to rot_out_table\n");
    if (s.NearestLoadedTip) tip = s.NearestLoadedTip(program);
    if (!tip) HelperTrace(L"SERIOUS WARNING:  No tip available for rot_out_table\n");
  }
  if (kind == 0) PartTempCompInverse(program, p, 0);
  if (UpdateTable(arm1, angle, unit) && !(arm1->RotabMode & kSuppressTable))
    arm1->WorkingTransform.out_trans(kind, &p.x, &p.x, 0);
  if (machine->GetWristType() && !wristAngles && machine->HasWristData()) wristAngles = machine->CurrentWristAngles();
  if (IsWristTip(tip) && wristAngles && machine->HasWristData()) machine->CalcWristTip(wristAngles, tip);
  if (kind == 0 && tip && !link && s.TipAddOffset) s.TipAddOffset(tip, &p.x, 0);
  if (program && Query(s.CanUseArm1Machine, program)) {
    p.x = -p.x;
    p.y = -p.y;
    HelperTrace(L"ReverseAxis: (rot_out_table) After reversing axes %lf, %lf, %lf\n", p.x, p.y, p.z);
  }
  if (machine->CmmCalibratedAsSlave && !arm1->RemoteSlave) {
    CTransform slave = machine->SlaveCalibration;
    ScaleOrigin(slave, unit / 25.4);
    slave.go_trans(kind, &p.x, &p.x, 0);
  }
  if (const CTransform* station = s.StationTransform && program ? s.StationTransform(program) : nullptr)
    station->out_trans(kind, &p.x, &p.x, 0);
  if (machine->LeapfrogActive) machine->Leapfrog.out_trans(kind, &p.x, &p.x, 0);
  if (kind == 0) {
    CPoint3 before = p;
    DoTempComp(machine, 0, p);
    TempCompTrace(program, before, p, true);
  }
  if (link == 2 && machine->VolcompLoaded() && kind != 1) {
    CPoint3 v = TipVectorForVolcomp(tip, 25.4 / unit);
    if (a) a->aaback(1, 0, &v.x, &v.x, 0, nullptr);
    p *= 25.4 / unit;
    machine->CompensateToCMM(v, p, p);
    p *= unit / 25.4;
  }
  if (link && kind == 0) p -= u;
}
