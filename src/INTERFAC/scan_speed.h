#pragma once
// SCAN SPEED: the speed of scanning moves, in percent of the machine's top speed (mm/s
// while the program's AbsoluteSpeeds option is on), from this command until the next
// SCAN SPEED runs.
#include "INTERFAC/ParameterCommands.h"

class CVTXscan_speed : public CVTXfloat_setting {
 public:
  explicit CVTXscan_speed(CVTXpart_program* program, CBitVector flags = CBitVector(), float value = 2.0f)
      : CVTXfloat_setting(program, flags, value) {}

 protected:
  const parameter_commands::CommandInfo& Info() const override;
  // Takes a number in (0, 100], or any number in absolute speeds.
  bool ReadValue(const CString& text, double& value) override;
  void Apply() override;
  void WriteText(CVTXpart_program* program, int mode) override;
};
