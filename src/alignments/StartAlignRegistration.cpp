// What the command model reaches of the START ALIGNMENT through its service table: the
// END ALIGNMENT marker evaluates the block it closes again.
#include "alignments/start_align.h"
#include "core/command/CommandServices.h"
#include "core/program/part_program.h"

namespace {
constexpr DWORD ALIGNMENT_MASK = 0x1;

// The alignment above the block, looked up on the block's own arm.
CVTXcommand* AlignmentAbove(CVTXstart_align* a) {
  CVTXpart_program* p = a->GetOwner();
  const int arm = a->GetExecutionArm(false);
  const int learnArm = p->CurrentLearnArm;
  const bool switchArm = arm >= 1 && arm <= 4 && arm != learnArm;
  if (switchArm) p->TemporarySetCurrentLearnArm(arm, 0);
  CVTXcommand* found[2] = {};
  DWORD bits[2] = {};
  a->search_up(ALIGNMENT_MASK, bits, found, 0, nullptr, nullptr, 0);
  if (switchArm) p->TemporarySetCurrentLearnArm(learnArm, 0);
  return found[0];
}

int Reevaluate(CVTXcommand* command, int lookUpSaved) {
  auto* a = dynamic_cast<CVTXstart_align*>(command);
  if (!a) return -1;
  if (lookUpSaved && a->recalls_current && a->GetOwner()) a->saved_current_alignment = AlignmentAbove(a);
  return a->Reevaluate();
}

const bool kRegistered = [] {
  CommandServices().ReevaluateStartAlignment = Reevaluate;
  return true;
}();
}  // namespace
