#pragma once

// Method 2 of the best-fit engine in the workplane: the planar rigid motion that
// makes the largest weighted deviation delta_i = |E_i| sqrt(w_i) (E = X - T) as
// small as possible. Starts from the least-squares fit and alternates translation
// and rotation steps on the items whose deviation equals the current maximum.
// Works on the engine's workspace, x and y only.

int minmax_fit_2d();                                   // leaves T at the fitted images; 1
void minmax_parameters(double* tx, double* ty, double* angle);   // motion from Y to T
double minmax_translate();                             // returns the largest delta times S
double minmax_step(const double* u);
// delta of every item, the leading item k, the active flags; returns the largest delta.
double minmax_active(double* delta, int* k, int* active, int* count);
double minmax_spread(int k, const int* active, int* lo, int* hi);
double minmax_rotate();
void minmax_rotation_centre(double* cx, double* cy);
double equal_deviation_angle(double a, double b, int i1, int i2);
// dst_i = R(angle) src_i about the origin for the m used items.
void rotate_points_2d(double angle, double** src, double** dst);
double argmax_value(int n, const double* x, int* index);
double argmin_value(int n, const double* x, int* index);
// Zero of f on [a, b] by Brent's method (bisection, secant, inverse quadratic steps).
double brent_zero(double a, double b, double (*f)(double, void*), void* context, double tol);
