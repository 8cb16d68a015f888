#pragma once
// MODE: switches execution between DCC (the machine moves under program control) and
// MANUAL (the operator moves it; move commands queue no motion). It also keeps the
// RIRU mode it reads from and writes to RIRU programs.
#include "INTERFAC/ParameterCommands.h"

class CVTXmode : public CVTXparameter_command {
 public:
  explicit CVTXmode(CVTXpart_program* program, CBitVector flags = CBitVector(), int mode = 1)
      : CVTXparameter_command(program, flags), m_mode(mode), m_riruMode(mode == 1 ? 2 : 0) {}
  void Serialize(CArchive& ar) override;
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  unsigned int GetImageNumber() override { return m_mode == 0 ? 107 : 108; }
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int can_insert_in_fet() override { return 1; }
  // Never changes the mode under a running motion.
  int is_ready() override;

  int m_mode;      // 0 DCC, 1 MANUAL
  int m_riruMode;  // 0 AUTO, 1 PROG, 2 MAN

 protected:
  const parameter_commands::CommandInfo& Info() const override;
};
