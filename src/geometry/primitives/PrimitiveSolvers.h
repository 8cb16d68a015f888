#pragma once

// The primitive set's own dense least-squares kernel. A matrix is a list of rows;
// the number of columns comes from the solution or result argument.

#include <vector>

#include "geometry/primitives/CMValues.h"

// Minimises |A x - rhs| by Householder QR, with n = solution.size() unknowns. Rows and
// rhs are overwritten. Returns true when a column's remaining sum of squares is below
// 1e-10 (rank-deficient); the solution then keeps its previous values.
bool solveLeastSquares(std::vector<CMValues>& rows, double* rhs, CMValues& solution);
// A = U diag(w) V^T (Golub-Reinsch); a (m rows of n) becomes U, v holds n rows of n.
// The values are not sorted. Returns true on failure (m < n, or 30 sweeps without
// convergence for one value); the arguments are then partly transformed.
bool decomposeSingularValues(std::vector<CMValues>& a, double* w, std::vector<CMValues>& v);
// sqrt(a² + b²) without overflow.
double hypotenuse(double a, double b);
// a when a > b, otherwise b.
double larger(double a, double b);
