// The machine interface tells the driver callbacks which program and arm a machine
// object works for, and the machine kinds answer the tracker and portable questions.
#include "INTERFAC/MachineInterface.h"
#include "core/callbacks/HitReports.h"
#include "core/callbacks/MachineErrors.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/MachineKinds.h"
#include "core/settings/ProgramOptions.h"

namespace {

CVTXpart_program* ProgramOf(CMachineInterface* machine) { return machine ? machine->GetPartProgram() : nullptr; }

const bool kRegistered = [] {
  HitReportServices().ProgramOfMachine = ProgramOf;
  HitReportServices().ArmOfMachine = [](CMachineInterface* machine) { return machine ? machine->GetArmNumber() : 1; };
  MachineErrorRouting().ProgramOfMachine = ProgramOf;
  DriverServices().IsTracker = [] { return IsTrackerMachine(); };
  ProgramOptionServices().PortableOrTracker = [](CVTXpart_program*) { return IsPortableMachine() != 0; };
  return true;
}();

}  // namespace
