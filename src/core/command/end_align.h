#pragma once
// Closes an alignment block.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/vocabulary/Vocabulary.h"

class CVTXend_align : public CVTXcommand {
 public:
  explicit CVTXend_align(CVTXpart_program* program) : CVTXcommand(program) { }
  CVTXend_align(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) { }
  int type() override { return 19; }
  CString TypeDescription() override { return S_TV_END_ALIGN; }
  DWORD get_help_context() override { return 1556; }
  unsigned int GetImageNumber() override { return 0; }
  int is_end_block() override { return 1; }
  int can_insert_in_aln() override { return 1; }
  void create_text(int mode) override;
};
