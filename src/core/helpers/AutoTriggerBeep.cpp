#include "core/helpers/AutoTriggerBeep.h"

#include "core/program/part_program.h"

#include <cmath>

int CalcBeepFrequency(CVTXpart_program* program, double distance) {
  const double inch = program && program->Units == 1 ? 25.4 : 1.0;  // program units per inch
  const double d = std::fabs(distance);
  if (d < 3.0 * inch) return 100 + static_cast<int>(d / (3.0 * inch) * 1900.0);
  double e = (d - 3.0 * inch) / (39.0 * inch);
  if (!(e <= 1.0)) e = 1.0;  // far away, or not a number
  return 2000 + static_cast<int>(e * 1000.0);
}
