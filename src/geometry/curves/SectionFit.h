#pragma once

// Fits one cubic B-spline curve, open or closed, to an ordered row of points for the
// initial surface. Like the curve fit, without scaling, always with the dense
// Jacobian, and without minimisation when value is not positive. Results stay in the
// section fit's own arrays until the next call or sectfit_release.

struct SectFitArgs {
  int count = 0;
  int dim = 3;
  double** points = nullptr;       // count rows; normalised in place and restored
  double** footPoints = nullptr;   // count rows
  int mode = 0;                    // non-zero: value is a tolerance, else a fraction
  double value = 0;
  double* knots = nullptr;         // 2 (N + 4) with optimiseKnots, N + 4 otherwise
  int* keptIndex = nullptr;        // count + 1
  double* normalOut = nullptr;     // 3
  int orient = 1;
  int* lastOut = nullptr;
  double** xOut = nullptr;
  double** yOut = nullptr;
  double** zOut = nullptr;         // slot that receives the z array's address
  int* resultOut = nullptr;
  int closed = 0;
};

// The final data sum of squares (plus the plane residual for a spatial row fitted in
// its plane), 0 when not minimised, -2 for too few kept points, or the minimiser's
// negative result.
double sectfit(SectFitArgs args);
// Frees the section fit's arrays and the curve fits' callback work. Returns 1 when
// the last call handed out a separate z array (malloc'ed) that the caller must free.
int sectfit_release();
