#include "core/command/end_subroutine.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/program/ProgramServices.h"
#include "core/helpers/CommandText.h"

namespace {
const bool registered = RegisterCommandClass<CVTXend_subroutine>(77);
}  // namespace

void CVTXend_subroutine::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  if ((state & 0x40) || !(state & 512)) return;
  new_command(this);
  CString text = S_ES_ENDSUB_FS;
  if (mode == 1 && !text.LoadString(12132)) text = L"ENDMAC";
  add_field(p, text.GetString(), 0, 0, nullptr, 0, 0);
  end_command(p);
}
