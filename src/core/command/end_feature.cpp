#include "core/command/end_feature.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/program/ProgramServices.h"
#include "core/helpers/CommandText.h"

namespace {
const bool registered = RegisterCommandClass<CVTXend_feature>(213);
}  // namespace

void CVTXend_feature::Link() {
  CVTXcommand* c = GetPrev() ? GetPrev() : (GetOwner() ? GetOwner()->CurrentCommand : nullptr);
  while (c && !c->feature()) c = c->GetPrev();
  LinkedFeature = c;
  SetSupportedProbeTypes(103);
}

bool CVTXend_feature::HitsOnSeveralArms() {
  int seen = 0;
  for (CVTXcommand* c = GetPrev(); c && !c->feature(); c = c->GetPrev()) {
    if (!c->is_hit()) continue;
    for (int a = 1; a <= 4; ++a)
      if (c->IsExecutedByArm(a)) {
        seen |= 1 << a;
        break;
      }
  }
  int arms = 0;
  for (int a = 1; a <= 4; ++a) arms += (seen >> a) & 1;
  return arms >= 2;
}

int CVTXend_feature::CommandRequiresSynchronization() {
  CModalSettingsBase* e = GetOwner() ? GetOwner()->GetMainProgram()->ActiveSettings : nullptr;
  return e && !e->PathMode && HitsOnSeveralArms() ? 1 : 0;
}

int CVTXend_feature::is_ready() {
  CVTXpart_program* p = GetOwner();
  CModalSettingsBase* e = p ? p->GetMainProgram()->ActiveSettings : nullptr;
  if (p && e && p->MultipleArms && e->ExecuteMode && e->SyncState == 1 && HitsOnSeveralArms()) {
    if (!Done) ArmDone[e->GetArmNumber() - 1] = 1;
    for (int a = 1; a <= 4; ++a)
      if (IsMarkedForArm(a) && !ArmDone[a - 1]) return 0;
    if (!Done) {
      executeprivate(0, 0);
      Done = 1;
    }
  }
  return 1;
}

int CVTXend_feature::executeprivate(int, int) {
  CVTXpart_program* p = GetOwner();
  CModalSettingsBase* e = p ? p->GetMainProgram()->ActiveSettings : nullptr;
  if (!e) return 0;
  if (e->ExecuteMode && Done) {
    Done = 0;
    for (int& d : ArmDone) d = 0;
    return 0;
  }
  CVTXcommand* c = GetPrev();
  while (c && !c->is_start_block() && !c->is_end_block()) c = c->GetPrev();
  if (c && c->is_start_block() && c->feature()) e->SetFeature(c);
  CVTXcommand* f = e->CurrentFeature;
  if (e->ExecuteMode && f && (f->type() == 202 || f->type() == 206 || f->type() == 203)) f->execute(-2000, 0);
  if (auto queue = ProgramServices().QueueEndCallBack) queue(p, f, -1);
  return 0;
}

void CVTXend_feature::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  if ((state & 0x40) || !(state & 512)) return;
  new_command(this);
  if (mode == 4) add_field(p, S_ES_ENDMEAS_FS.GetString(), 0, 0, nullptr, 0, 0);
  clear_block_end_command(p, 0);
  end_command(p);
}
