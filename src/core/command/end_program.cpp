#include "core/command/end_program.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/program/ProgramServices.h"
#include "core/helpers/CommandText.h"

namespace {
const bool registered = RegisterCommandClass<CVTXend_program>(169);
}  // namespace

int CVTXend_program::executeprivate(int, int) {
  CVTXpart_program* p = GetOwner();
  if (CModalSettingsBase* e = p ? p->GetMainProgram()->ActiveSettings : nullptr) e->EndCommand = this;
  return 0;
}

void CVTXend_program::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p || (p->CurrentDisplayState() & 0x40)) return;
  new_command(this);
  if (mode != 1) {
    add_field(p, S_ES_PROGRAM_FS.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, S_ES_END.GetString(), 0, 0, nullptr, 0, 0);
  }
  end_command(p);
}
