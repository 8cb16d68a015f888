#include "geometry/curves/EndTrim.h"

#include <functional>

namespace {

// The start formulas on four values reached through an accessor.
void startValues(const double* u, double x, const std::function<double&(int)>& P) {
  const double f = (x - u[3]) / (u[4] - u[3]);
  const double m = (x - u[3]) / (u[5] - u[3]);
  const double o = (x - u[3]) / (u[6] - u[3]);
  const double Q0 = (1 - f) * P(0) + f * P(1), Q1 = (1 - m) * P(1) + m * P(2), Q2 = (1 - o) * P(2) + o * P(3);
  const double R1 = (1 - f) * Q0 + f * Q1, R2 = (1 - m) * Q1 + m * Q2;
  P(0) = (1 - f) * R1 + f * R2;
  P(1) = R2;
  P(2) = Q2;
}

void endValues(const double* u, int b, double x, const std::function<double&(int)>& P) {
  const double f = (x - u[b - 2]) / (u[b + 1] - u[b - 2]);
  const double m = (x - u[b - 1]) / (u[b + 1] - u[b - 1]);
  const double g = (x - u[b]) / (u[b + 1] - u[b]);
  const double Qa = (1 - f) * P(b - 3) + f * P(b - 2), Qb = (1 - m) * P(b - 2) + m * P(b - 1),
               Qc = (1 - g) * P(b - 1) + g * P(b);
  const double Ra = (1 - m) * Qa + m * Qb, Rb = (1 - g) * Qb + g * Qc;
  P(b) = (1 - g) * Ra + g * Rb;
  P(b - 1) = Ra;
  P(b - 2) = Qa;
}

}  // namespace

void trim_start(int dim, double* u, double x, double* cx, double* cy, double* cz) {
  if (!(u[3] < x && x < u[4])) return;
  double* arrays[3] = {cx, cy, dim == 3 ? cz : nullptr};
  for (double* a : arrays)
    if (a) startValues(u, x, [a](int i) -> double& { return a[i]; });
  for (int i = 0; i < 4; ++i) u[i] = x;
}

void trim_end(int dim, int b, double* u, double x, double* cx, double* cy, double* cz) {
  if (!(u[b] < x && x < u[b + 1])) return;
  double* arrays[3] = {cx, cy, dim == 3 ? cz : nullptr};
  for (double* a : arrays)
    if (a) endValues(u, b, x, [a](int i) -> double& { return a[i]; });
  for (int i = 1; i <= 4; ++i) u[b + i] = x;
}
