#pragma once
// The WORKPLANE command (type 21): makes one of the six principal planes the current
// workplane for the commands after it.
#include "core/command/command.h"

// Workplane values: 0 top (+Z), 1 right (+X), 2 back (+Y), 3 bottom (-Z), 4 left (-X),
// 5 front (-Y).
class CVTXworkplane : public CVTXcommand {
 public:
  explicit CVTXworkplane(CVTXpart_program* program) : CVTXcommand(program) {}
  CVTXworkplane(CVTXpart_program* program, CBitVector flags, int workplane);

  // The base record, then the plane as a 32-bit integer in every schema.
  void Serialize(CArchive& ar) override;
  int type() override;
  int get_workplane() override;

  int plane = 0;
};
