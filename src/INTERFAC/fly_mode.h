#pragma once
// FLY MODE: fly mode on or off for the moves that follow, and its radius.
#include "INTERFAC/ParameterCommands.h"

class CVTXfly_mode : public CVTXparameter_command {
 public:
  // The radius starts as the program's fly radius in program units.
  explicit CVTXfly_mode(CVTXpart_program* program, CBitVector flags = CBitVector(), int on = 1);
  void Serialize(CArchive& ar) override;
  // Sets the list's fly-mode switch and the program's fly radius.
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  // Not ready while the executing list still has requests queued.
  int is_ready() override;

  int m_on;
  double m_radius;  // program units

 protected:
  const parameter_commands::CommandInfo& Info() const override;

 private:
  // The program keeps the fly radius in millimetres.
  void SetProgramFlyRadius();
};
