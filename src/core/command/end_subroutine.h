#pragma once
// Closes a subroutine.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/vocabulary/Vocabulary.h"

class CVTXend_subroutine : public CVTXcommand {
 public:
  explicit CVTXend_subroutine(CVTXpart_program* program) : CVTXcommand(program) { }
  CVTXend_subroutine(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) { }
  int type() override { return 77; }
  CString TypeDescription() override { return S_TV_END_SUBROUTINE; }
  DWORD get_help_context() override { return 2097; }
  unsigned int GetImageNumber() override { return 122; }
  int can_insert_in_fet() override { return 0; }
  int can_insert_in_between() override { return 1; }
  int is_flow_command() override { return 1; }
  int is_ready() override { return 1; }
  void markprivate(int) override { sbit(MARKED, 1); }
  int postin(int, CStringList*, CStringList*) override { return 0; }
  void create_text(int mode) override;
};
