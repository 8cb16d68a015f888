#pragma once

// Interpolation of points by C2 cubic B-splines (open, closed, tensor-product
// grids), parameter assignment and the tridiagonal solver.
//
// Open layout: L + 1 entries per coordinate array; data at index 0, 2..L-2 and L;
// indices 1 and L-1 are end-condition slots the routines fill. The curve has
// lastIndex L and L + 5 knots.
// Closed layout: m data points at 0..m-1, count = m + 2, parameters t[0..m] (t[m]
// closes the loop); the control arrays get count + 1 entries, the last three
// repeating the first three.
//
// Work storage is process-wide and kept between calls; each group has a release.
// Diagnostics go to the numeric library's discarding sink.

// In-place LU of a tridiagonal matrix without pivoting (n equations).
void tridiag_factor(int n, const double* up, double* diag, double* low);
void tridiag_solve(int n, const double* up, const double* diag, const double* low, const double* rhs, double* x);
void tridiag_release();

// Centripetal knots; 1 when all data coincide, else 0.
int interp_open_knots(int L, int dim, const double* x, const double* y, const double* z, double* knots);
// The interpolation conditions for P1..P(L-1); n = L - 2 is the last row.
void interp_open_system(int n, double* up, double* diag, double* low, const double* knots);
// Bessel end conditions into d[1] and d[L-1].
void interp_end_points(int L, const double* knots, double* d);
// 2 for fewer than two data points, 1 when all coincide, 0 on success.
int interp_open(int L, int dim, double* x, double* y, double* z, double* knots, double* outX, double* outY,
                double* outZ);
// Knots given; data contiguous at 1..L-1.
int interp_open_knotted(int L, int dim, double* x, double* y, double* z, const double* knots, double* outX,
                        double* outY, double* outZ);
void interp_open_release();

void interp_closed_knots(int count, int dim, const double* x, const double* y, const double* z, double* t);
// a: sub-diagonal (a[0] the top-right corner), b: diagonal, c: super-diagonal
// (c[m-1] the bottom-left corner), m = count - 2 rows.
void interp_closed_system(int count, double* a, double* b, double* c, const double* t);
void interp_closed_solve(int count, const double* a, const double* b, const double* c, const double* rhs,
                         double* out);
void interp_closed(int count, int dim, const double* x, const double* y, const double* z, double* t, double* outX,
                   double* outY, double* outZ, int computeParams);
void interp_closed_alloc(int count);
void interp_closed_release();

// Grids of rows + 1 row pointers of cols + 1 values; data in rows 1..rows-1 and
// columns 1..cols-1 (prepared in place). The output grids get the control net.
void interp_surface(int rows, int cols, double** x, double** y, double** z, const double* uKnots,
                    const double* vKnots, double** outX, double** outY, double** outZ, int closedU);

// Chord-length parameters of rows of dim doubles mapped onto [a, b]. Returns 0.
int location_params(int count, int dim, double** points, double a, double b, double* out);
// Parameters of the data points inside the knot intervals that the break indices
// (m - 1 of them) mark out.
void assign_params(int m, int dim, const double* knots, double** points, double* out, const int* breaks);
void assign_params_closed(int m, int dim, const double* t, double** points, double* out, const int* breaks,
                          int closingBreak);
double cubic_ratio_root(double A, double B, double C, int* flag);
