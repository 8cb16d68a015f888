#pragma once

// Qualification of a two-axis analog disk tip from five hits on a calibration sphere:
// the tip's deflection matrix and the adjusted sphere centre.

#include "geometry/primitives/CMPoint.h"

// contactDiameter: calibration tool diameter plus tip diameter (mm).
// hits: `count` records of six doubles (position x, y, z, hit vector i, j, k).
// centre: in/out; the incoming value is an offset added to the result.
// matrix: nine doubles row by row (out).
// Returns false, writing nothing, for a count other than five, non-finite input, a
// non-positive contact diameter, hits that do not define a sphere, or a hit pattern
// whose axes or gains would not be finite.
bool dfl2d(double contactDiameter, const double* hits, int count, double* centre, double* matrix);
bool dfl2d(double contactDiameter, const double* hits, int count, CMPoint& centre, double* matrix);
