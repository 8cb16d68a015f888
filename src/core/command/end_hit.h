#pragma once
// Closes a hit block.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/vocabulary/Vocabulary.h"

// The dialog of the nearest block start above `marker`, with the same argument; 0 when
// there is none.
int StartCommandDialog(CVTXcommand* marker, CDialog*& dialog);

class CVTXend_hit : public CVTXcommand {
 public:
  explicit CVTXend_hit(CVTXpart_program* program) : CVTXcommand(program) { }
  CVTXend_hit(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) { }
  int type() override { return 302; }
  CString TypeDescription() override { return S_TV_END_FEAT; }
  DWORD get_help_context() override { return 73; }
  unsigned int GetImageNumber() override { return 0; }
  int is_end_block() override { return 1; }
  int can_insert_in_fet() override { return 1; }
  int stop_step_mode() override { return 0; }
  void markprivate(int) override { sbit(MARKED, 1); }
  void create_text(int mode) override;
  // The dialog of the block the marker closes.
  int create_dialog(CDialog*& dialog) override;
};
