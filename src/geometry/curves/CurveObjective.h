#pragma once

// The curve fits' objective for the trust-region minimiser: the residuals are the
// distances of the data points from the current curve (foot points by curvdst), the
// Jacobian their derivatives with respect to the control values and, with
// FitOptions.optimiseKnots, the interior knots. The point parameters
// (FitOptions.pointParams) carry each point's foot-point parameter from one
// accepted evaluation to the next.
//
// Variables: K control values per coordinate (K = N open, N - 3 closed, N = lastIndex
// + 1), then with optimiseKnots the N - 4 interior knots. Closed curves keep their
// full control polygon in aux: two halves of dim N doubles, the second the working
// points, the first refreshed when a Jacobian is built.

struct SparseMatrix;

double curvobj(int dataCount, int varCount, int regCount, int dim, double** points, double** footPoints,
               int ctrlVarCount, double* aux, double* x, double* r, double** J, SparseMatrix* Js, int mode,
               int sparse);
double curvobj_knots(int dataCount, int varCount, int regCount, int dim, double** points, double** footPoints,
                     int ctrlVarCount, double* aux, double* x, double* r, double** J, SparseMatrix* Js, int mode,
                     int sparse);
void curvobj_release();
// Sum of squared distances of the last evaluation.
double curvobj_last_sse();

// Control columns of the dense Jacobian (K per coordinate).
void curvjac(int dataCount, int dim, int K, double** points, double** footPoints, int lastIndex,
             const double* knots, const double* dists, double** J, int closed);
// Knot columns (after the K dim control columns).
void curvjac_knots(int dataCount, int dim, int K, double** points, double** footPoints, int lastIndex,
                   const double* knots, const double* dists, double** J, int closed, const double* cx,
                   const double* cy, const double* cz);

// M[r][k] = dN_{s-3+k}(t) / d knot_{s-2+r} for t in span s; rows of knots that are
// not interior (index below 4 or above lastIndex) are zero.
void bspl_knot_derivs(const double* knots, int lastIndex, double t, int s, double M[6][4]);
// dC/d knot_{s-2+r} per coordinate into out[r][c] for the interior knots.
void bspl_point_knot_derivs(const double* knots, int lastIndex, double t, int s, const double* cx,
                            const double* cy, const double* cz, double out[6][3]);
void bspl_point_knot_derivs2(const double* knots, int lastIndex, double t, int s, const double* cx,
                             const double* cy, double out[6][3]);
