#pragma once
// Marks the end of the part program.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/vocabulary/Vocabulary.h"

class CVTXend_program : public CVTXcommand {
 public:
  explicit CVTXend_program(CVTXpart_program* program) : CVTXcommand(program) { }
  CVTXend_program(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) { }
  int type() override { return 169; }
  CString TypeDescription() override { return S_TV_END_PROGRAM; }
  DWORD get_help_context() override { return 731; }
  unsigned int GetImageNumber() override { return 120; }
  int executeprivate(int a, int b) override;
  void create_text(int mode) override;
};
