#include "core/callbacks/HitReports.h"

#include <cmath>

#include "core/callbacks/ProbeKinds.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/part_program.h"
#include "core/settings/Terminal.h"

namespace {

CString Values(const double* v, int n) {
  CString text;
  for (int i = 0; i < n; ++i) {
    if (i) text += L",";
    text += v ? CString(dblvstr(v[i])) : CString(L"NULL");
  }
  return text;
}

CString Relay(CMachineInterface* machine, int mode, const double* xyz) {
  if (!xyz) return CString(L"NULL");
  if (HitReportServices().RelayPointText) return HitReportServices().RelayPointText(machine, mode, xyz);
  return Values(xyz, 3);
}

CFovCache g_fov;

}  // namespace

CHitReportServices& HitReportServices() {
  static CHitReportServices services;
  return services;
}

void send_hit(CMachineInterface* machine, double* position, double* vector, double* wristAB, double angle, int,
              int, double* shank, int marker) {
  CVTXpart_program* program =
      HitReportServices().ProgramOfMachine ? HitReportServices().ProgramOfMachine(machine) : nullptr;
  const int arm = HitReportServices().ArmOfMachine ? HitReportServices().ArmOfMachine(machine) : 1;
  if (HitReportServices().TakesHitsFromArm && !HitReportServices().TakesHitsFromArm(program, arm)) return;
  if (IsVisionProbe(program, arm)) return;  // vision hits come through the live image
  if (HitReportServices().TableAngle) HitReportServices().TableAngle(program, &angle);

  double ab[2] = {0, 0};
  bool fromDriver = false;
  bool haveAngles = false;
  if (HitReportServices().ExternalHeadAngles && HitReportServices().ExternalHeadAngles(machine, &ab[0], &ab[1])) {
    haveAngles = true;
  } else if (wristAB) {
    ab[0] = wristAB[0];
    ab[1] = wristAB[1];
    haveAngles = fromDriver = true;
  }
  debug.Printf(L"SENDHIT: pnt=%s vect=%s ph9=%s rotangle=%lf iArm=%d, shank_vect=%s\n", Values(position, 3).GetString(),
               Values(vector, 3).GetString(), Values(haveAngles ? ab : nullptr, 2).GetString(), angle, arm,
               Values(shank, 3).GetString());
  if (!position || !vector) return;

  if (HitReportServices().IppDrivesProgram && HitReportServices().IppDrivesProgram(program)) {
    if (HitReportServices().IppSendHit)
      HitReportServices().IppSendHit(position, vector, haveAngles ? ab : nullptr, angle);
    return;
  }
  if (HitReportServices().DropsHits && HitReportServices().DropsHits(program)) return;
  if (HitReportServices().IsSlaveStation && HitReportServices().IsSlaveStation(program)) {
    CString line;
    line.Format(L"HIT%s,%s,%lf,%lf,%lf,SV%s\n", Relay(machine, 0, position).GetString(),
                Relay(machine, 1, vector).GetString(), ab[0], ab[1], angle, Relay(machine, 1, shank).GetString());
    if (HitReportServices().SendArmRelayLine) HitReportServices().SendArmRelayLine(machine, line);
    return;
  }
  if (program && program == global_part_program_start) {
    debug.Printf(L"SENDHIT: Ignored\n");
    return;
  }
  debug.Printf(L"wristab_add ARM=%d\n",
               HitReportServices().LoadProbeExecutionArm ? HitReportServices().LoadProbeExecutionArm(program) : -1);
  if (fromDriver && HitReportServices().CorrectWristAngles)
    HitReportServices().CorrectWristAngles(program, machine, ab, 2);
  if (HitReportServices().MultipleArms && HitReportServices().MultipleArms(program) &&
      HitReportServices().SwitchMainFrameArm && (arm == 1 || arm == 2)) {
    HitReportServices().SwitchMainFrameArm(program, arm);
  }

  double* record = new double[HIT_RECORD_SIZE]();
  for (int i = 0; i < 3; ++i) {
    record[HIT_X + i] = position[i];
    record[HIT_I + i] = vector[i];
    record[HIT_SHANK_I + i] = shank ? shank[i] : vector[i];
  }
  if (HitReportServices().RotToTable) {
    HitReportServices().RotToTable(program, 0, &record[HIT_X], angle, ab);
    HitReportServices().RotToTable(program, 1, &record[HIT_I], angle, ab);
    HitReportServices().RotToTable(program, 1, &record[HIT_SHANK_I], angle, ab);
  }
  record[HIT_WRIST_A] = ab[0];
  record[HIT_WRIST_B] = ab[1];
  record[HIT_ROTARY_ANGLE] = angle;
  record[HIT_MARKER] = marker ? 99.0 : 0.0;
  if (HitReportServices().SetLastHitPosition) HitReportServices().SetLastHitPosition(program, &record[HIT_X]);
  if (HitReportServices().LearnHitEvent) HitReportServices().LearnHitEvent(machine, record);
  if (!HitReportServices().PostLearnHit || !HitReportServices().PostLearnHit(program, record)) delete[] record;
}

