#pragma once
// One extreme deviation of an evaluation: the deviation, the index of the point that
// has it (-1: none) and the point.
#include "geometry/core/Point3.h"

struct myOwnForMaxMinDev {
  double deviation = 0.0;
  int pointIndex = -1;
  CPoint3 point;
};
