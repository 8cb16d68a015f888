#pragma once
// PREHIT: the approach distance (program units) before a touch, from this command
// until the next PREHIT runs.
#include "core/command/command.h"

class CVTXprehit : public CVTXcommand {
 public:
  explicit CVTXprehit(CVTXpart_program* program, CBitVector flags = CBitVector(), float value = 0.0f)
      : CVTXcommand(program, flags), m_value(value) {}
  void Serialize(CArchive& ar) override;
  int type() override { return 100; }
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  DWORD get_help_context() override { return 709; }
  unsigned int GetImageNumber() override { return 236; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // A number of 0 or more replaces the distance; anything else keeps it.
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int can_insert_in_fet() override { return 1; }

  float m_value;  // program units

 private:
  void Apply();
};
