#pragma once
// MANRETRACT: the retract distance that applies while the machine is in manual mode.
// The execute list keeps it in millimetres.
#include "INTERFAC/ParameterCommands.h"

class CVTXManRetract : public CVTXvalue_command<double> {
 public:
  explicit CVTXManRetract(CVTXpart_program* program, CBitVector flags = CBitVector(), double distance = 0.0)
      : CVTXvalue_command<double>(program, flags), m_distance(distance) {}
  // Step 0 in MANUAL mode queues the move to manual mode and stores the distance when
  // that request completes (step 2).
  int executeprivate(int step, int) override;

  double m_distance;  // program units

 protected:
  const parameter_commands::CommandInfo& Info() const override;
  double& Value() override { return m_distance; }
  // Text that is not a number stores 0.
  bool ReadValue(const CString& text, double& value) override;
  // Converts the distance to millimetres into the current execute list.
  void Apply() override;
  void WriteText(CVTXpart_program* program, int mode) override;
};
