#pragma once

// Foot point of a data point on a cubic B-spline curve by a damped Newton search on
// the curve parameter, started from a given parameter.
//
// The curve is a control-point block (N x values, then N y, then N z for dim 3), the
// last control index N - 1 and N + 4 knots.

struct SplineCurve;

struct CurvdstSettings {
  double tStart = 0;
  double tEnd = 1;
  double period = 1;       // tEnd - tStart; wraps the parameters of closed curves
  double step0 = 0.05;     // starting limit of the step along the curve
  int maxIter = 100;
  double tol = 1e-8;
  double acceptRatio = 0.3;
  double expandRatio = 0.8;
  double grow = 2.0;
  double shrinkStep = 0.5;
  int closed = 0;
};

CurvdstSettings& curvdst_settings();
void curvdst_preset(int closed);
void curvdst_set_closed(int closed);
int curvdst_closed();
void curvdst_set_tol(double tol);
void curvdst_set_range(double tStart, double tEnd, double step0);
// Smallest, largest and average number of trial steps per call since the preset.
void curvdst_stats(int* smallest, int* largest, int* average);
double curvdst_wrap(double t);
// -((P - F).T) / (|P - F| |T| + 1e-10): 0 at a true foot point.
double orthogonality(const double* F, int dim, const double* P, const double* T);

// Distance |P - F|; F (dim doubles) and *tOut receive the foot point and its parameter.
double curvdst(const double* ctrl, int lastIndex, const double* knots, int dim, const double* P, double* F,
               double t0, double* tOut, int closed);
double curvdst_rec(const SplineCurve* curve, const double* P, double* F, double t0, double* tOut, int closed);
