#pragma once
// TOUCH SPEED: the speed at which the probe approaches the surface for a touch, in
// percent (at most 20) of the machine's top speed, or mm/s while the program's
// AbsoluteSpeeds option is on; from this command until the next TOUCH SPEED runs. A
// number typed in the RIRU notation is a fraction of the RIRU reference speed.
#include "INTERFAC/ParameterCommands.h"

class CVTXtouch_speed : public CVTXfeedrate_command {
 public:
  explicit CVTXtouch_speed(CVTXpart_program* program, CBitVector flags = CBitVector(), float speed = 2.0f);

  // From the RIRU import settings when the command is made; not stored.
  BYTE m_percentOfTopSpeed = 0;        // RIRU percentages are of the top speed
  double m_maxMeasuringVelocity = -1;  // mm/s; -1 when not set

 protected:
  const parameter_commands::CommandInfo& Info() const override;
  void Apply() override;
  double PercentLimit() const override { return 20.0; }
  // The factor from a RIRU fraction to this command's percentage.
  double RiruPercentFactor() const override;
  CString RiruKind() const override;
  const CString& Keyword() const override;
};
