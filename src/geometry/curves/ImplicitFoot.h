#pragma once

// Nearest point (foot point) of an implicit curve f(x) = 0 to a given point, by Newton
// projections onto the curve and a trust-region step along it inside a box.
// Settings and iteration statistics are module-wide; one search at a time.

// value = f(point, parameters, gradient out).
using ImplicitFunction = double (*)(const double* point, const double* params, double* gradient);

struct FootpointStats {
  int smallest, largest, average;
};

void footpoint_setup(ImplicitFunction f);
void footpoint_set_tol(double tolerance);
void footpoint_stats(FootpointStats* out);
// Distance from p to the foot point left in q (start in, result out); -1 when the
// first projection fails.
double footpoint_implicit(int n, const double* p, double* q, const double* params, const double* lo,
                          const double* hi);
double footpoint_newton(int n, const double* p, double* x, double* gradient, const double* params, const double* lo,
                        const double* hi);
int footpoint_optimal(int n, const double* p, const double* q, const double* grad, double gradNorm,
                      const double* lo, const double* hi, double* direction, double* measure);
double footpoint_step(int n, const double* p, double* t, const double* grad, double gradNorm, double radius,
                      const double* lo, const double* hi, double* direction);
int clamp_box(int n, double* x, const double* lo, const double* hi);
int in_box(int n, const double* x, const double* lo, const double* hi);
