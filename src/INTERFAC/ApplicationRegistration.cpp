// The machine interfaces answer the application object: they are deleted at exit (which
// unloads the driver), tell whether a program's machine is online and report the
// driver's version text to the idle work.
#include "INTERFAC/MachineInterface.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/IdleServices.h"
#include "core/helpers/MachineListLink.h"

namespace {

CMachineInterface* MachineOfArm(CVTXpart_program* program, int arm) {
  if (!program) return nullptr;
  CMachineInterface* m = MachineInterfaceOf(program, arm);
  return m ? m : MachineInterfaceOf(program, 1);
}

const bool registered = [] {
  ApplicationServices().DeleteMachineInterfaces = [] {
    // Each deletion unlinks the machine from the list.
    while (global_machine_start) delete global_machine_start;
  };
  ApplicationServices().MachineOnline = [](CVTXpart_program* program) {
    CMachineInterface* m = MachineOfArm(program, 1);
    return m && m->GetDriver() && m->MachineNumber >= 1;
  };
  IdleServices().DriverVersion = [](CVTXpart_program* program, int arm) {
    CMachineInterface* m = MachineOfArm(program, arm);
    return m ? m->GetDriverVersion() : CString();
  };
  return true;
}();

}  // namespace
