#include "core/helpers/AutoTriggerBeep.h"

#include "core/program/part_program.h"

#include <gtest/gtest.h>

namespace {

TEST(AutoTriggerBeep, FrequencyRisesWithDistance) {
  CVTXpart_program program;
  struct Case {
    int units;
    double distance;
    int hertz;
  } cases[] = {
      {1, 0.0, 100},     {1, 40.0, 1097},  {1, -40.0, 1097}, {1, 100.0, 2024},
      {1, 600.0, 2528},  {1, 2000.0, 3000}, {1, 76.2, 2000},
      {0, 1.5, 1050},    {0, 42.0, 3000},   {0, 1e300, 3000},
  };
  for (const Case& c : cases) {
    program.Units = c.units;
    EXPECT_EQ(CalcBeepFrequency(&program, c.distance), c.hertz) << c.units << " " << c.distance;
  }
}

}  // namespace
