#pragma once

// Cylinders (type 6) and cones (type 5) fitted to points in space, the canonical form
// of their parameters, and an axis estimate from surface normals.

#include "geometry/numeric/element_fit.h"

// The fit library's driver for types 5, 6, 9 and 11: slots and ellipses go to their
// fits; nearly planar data are fitted as a circle; otherwise one start (or the four
// starts -1, 0, 1, 2 for method 4) runs through the masked minimisation and the best
// is kept. mode: units digit foot points, tens digit circularise planar data.
// Returns the minimiser's (or the planar circle fit's) status, or -1 on failure.
int cylcone_fit(int n, FitElement* element, double** points, double** foot, double* sse, double* second,
                int method, int mode);
// Canonical parameters: a^2 + b^2 <= 1, r >= 0, 0 <= psi <= pi/2, axis point nearest
// the origin (units digit); tens digit: axes re-permuted so that the axis z
// component is the largest.
void cylcone_normalise(int npoints, int type, double* params, double** points, double** foot, int mode);
void cylcone_normaliser(int npoints, int type, double* packed, double** points, double** foot, int mode);
// 0 with the axis that best meets all normal lines; -2 without convergence in 100
// steps; -4 when the axis explains the normals badly (RMS above 1000); otherwise the
// failing qp_solve result.
int axis_from_normals(int n, double** points, double** normals, double* axisPoint, double* axisDir, double* rms);
