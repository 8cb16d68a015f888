#pragma once
// The point that stands for "not given" where the auto-feature pages pass a point or
// vector argument; routines that take one skip every value equal to it.
#include "geometry/core/Point3.h"

extern const CPoint3 global_AFNoPoint;  // 100000000 in each coordinate
