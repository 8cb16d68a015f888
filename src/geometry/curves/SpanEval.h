#pragma once

// Evaluation on one knot span of a cubic B-spline (span s: knots[s] <= t <
// knots[s+1], control points s-3..s) and the power-basis coefficients of every span.

// C'(t) into deriv, C(t) into point (three doubles each).
void span_point_deriv3(const double* knots, const double* x, const double* y, const double* z, double t, int s,
                       double* deriv, double* point);
void span_point_deriv2(const double* knots, const double* x, const double* y, double t, int s, double* deriv,
                       double* point);
// For spans 3..L of a one-dimensional spline: (c3, c2, c1, c0) of c3 s^3 + c2 s^2 +
// c1 s + c0 in the local parameter s = (t - knots[span]) / (span length). out holds
// 4 (L - 2) doubles. Returns L + 1.
int power_coeffs_all(int L, const double* knots, const double* c, double* out);
