#include "geometry/curves/SpanEval.h"

namespace {

double ratio(double a, double b) { return b != 0 ? a / b : 0; }

// De Boor levels one and two of one coordinate; point and derivative from level two.
void spanCoordinate(const double* u, const double* P, double t, int s, double* d, double* p) {
  double Q[3], R[2];
  for (int j = s - 2; j <= s; ++j) {
    const double a = ratio(t - u[j], u[j + 3] - u[j]);
    Q[j - s + 2] = (1 - a) * P[j - 1] + a * P[j];
  }
  for (int j = s - 1; j <= s; ++j) {
    const double b = ratio(t - u[j], u[j + 2] - u[j]);
    R[j - s + 1] = (1 - b) * Q[j - s + 1] + b * Q[j - s + 2];
  }
  const double g = ratio(t - u[s], u[s + 1] - u[s]);
  *p = (1 - g) * R[0] + g * R[1];
  *d = ratio(3 * (R[1] - R[0]), u[s + 1] - u[s]);
}

// Blossom of span s at (t1, t2, t3): the de Boor levels with one argument each.
double blossom(const double* u, const double* c, int s, double t1, double t2, double t3) {
  double d[4] = {c[s - 3], c[s - 2], c[s - 1], c[s]};
  const double ts[3] = {t1, t2, t3};
  for (int r = 1; r <= 3; ++r) {
    for (int j = s; j >= s - 3 + r; --j) {
      const double a = ratio(u[j + 4 - r] - ts[r - 1], u[j + 4 - r] - u[j]);
      d[j - s + 3] = a * d[j - s + 2] + (1 - a) * d[j - s + 3];
    }
  }
  return d[3];
}

}  // namespace

void span_point_deriv3(const double* knots, const double* x, const double* y, const double* z, double t, int s,
                       double* deriv, double* point) {
  spanCoordinate(knots, x, t, s, &deriv[0], &point[0]);
  spanCoordinate(knots, y, t, s, &deriv[1], &point[1]);
  spanCoordinate(knots, z, t, s, &deriv[2], &point[2]);
}

void span_point_deriv2(const double* knots, const double* x, const double* y, double t, int s, double* deriv,
                       double* point) {
  spanCoordinate(knots, x, t, s, &deriv[0], &point[0]);
  spanCoordinate(knots, y, t, s, &deriv[1], &point[1]);
}

int power_coeffs_all(int L, const double* u, const double* c, double* out) {
  for (int s = 3; s <= L; ++s) {
    const double a = u[s], b = u[s + 1];
    const double B0 = blossom(u, c, s, a, a, a), B1 = blossom(u, c, s, a, a, b);
    const double B2 = blossom(u, c, s, a, b, b), B3 = blossom(u, c, s, b, b, b);
    double* o = out + 4 * (s - 3);
    o[0] = B3 - 3 * B2 + 3 * B1 - B0;
    o[1] = 3 * (B0 - 2 * B1 + B2);
    o[2] = 3 * (B1 - B0);
    o[3] = B0;
  }
  return L + 1;
}
