// The machine interface tells the driver callbacks which program and arm a machine
// object works for, and the machine kinds answer the tracker and portable questions.
#include "INTERFAC/MachineInterface.h"
#include "core/callbacks/HitReports.h"
#include "core/callbacks/ProbeFiles.h"
#include "core/callbacks/SharedSettingsKeys.h"
#include "geometry/bestfit/BestFitServices.h"
#include "core/callbacks/MachineErrors.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MachineKinds.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramOptions.h"

namespace {

CVTXpart_program* ProgramOf(CMachineInterface* machine) { return machine ? machine->GetPartProgram() : nullptr; }

// Whether the pointer is a machine object after the first of the machine list.
int IsLaterListedMachine(const void* pointer) {
  if (!global_machine_start) return 0;
  for (CMachineInterface* m = NextMachine(global_machine_start); m; m = NextMachine(m))
    if (static_cast<const void*>(m) == pointer) return 1;
  return 0;
}

// "_CMM<n>" while the program's arm-1 machine is the n-th machine (n above 1). The text
// stays valid until the next call.
const wchar_t* MachineSuffixOf(CVTXpart_program* program) {
  static CString suffix;
  CMachineInterface* m = MachineInterfaceOf(program, 1);
  suffix.Empty();
  if (m && m->MachineNumber > 1) suffix.Format(L"_CMM%d", m->MachineNumber);
  return suffix.GetString();
}

const bool kRegistered = [] {
  HitReportServices().ProgramOfMachine = ProgramOf;
  HitReportServices().ArmOfMachine = [](CMachineInterface* machine) { return machine ? machine->GetArmNumber() : 1; };
  HitReportServices().ProgramOfMachine = ProgramOf;
  DriverServices().IsTracker = [] { return IsTrackerMachine(); };
  HelperServices().IsListedMachine = IsLaterListedMachine;
  ProgramOptionServices().MachineSuffix = MachineSuffixOf;
  ProgramOptionServices().PortableOrTracker = [](CVTXpart_program*) { return IsPortableMachine() != 0; };
  SharedKeyServices().MachineCount = [] {
    int n = 0;
    for (CMachineInterface* m = global_machine_start; m; m = NextMachine(m)) ++n;
    return n;
  };
  ProbeFileServices().SetMachinesProbeName = [](const CString& name) {
    for (CMachineInterface* m = global_machine_start; m; m = NextMachine(m)) m->ProbeFileName = name;
  };
  // A machine with a driver and a machine number is on line.
  BestFitServices().Connected = [](CVTXpart_program* program) {
    CMachineInterface* m = MachineInterfaceOf(program, program ? program->GetCurrentArmNumber() : 1);
    return m && m->GetDriver() && m->MachineNumber >= 1 ? 1 : 0;
  };
  BestFitServices().ProbePosition = [](CVTXpart_program* program, CPoint3* position) {
    CMachineInterface* m = MachineInterfaceOf(program, program ? program->GetCurrentArmNumber() : 1);
    CPoint3 p;
    if (!m || !m->GetCurrentPosition(p)) return false;
    if (position) *position = p;
    return true;
  };
  return true;
}();

}  // namespace
