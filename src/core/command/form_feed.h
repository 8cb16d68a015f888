#pragma once
// FORM FEED: a page break in the printed and exported program text and the reports.
#include "core/command/command.h"

class CVTXform_feed : public CVTXcommand {
 public:
  explicit CVTXform_feed(CVTXpart_program* program, CBitVector flags = CBitVector()) : CVTXcommand(program, flags) {}
  int type() override { return 750; }
  unsigned int GetImageNumber() override { return 260; }
  DWORD get_help_context() override { return 2240; }
  CString TypeDescription() override;
  void postout(int, PostOutFile*) override {}
  void create_text(int mode) override;
};
