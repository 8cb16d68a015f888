#pragma once

// The curve fit's minimisation stage: presets, the sparse Jacobian of the distances
// and smoothing rows, and the smoothing residuals with their adaptive weight.

struct SparseMatrix;

// Runs the minimiser over the control values and interior knots of the curve held in
// x (control block) and knots; trims the ends to the first and last point
// parameters. sparseOut tells whether the sparse Jacobian was used (13 control
// points or more). Returns the minimiser's result, or -2 below 4 control points.
int curvstage(int pointCount, int dim, double** points, double** footPoints, int lastIndex, double* knots,
              double* params, double* x, double* xTrial, double* outSse, double* lambda, double* outGrad,
              double* cx, double* cy, double* cz, int closed, int* sparseOut);
// Nonzero capacity of the sparse Jacobian for rowCount rows.
int jacnnz(int rowCount, int dim);
// Fills J (compressed columns) from the distances, the point parameters and the
// control block ctrl; smoothing rows follow the data rows when regularising.
void curvjacrows(int pointCount, int dim, double** points, double** footPoints, const double* params,
                 int lastIndex, const double* knots, const double* dists, SparseMatrix* J, int closed,
                 int optimiseKnots, const double* ctrl = nullptr);
// Smoothing residuals from firstRow on; returns the weighted sum of squares.
double curvregres(int firstRow, int dim, const double* x, double* r, int first, int closed);
double curvregres_value();
