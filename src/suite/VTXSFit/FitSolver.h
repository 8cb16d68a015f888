#pragma once
// Damped Gauss-Newton (Levenberg-Marquardt) over a residual model, and the
// minimax (minimum zone) fit on top of it by Lawson's reweighting. Both are linear
// in the number of points per iteration and allocate nothing per point.
#include "suite/VTXSFit/FitModel.h"

namespace sfit {

// Sum of squared residuals (weighted when w is given) at the model's state.
double SumSquares(const FitModel& m, const FitData& d, const double* w);

// Least squares from the model's state. freeMask[k] == 0 holds parameter k.
// Returns the final sum of squares, or -1 when the normal equations are singular
// from the start or a non-finite value appears.
double SolveLeastSquares(FitModel& m, const FitData& d, const bool* freeMask, const double* w, int maxIterations);

// Minimum zone: minimises the largest |residual| from the model's state, then
// centres the zone (largest and smallest residual of equal size). work: n doubles.
// Returns the zone width, or -1 on failure.
double SolveMinimax(FitModel& m, const FitData& d, const bool* freeMask, double* work);

inline ResidualStats Residuals(const FitModel& m, const FitData& d) { return m.Residuals(d); }

}  // namespace sfit
