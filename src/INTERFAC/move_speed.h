#pragma once
// MOVE SPEED: the positioning speed of every move that is neither a touch nor a scan,
// in percent of the machine's top speed (mm/s while the program's AbsoluteSpeeds
// option is on), from this command until the next MOVE SPEED runs. A number typed in
// the RIRU notation is a fraction of the top speed.
#include "INTERFAC/ParameterCommands.h"

class CVTXmove_speed : public CVTXfeedrate_command {
 public:
  explicit CVTXmove_speed(CVTXpart_program* program, CBitVector flags = CBitVector(), float speed = 20.0f)
      : CVTXfeedrate_command(program, flags, speed) {}

 protected:
  const parameter_commands::CommandInfo& Info() const override;
  void Apply() override;
  double PercentLimit() const override { return 100.0; }
  double RiruPercentFactor() const override { return 100.0; }
  double RiruFraction() const override { return m_speed * 0.01; }
  CString RiruKind() const override;
  const CString& Keyword() const override;
};
