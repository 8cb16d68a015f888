#include "core/helpers/MachineKinds.h"

#include "INTERFAC/MachineInterface.h"
#include "core/helpers/DriverMessages.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramOptions.h"

namespace {

int g_machineKindCode = 0;
int g_portableOption = 0;

// -1 until known.
int g_armKind = -1;
int g_trackerKind = -1;
int g_simulator = -1;

// The arm-1 machine of the active program; the first machine while no program is open.
CMachineInterface* Arm1Machine() {
  if (global_part_program_active) return MachineInterfaceOf(global_part_program_active, 1);
  return global_machine_start;
}

int ArmKindFromConfiguration() {
  CMachineInterface* m = Arm1Machine();
  if (m && m->ArmKind) return m->ArmKind;
  switch (g_portableOption) {
    case 0: return global_part_program_active ? 0 : -1;
    case 154: return 1;
    case 166: case 204: return 2;
    default: return 0;
  }
}

int TrackerKindFromConfiguration() {
  CMachineInterface* m = Arm1Machine();
  if (m && m->TrackerKind) return m->TrackerKind;
  switch (g_portableOption) {
    case 0: return global_part_program_active ? 0 : -1;
    case 180: return 3;
    case 198: return 2;
    default: return 0;
  }
}

}  // namespace

void SetMachineKindCode(int code) { g_machineKindCode = code; }
int GetMachineKindCode() { return g_machineKindCode; }
void SetPortableInstallationOption(int code) { g_portableOption = code; }
int GetPortableInstallationOption() { return g_portableOption; }

int IsArmMachine() {
  if (g_armKind == -1) {
    switch (g_machineKindCode) {
      case 154: g_armKind = 1; break;
      case 166: case 204: g_armKind = 2; break;
      case 191: g_armKind = 4; break;
      case 197: g_armKind = 5; break;
      case 149: g_armKind = ArmKindFromConfiguration(); break;
      default: g_armKind = 0; break;
    }
  }
  if (g_armKind == -1) return 0;
  if (g_armKind != 0 || !global_part_program_active) return g_armKind;
  // A general machine without a fixed kind: the machine's word as it is now.
  CMachineInterface* m = Arm1Machine();
  return m ? m->ArmKind : 0;
}

int IsTrackerMachine() {
  if (g_trackerKind == -1) {
    switch (g_machineKindCode) {
      case 180: g_trackerKind = 3; break;
      case 198: g_trackerKind = 2; break;
      case 149: g_trackerKind = TrackerKindFromConfiguration(); break;
      default: g_trackerKind = 0; break;
    }
  }
  return g_trackerKind == -1 ? 0 : g_trackerKind;
}

int IsPortableMachine() {
  if (g_armKind == -1) IsArmMachine();
  if (g_armKind > 0) return g_armKind;
  if (g_trackerKind == -1) IsTrackerMachine();
  return g_trackerKind > 0 ? g_trackerKind : 0;
}

int IsSimulator() {
  if (g_simulator == -1) {
    g_simulator = 0;
    for (CMachineInterface* m = global_machine_start; m; m = NextMachine(m)) {
      const CString version = m->GetDriverVersion();
      if (version.IsEmpty()) continue;
      g_simulator = version.Find(L"SIMULATE") >= 0 ? 1 : 0;
      break;
    }
  }
  return g_simulator;
}

int IsMultipleSensorMounts(CVTXpart_program* program) {
  if (!program) return 0;
  CMachineInterface* m = MachineInterfaceOf(program, program->GetCurrentArmNumber());
  return m && m->SensorMounts > 1 ? 1 : 0;
}

void ResetPortableMachineCaches() {
  g_armKind = -1;
  g_trackerKind = -1;
  g_simulator = -1;
}
