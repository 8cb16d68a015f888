#pragma once
// GAP ONLY: an ON/OFF switch that becomes the current gap-only command of the active
// modal settings when it runs (or when its text is written while learning).
#include "core/command/command.h"

class CVTXgap_only : public CVTXcommand {
 public:
  CVTXgap_only(CVTXpart_program* program, CBitVector flags = CBitVector(), int value = 0)
      : CVTXcommand(program, flags), GapOnly(value) {}
  int type() override { return 193; }
  unsigned int GetImageNumber() override { return 113; }
  DWORD get_help_context() override { return 1689; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int create_dialog(CDialog*&) override { return 0; }
  int can_insert_in_fet() override { return 0; }
  int can_insert_in_between() override { return 1; }
  void markprivate(int) override;
  int postin(int kind, CStringList* words, CStringList* second) override;
  void postout(int, PostOutFile*) override {}
  int executeprivate(int a, int b) override;
  void create_text(int mode) override;
  void Serialize(CArchive& ar) override;

  int GapOnly;  // 0 OFF, 1 ON
};
