#include "core/command/end_sweep.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/program/ProgramServices.h"
#include "core/helpers/CommandText.h"

namespace {
const bool registered = RegisterCommandClass<CVTXend_sweep>(159);
}  // namespace

void CVTXend_sweep::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD s = p->CurrentDisplayState();
  const bool writes = (!(s & 0x40) && (s & 1) && (s & 2048)) || ((s & 0x40) && (s & 1) && (s & 8));
  if (!writes) return;
  new_command_ex(mode, this);
  add_field(p, S_ES_SWEEPEND_FS.GetString(), 0, 0, nullptr, 0, 0);
  end_command_ex(mode, p);
}
