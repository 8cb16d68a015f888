#pragma once
// Closes a sweep of moves.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/vocabulary/Vocabulary.h"

class CVTXend_sweep : public CVTXcommand {
 public:
  explicit CVTXend_sweep(CVTXpart_program* program) : CVTXcommand(program) { }
  CVTXend_sweep(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) { }
  int type() override { return 159; }
  CString TypeDescription() override { return S_TV_END_SWEEP; }
  DWORD get_help_context() override { return 2031; }
  unsigned int GetImageNumber() override { return 35; }
  int is_end_block() override { return 1; }
  int can_insert_in_sweep() override { return 1; }
  int generates_motion() override { return 1; }
  int stop_step_mode() override { return 0; }
  void markprivate(int) override { sbit(MARKED, 1); }
  int postin(int, CStringList*, CStringList*) override { return 0; }
  void create_text(int mode) override;
};
