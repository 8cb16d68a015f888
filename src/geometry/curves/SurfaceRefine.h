#pragma once

// Refinement of a bicubic surface net by the orthogonal distances of the data points:
// the objective (projection of every point onto the surface), the smoothing
// residuals of the net, and the driver that runs the trust-region minimiser and
// trims the surface to the data's parameter rectangle.
//
// The net is flat: coordinate block c (x, y, z) holds control point (i, j) at
// c (uLast + 1)(vLast + 1) + i (vLast + 1) + j.

struct SparseMatrix;

struct ProjSettings {
  double tolerance = 1e-8;
  int maxIter = 100;
  double shrink = 0.5;
  double expand = 2.0;
  double acceptRatio = 0.2;
  double expandRatio = 0.8;
  double rankTolerance = 1e-8;
  int closed = 0;
  double uMin = 0, uMax = 1, vMin = 0, vMax = 1;
  double radius0 = 0.05;
  int minIter = 100, maxIterSeen = 0, meanIter = 0;
};

ProjSettings& surfproj_settings();
void surfproj_preset(int closed);
void surfproj_set_tol(double tolerance);
void surfproj_set_closed(int closed);
void surfproj_stats(int* fewest, int* most, int* mean);

int surfrefine(int pointCount, int dim, double** points, double** footPoints, int uLast, int vLast, double* uKnots,
               double* vKnots, double** surfaceParams, double* net, double* trialNet, double* variables, double** X,
               double** Y, double** Z, double* outSse, double* outLambda, double* outGrad, int closed, int sparse);
double surfobj(int pointCount, int varCount, int regCount, int dim, double** points, double** footPoints,
               int totalCount, double* net, double* variables, double* residuals, double** J, SparseMatrix* Js,
               int action, int sparse);
double surfreg(int firstRow, int dim, double** J, const double* net, double* residuals, double dataSum, int first,
               int unused);
double surf_grad(int varCount, int ctrlVarCount, const double* g, const double* x);
void surf_trace(int, int, int, double*, const double*, double**, SparseMatrix*, const double*, const double*,
                const double*, double, double, double*, double*, int);
// Nearest surface point of point from the start (u, v); returns the distance.
double surfproj(const double* net, int dim, const double* point, double* footOut, const double* startParams,
                double* paramsOut);
// Releases the projection buffers; surfrefine_release_eval the evaluation rows.
void surfrefine_release();
void surfrefine_release_eval();
