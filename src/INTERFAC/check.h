#pragma once
// CHECK: the check distance (program units) past a target within which a touch is
// expected, and the find-hole check percentage.
#include "INTERFAC/ParameterCommands.h"

class CVTXcheck : public CVTXsetting_command {
 public:
  // A percent of 0 takes the "FindHoleCheckPercent" setting (1 when that is not above 0).
  explicit CVTXcheck(CVTXpart_program* program, CBitVector flags = CBitVector(), float distance = 0.0f,
                     float percent = 0.0f);
  void Serialize(CArchive& ar) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  // A distance below 0 or a text that is not a number keeps the old value.
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;

  float m_distance;  // program units
  float m_percent;

 protected:
  const parameter_commands::CommandInfo& Info() const override;
  void Apply() override;
  void WriteText(CVTXpart_program* program, int mode) override;
};
