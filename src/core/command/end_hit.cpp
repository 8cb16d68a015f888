#include "core/command/end_hit.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/program/ProgramServices.h"
#include "core/helpers/CommandText.h"

namespace {
const bool registered = RegisterCommandClass<CVTXend_hit>(302);
}  // namespace

int StartCommandDialog(CVTXcommand* marker, CDialog*& dialog) {
  CVTXcommand* c = marker ? marker->GetPrev() : nullptr;
  while (c && !c->is_start_block()) c = c->GetPrev();
  return c ? c->create_dialog(dialog) : 0;
}

int CVTXend_hit::create_dialog(CDialog*& dialog) { return StartCommandDialog(this, dialog); }

void CVTXend_hit::create_text(int) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  new_command(this);
  add_field(p, L"ENDHIT/", 0, 0, nullptr, 0, 0);
  clear_block_end_command(p, 0);
  end_command(p);
}