bool FovNeedsRedraw(CFovCache& cache, const CFovState& now) {
  bool redraw = !cache.valid;
  auto moved = [](const double* a, const double* b, double limit) {
    for (int i = 0; i < 3; ++i)
      if (std::fabs(a[i] - b[i]) > limit) return true;
    return false;
  };
  if (!redraw) {
    const double dx = now.centre[0] - cache.centre[0], dy = now.centre[1] - cache.centre[1],
                 dz = now.centre[2] - cache.centre[2];
    redraw = std::sqrt(dx * dx + dy * dy + dz * dz) > now.sizeLimit || std::fabs(now.angle - cache.angle) > 0.001 ||
             moved(now.position, cache.position, 0.001) || now.arm != cache.arm || now.tip != cache.tip ||
             now.probe != cache.probe || (now.zoomMatters && now.zoom != cache.zoom);
  }
  if (!redraw) return false;
  cache.valid = true;
  for (int i = 0; i < 3; ++i) {
    cache.centre[i] = now.centre[i];
    cache.position[i] = now.position[i];
  }
  cache.angle = now.angle;
  cache.arm = now.arm;
  cache.tip = now.tip;
  cache.probe = now.probe;
  cache.zoom = now.zoom;
  return true;
}

void UpdateReadouts(CMachineInterface* machine, double* position, double* rotaryAngle, double* wristABC,
                    unsigned flags, int value, double a, double b, double c, double* extra, double d) {
  CVTXpart_program* program =
      HitReportServices().ProgramOfMachine ? HitReportServices().ProgramOfMachine(machine) : nullptr;
  if (!position) return;
  if (HitReportServices().ReadoutHold && HitReportServices().ReadoutHold(program)) return;

  double abc[3] = {0, 0, 0};
  bool given = wristABC != nullptr;
  if (given) {
    for (int i = 0; i < 3; ++i) abc[i] = wristABC[i];
  } else if (HitReportServices().LastWristAngles) {
    HitReportServices().LastWristAngles(machine, abc);
  }
  const bool slave = HitReportServices().IsSlaveStation && HitReportServices().IsSlaveStation(program);
  if (!(slave || (HitReportServices().ThirdAngleShown && HitReportServices().ThirdAngleShown(machine)))) abc[2] = 0;

  double angle = rotaryAngle ? *rotaryAngle : 0.0;
  if (HitReportServices().TableAngle) HitReportServices().TableAngle(program, &angle);
  if (HitReportServices().StoreReadouts) HitReportServices().StoreReadouts(machine, value, a, b, c, extra, d);
  if (HitReportServices().ExternalHeadAngles && HitReportServices().ExternalHeadAngles(machine, &abc[0], &abc[1]))
    given = false;

  if (slave) {
    CString line;
    CString pa(dblvstr(abc[0])), pb(dblvstr(abc[1])), pc(dblvstr(abc[2]));
    line.Format(L"RO%s,%s,%s,%s\n", Relay(machine, 0, position).GetString(), pa.GetString(), pb.GetString(),
                pc.GetString());
    if (HitReportServices().SendArmRelayLine) HitReportServices().SendArmRelayLine(machine, line);
    return;
  }
  if (HitReportServices().IppReportPosition) HitReportServices().IppReportPosition(machine, position, angle, abc);
  if (HitReportServices().IppDrivesProgram && HitReportServices().IppDrivesProgram(program)) return;
  if (given && HitReportServices().CorrectWristAngles) HitReportServices().CorrectWristAngles(program, machine, abc, 3);

  double display[3] = {position[0], position[1], position[2]};
  if ((flags & READOUT_TO_TABLE) && HitReportServices().RotToTable)
    HitReportServices().RotToTable(program, 0, display, angle, abc);
  if (HitReportServices().ShowReadoutPosition)
    HitReportServices().ShowReadoutPosition(program, machine, display, flags);

  CFovState fov;
  if ((flags & (READOUT_STATUS_BAR | READOUT_VISION_FOV)) && HitReportServices().VisionFovState &&
      HitReportServices().VisionFovState(program, machine, &fov)) {
    if (flags & READOUT_STATUS_BAR)
      for (int i = 0; i < 3; ++i) fov.centre[i] = position[i];
    for (int i = 0; i < 3; ++i) fov.position[i] = position[i];
    fov.angle = angle;
    if (FovNeedsRedraw(g_fov, fov) && HitReportServices().DrawVisionFOV)
      HitReportServices().DrawVisionFOV(program, fov.centre);
  }
  if (HitReportServices().RefreshTrackerWindow) HitReportServices().RefreshTrackerWindow(program);
}

void update_readouts(double* position, CMachineInterface* machine, double rotaryAngle, double* wristABC, int, bool,
                     int value, double a, double b, double c, double* extra, double d) {
  if (HitReportServices().VisionReadoutsEnabled && !HitReportServices().VisionReadoutsEnabled(machine)) return;
  UpdateReadouts(machine, position, &rotaryAngle, wristABC, 15, value, a, b, c, extra, d);
}
