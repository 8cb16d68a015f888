// The defaults of a new program ask the machine for its kind: the machine of arm 1, or
// the program's current machine when arm 1 has none.
#include "INTERFAC/MachineInterface.h"
#include "core/program/NewProgramCommands.h"
#include "core/program/part_program.h"

namespace {
const bool registered = [] {
  NewProgramServices().MachineKindIs = [](CVTXpart_program* program, int kind) {
    CMachineInterface* m = MachineInterfaceOf(program, 1);
    if (!m && program) m = dynamic_cast<CMachineInterface*>(program->GetCurrentMachineInterface());
    return m && (m->ArmKind == kind || m->TrackerKind == kind);
  };
  return true;
}();
}  // namespace
