#include "geometry/numeric/bspline_poly.h"

#include <cmath>

#include "geometry/numeric/bspline.h"
#include "geometry/numeric/kernels.h"

namespace {

// The polar form of span k at (t1, t2, t3): de Boor's scheme with a different
// parameter on each level.
double blossom(const double* u, const double* c, int k, double t1, double t2, double t3) {
  double d[4] = {c[k - 3], c[k - 2], c[k - 1], c[k]};
  const double ts[3] = {t1, t2, t3};
  for (int r = 1; r <= 3; ++r) {
    const double t = ts[r - 1];
    for (int j = k; j >= k - 3 + r; --j) {
      const double den = u[j + 4 - r] - u[j];
      const double a = den != 0 ? (u[j + 4 - r] - t) / den : 0;
      d[j - k + 3] = a * d[j - k + 2] + (1 - a) * d[j - k + 3];
    }
  }
  return d[3];
}

}  // namespace

void bspline_eval(int dim, const double* P, int n, const double* u, double* t, double* out, int periodic) {
  const double* x = P;
  const double* y = P + n + 1;
  if (dim == 3) bspline_eval3(n, x, y, P + 2 * n + 2, u, t, &out[0], &out[1], &out[2], periodic);
  else bspline_eval2(n, x, y, u, t, &out[0], &out[1], periodic);
}

void bspline_deriv(int dim, const double* P, int n, const double* u, double t, double* out) {
  const double* x = P;
  const double* y = P + n + 1;
  if (dim == 3) bspline_deriv3(x, y, P + 2 * n + 2, n, u, t, out);
  else bspline_deriv2(x, y, n, u, t, out);
}

void bspline_span_poly(const double* u, const double* c, int k, double* out) {
  const double b0 = blossom(u, c, k, 0, 0, 0);
  const double b1 = blossom(u, c, k, 0, 0, 1);
  const double b2 = blossom(u, c, k, 0, 1, 1);
  const double b3 = blossom(u, c, k, 1, 1, 1);
  out[3] = b0;
  out[2] = 3 * (b1 - b0);
  out[1] = 3 * (b0 - 2 * b1 + b2);
  out[0] = b3 - b0 + 3 * (b1 - b2);
}

void bspline_span_polys(int n, const double* u, const double* c, double* out) {
  for (int k = 3; k <= n; ++k) bspline_span_poly(u, c, k, out + 4 * (k - 3));
}

int sign_changes(int n, const double* v) {
  int i = 0;
  while (i < n && v[i] == 0) ++i;
  if (i == n) return 0;
  int count = 0;
  double last = v[i];
  for (++i; i < n; ++i) {
    if (v[i] == 0) continue;
    if ((v[i] > 0) != (last > 0)) ++count;
    last = v[i];
  }
  return count;
}

int bspline_roots1(int n, const double* u, const double* c, double* roots) {
  if (n < 3) return 0;
  bool pos = false, neg = false;
  for (int i = 0; i <= n; ++i) {
    pos = pos || c[i] > 0;
    neg = neg || c[i] < 0;
  }
  if (!pos || !neg) return 0;
  int count = 0;
  for (int k = 3; k <= n; ++k) {
    if (sign_changes(4, c + k - 3) == 0) continue;
    double p[4], r[3];
    bspline_span_poly(u, c, k, p);
    const int found = cubic_roots(p[0], p[1], p[2], p[3], r);
    for (int i = 0; i < found; ++i) {
      double t = r[i];
      const double fp = (3 * p[0] * t + 2 * p[1]) * t + p[2];
      if (fp != 0) t -= (((p[0] * t + p[1]) * t + p[2]) * t + p[3]) / fp;
      if (u[k] <= t && t < u[k + 1]) roots[count++] = t;
    }
  }
  return count;
}

void bspline_insert_knot(int* n, int dim, double* u, double t, double* x, double* y, double* z) {
  const int N = *n;
  const int k = find_span(u, t, 3, N + 1);
  double* coords[3] = {x, y, dim == 3 ? z : nullptr};
  for (double* P : coords) {
    if (!P) continue;
    // New points k-2..k replace old k-2..k-1; the tail moves up by one.
    double q[3];
    for (int i = k - 2; i <= k; ++i) {
      const double den = u[i + 3] - u[i];
      const double a = den != 0 ? (t - u[i]) / den : 0;
      q[i - (k - 2)] = (1 - a) * P[i - 1] + a * P[i];
    }
    for (int i = N; i >= k; --i) P[i + 1] = P[i];
    for (int i = 0; i < 3; ++i) P[k - 2 + i] = q[i];
  }
  for (int i = N + 4; i > k; --i) u[i + 1] = u[i];
  u[k + 1] = t;
  *n = N + 1;
}
