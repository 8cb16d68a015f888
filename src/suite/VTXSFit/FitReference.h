#pragma once
// Minimum circumscribed circle of planar points, offset per point (the surface lies off[i] outside the point). Points come through the
// circle model's local frame.
#include "suite/VTXSFit/FitShapes.h"

namespace sfit {

// Smallest circle holding every used point; centre and radius into the model.
// order: n ints of work. Returns false without used points.
bool MinCircumscribed(CircleModel& m, const FitData& d, int* order);
}  // namespace sfit
