#pragma once
// FLY MODE: fly mode on or off for the moves that follow, and its radius.
#include "core/command/command.h"

class CVTXfly_mode : public CVTXcommand {
 public:
  // The radius starts as the program's fly radius in program units.
  explicit CVTXfly_mode(CVTXpart_program* program, CBitVector flags = CBitVector(), int on = 1);
  void Serialize(CArchive& ar) override;
  int type() override { return 168; }
  // Sets the list's fly-mode switch and the program's fly radius.
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  DWORD get_help_context() override { return 276; }
  unsigned int GetImageNumber() override { return 252; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  // Not ready while the executing list still has requests queued.
  int is_ready() override;

  int m_on;
  double m_radius;  // program units

 private:
  // The program keeps the fly radius in millimetres.
  void SetProgramFlyRadius();
};
