#include "core/command/form_feed.h"

#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"

namespace {
const bool registered = RegisterCommandClass<CVTXform_feed>(750);
}

CString CVTXform_feed::TypeDescription() { return S_TV_FORM_FEED; }

void CVTXform_feed::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  new_command_ex(mode, this);
  add_field(p, (p->CurrentDisplayState() & 1) ? S_ES_FORM_FEED_FS.GetString() : L" ", 0, 0, nullptr, 0, 0);
  end_command_ex(mode, p);
}
