#pragma once

// Fits an open cubic B-spline to the input points of a constructed curve.
//
// points: n rows of dim (2 or 3) doubles, moved into the fit's frame during the fit
// and restored before returning (up to rounding). mode 0: value is the fraction of
// points to keep as interpolation points (0..1); otherwise value is a reduction
// tolerance in the caller's length unit (0..5).
//
// On success (0) the caller owns, and releases with free():
//   *outCount  N = number of control points,
//   *outCoords an array of dim pointers to N doubles (x, y and for dim 3 z),
//   *outKnots  2 (N + 4) doubles: the knot vector first, then scratch of the fit.
// -1: the minimisation failed; -2: fewer than two interpolation points. Nothing is
// handed out on failure.
int curvfit(unsigned short n, double** points, unsigned short* outCount, double*** outCoords, double** outKnots,
            unsigned short dim, int mode, double value);
// Frees the fit's work storage (called by curvfit on every exit).
void curvfit_release(int dim, int sparse);
