#pragma once
// PREHIT: the approach distance (program units) before a touch, from this command
// until the next PREHIT runs.
#include "INTERFAC/ParameterCommands.h"

class CVTXprehit : public CVTXfloat_setting {
 public:
  explicit CVTXprehit(CVTXpart_program* program, CBitVector flags = CBitVector(), float value = 0.0f)
      : CVTXfloat_setting(program, flags, value) {}

 protected:
  const parameter_commands::CommandInfo& Info() const override;
  // A number of 0 or more replaces the distance; anything else keeps it.
  bool ReadValue(const CString& text, double& value) override;
  void Apply() override;
  void WriteText(CVTXpart_program* program, int mode) override;
};
