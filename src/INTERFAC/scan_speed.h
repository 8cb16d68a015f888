#pragma once
// SCAN SPEED: the speed of scanning moves, in percent of the machine's top speed (mm/s
// while the program's AbsoluteSpeeds option is on), from this command until the next
// SCAN SPEED runs.
#include "core/command/command.h"

class CVTXscan_speed : public CVTXcommand {
 public:
  explicit CVTXscan_speed(CVTXpart_program* program, CBitVector flags = CBitVector(), float value = 2.0f)
      : CVTXcommand(program, flags), m_value(value) {}
  void Serialize(CArchive& ar) override;
  int type() override { return 47; }
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  DWORD get_help_context() override { return 712; }
  unsigned int GetImageNumber() override { return 240; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // Takes a number in (0, 100], or any number in absolute speeds.
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int can_insert_in_fet() override { return 1; }

  float m_value;

 private:
  void Apply();
};
