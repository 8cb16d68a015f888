#pragma once
// RETRACT: the distance (program units) the probe backs off after a touch, from this
// command until the next RETRACT runs.
#include "INTERFAC/ParameterCommands.h"

class CVTXretract : public CVTXfloat_setting {
 public:
  explicit CVTXretract(CVTXpart_program* program, CBitVector flags = CBitVector(), float value = 0.0f)
      : CVTXfloat_setting(program, flags, value) {}

 protected:
  const parameter_commands::CommandInfo& Info() const override;
  // The number the text starts with, unchecked (0 when none does).
  bool ReadValue(const CString& text, double& value) override;
  void Apply() override;
  void WriteText(CVTXpart_program* program, int mode) override;
};
