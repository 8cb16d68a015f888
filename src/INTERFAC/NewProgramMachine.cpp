// The defaults of a new program ask the machine for its kind: the machine of arm 1, or
// the program's current machine when arm 1 has none. Opening a program finds or makes
// its machine here and asks whether that machine runs online.
#include "INTERFAC/MachineInterface.h"
#include "core/files/OpenPartProgram.h"
#include "core/helpers/MachineSelection.h"
#include "core/program/NewProgramCommands.h"
#include "core/program/part_program.h"

namespace {
const bool registered = [] {
  NewProgramServices().MachineKindIs = [](CVTXpart_program* program, int kind) {
    CMachineInterface* m = MachineInterfaceOf(program, 1);
    if (!m && program) m = dynamic_cast<CMachineInterface*>(program->GetCurrentMachineInterface());
    return m && (m->ArmKind == kind || m->TrackerKind == kind);
  };
  OpenProgramServices().FindOrCreateMachine = [](CVTXpart_program* program,
                                                 const CString& name) -> CMachineInterfaceBase* {
    return FindOrCreateMachine(name, program);
  };
  OpenProgramServices().MachineHasDriver = [](CMachineInterfaceBase* machine) {
    auto* m = dynamic_cast<CMachineInterface*>(machine);
    return m && m->MachineNumber >= 1 && m->GetDriver() ? 1 : 0;
  };
  return true;
}();
}  // namespace
