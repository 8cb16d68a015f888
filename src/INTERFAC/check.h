#pragma once
// CHECK: the check distance (program units) past a target within which a touch is
// expected, and the find-hole check percentage.
#include "core/command/command.h"

class CVTXcheck : public CVTXcommand {
 public:
  // A percent of 0 takes the "FindHoleCheckPercent" setting (1 when that is not above 0).
  explicit CVTXcheck(CVTXpart_program* program, CBitVector flags = CBitVector(), float distance = 0.0f,
                     float percent = 0.0f);
  void Serialize(CArchive& ar) override;
  int type() override { return 102; }
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  DWORD get_help_context() override { return 714; }
  unsigned int GetImageNumber() override { return 40; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // A distance below 0 or a text that is not a number keeps the old value.
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int can_insert_in_fet() override { return 1; }

  float m_distance;  // program units
  float m_percent;

 private:
  void Apply();
};
