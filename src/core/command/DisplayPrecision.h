#pragma once
// DISPLAYPRECISION: the number of decimals (1 to 6, in inch terms) with which the
// program shows numbers from this command on. A millimetre program shows and takes
// one decimal fewer.
#include "core/command/command.h"

class CVTXDisplayPrecision : public CVTXcommand {
 public:
  CVTXDisplayPrecision(CVTXpart_program* program, CBitVector flags = CBitVector(), int precision = 4)
      : CVTXcommand(program, flags), Precision(precision > 6 ? 6 : precision) {}
  int type() override { return 114; }
  unsigned int GetImageNumber() override { return 111; }
  DWORD get_help_context() override { return 303; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int executeprivate(int a, int b) override;
  void draw_element(short) override;
  int does_draw_element_depend() override { return 1; }
  int can_insert_in_fet() override { return 1; }
  int is_ready() override;
  int postin(int kind, CStringList* words, CStringList* second) override;
  void create_text(int mode) override;
  void Serialize(CArchive& ar) override;

  // The decimals shown: one fewer in a millimetre program.
  int ShownPrecision() const;
  int Precision;

 private:
  void MakeCurrent();
  bool Millimetres() const;
};
