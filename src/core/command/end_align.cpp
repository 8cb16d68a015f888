#include "core/command/end_align.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/program/ProgramServices.h"
#include "core/helpers/CommandText.h"

namespace {
const bool registered = RegisterCommandClass<CVTXend_align>(19);
}  // namespace

void CVTXend_align::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  if ((state & 0x40) || !(state & 1024)) return;
  new_command(this);
  if (mode == 4) {
    add_field(p, S_ES_ALIGNMENT_END.GetString(), 0, 0, nullptr, 0, 0);
  } else if (mode == 1) {
    // RIRU text: the current alignment as a datum set or a translation.
    CModalSettingsBase* e = p->GetMainProgram()->ActiveSettings;
    CVTXcommand* alignment = e ? e->CurrentAlignment : nullptr;
    CString line = L"D(" + (alignment ? alignment->get_id(0, 0) : CString()) + L")=";
    const bool first = alignment && alignment->GetPrev() && alignment->GetPrev()->type() == 12345;
    line += first ? L"DATSET/MCS" : L"TRANS/XORIG,0.0";
    add_field(p, line.GetString(), 0, 0, nullptr, 0, 0);
  }
  clear_block_end_command(p, 0);
  end_command(p);
}
