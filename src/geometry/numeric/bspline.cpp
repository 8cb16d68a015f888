#include "geometry/numeric/bspline.h"

#include <cmath>

namespace {

int g_lastSpan = 3;   // span of the previous search

// de Boor's scheme of degree 3 on the local values d[0..3] (control points k-3..k).
double deboor3(int k, double* d, const double* u, double t) {
  for (int r = 1; r <= 3; ++r) {
    for (int j = k; j >= k - 3 + r; --j) {
      const double den = u[j + 4 - r] - u[j];
      const double a = den != 0 ? (u[j + 4 - r] - t) / den : 0;
      d[j - k + 3] = a * d[j - k + 2] + (1 - a) * d[j - k + 3];
    }
  }
  return d[3];
}

// Derivative on span k from the local values P[0..3] (control points k-3..k).
double deriv3(int k, const double* P, const double* u, double t) {
  double q[3];
  for (int j = k - 2; j <= k; ++j) {
    const double den = u[j + 3] - u[j];
    q[j - k + 2] = den != 0 ? 3 * (P[j - k + 3] - P[j - k + 2]) / den : 0;
  }
  for (int r = 1; r <= 2; ++r) {
    for (int j = k; j >= k - 2 + r; --j) {
      const double den = u[j + 3 - r] - u[j];
      const double a = den != 0 ? (u[j + 3 - r] - t) / den : 0;
      q[j - k + 2] = a * q[j - k + 1] + (1 - a) * q[j - k + 2];
    }
  }
  return q[2];
}

double wrapPeriodic(int n, const double* u, double t) {
  const double T = u[n + 1] - u[3];
  if (T <= 0) return t;
  while (t < u[3]) t += T;
  while (t > u[n + 1]) t -= T;
  return t;
}

// Common front of the point evaluators: returns the control index to answer with,
// or -1 when de Boor's scheme has to run.
int endIndex(int n, const double* u, double* t, int periodic) {
  if (periodic) {
    *t = wrapPeriodic(n, u, *t);
    if (n == 3) return 0;
    return -1;
  }
  if (*t <= u[3]) {
    *t = u[3];
    return 0;
  }
  if (*t >= u[n + 1]) {
    *t = u[n + 1];
    return n;
  }
  return -1;
}

double evalLocal(int k, const double* c, const double* u, double t) {
  double d[4] = {c[k - 3], c[k - 2], c[k - 1], c[k]};
  return deboor3(k, d, u, t);
}

}  // namespace

int find_span(const double* u, double t, int lo, int hi) {
  if (t >= u[hi]) return hi - 1;
  if (t <= u[lo]) return lo;
  const int c = g_lastSpan;
  if (c >= lo && c < hi && u[c] <= t && t < u[c + 1]) return c;
  while (hi > lo + 1) {
    const int mid = (lo + hi) / 2;
    if (t >= u[mid])
      lo = mid;
    else
      hi = mid;
  }
  g_lastSpan = lo;
  return lo;
}

void bspline_eval3(int n, const double* x, const double* y, const double* z, const double* u, double* t,
                   double* ox, double* oy, double* oz, int periodic) {
  const int e = endIndex(n, u, t, periodic);
  if (e >= 0) {
    *ox = x[e];
    *oy = y[e];
    *oz = z[e];
    return;
  }
  const int k = find_span(u, *t, 3, n + 1);
  *ox = evalLocal(k, x, u, *t);
  *oy = evalLocal(k, y, u, *t);
  *oz = evalLocal(k, z, u, *t);
}

void bspline_eval2(int n, const double* x, const double* y, const double* u, double* t, double* ox, double* oy,
                   int periodic) {
  const int e = endIndex(n, u, t, periodic);
  if (e >= 0) {
    *ox = x[e];
    *oy = y[e];
    return;
  }
  const int k = find_span(u, *t, 3, n + 1);
  *ox = evalLocal(k, x, u, *t);
  *oy = evalLocal(k, y, u, *t);
}

double bspline_eval1(int n, const double* c, const double* u, double t, int periodic) {
  const int e = endIndex(n, u, &t, periodic);
  if (e >= 0) return c[e];
  return evalLocal(find_span(u, t, 3, n + 1), c, u, t);
}

void bspline_eval3_span(int k, const double* X4, const double* Y4, const double* Z4, const double* u, double t,
                        double* ox, double* oy, double* oz) {
  double d[4];
  for (int i = 0; i < 4; ++i) d[i] = X4[i];
  *ox = deboor3(k, d, u, t);
  for (int i = 0; i < 4; ++i) d[i] = Y4[i];
  *oy = deboor3(k, d, u, t);
  for (int i = 0; i < 4; ++i) d[i] = Z4[i];
  *oz = deboor3(k, d, u, t);
}

double bspline_eval1_span(int k, const double* C4, const double* u, double t) {
  double d[4] = {C4[0], C4[1], C4[2], C4[3]};
  return deboor3(k, d, u, t);
}

void bspline_deriv3(const double* x, const double* y, const double* z, int n, const double* u, double t,
                    double* out) {
  const int k = find_span(u, t, 3, n + 1);
  out[0] = deriv3(k, x + k - 3, u, t);
  out[1] = deriv3(k, y + k - 3, u, t);
  out[2] = deriv3(k, z + k - 3, u, t);
}

void bspline_deriv2(const double* x, const double* y, int n, const double* u, double t, double* out) {
  const int k = find_span(u, t, 3, n + 1);
  out[0] = deriv3(k, x + k - 3, u, t);
  out[1] = deriv3(k, y + k - 3, u, t);
}

void bspline_deriv3_span(int k, const double* X4, const double* Y4, const double* Z4, const double* u, double t,
                         double* out) {
  out[0] = deriv3(k, X4, u, t);
  out[1] = deriv3(k, Y4, u, t);
  out[2] = deriv3(k, Z4, u, t);
}

double bspline_speed(int n, int dim, const double* x, const double* y, const double* z, const double* u, double t) {
  double d[3] = {0, 0, 0};
  if (dim == 3)
    bspline_deriv3(x, y, z, n, u, t, d);
  else
    bspline_deriv2(x, y, n, u, t, d);
  return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

double bspline_length_span(int n, int dim, const double* x, const double* y, const double* z, const double* u,
                           double t0, double t1) {
  static const double kx[5] = {0.14887433898163122, 0.4333953941292472, 0.6794095682990244, 0.8650633666889845,
                               0.9739065285171717};
  static const double kw[5] = {0.29552422471475287, 0.26926671930999635, 0.21908636251598204, 0.1494513491505806,
                               0.06667134430868814};
  if (t0 == t1) return 0;
  const double m = (t0 + t1) / 2, h = (t1 - t0) / 2;
  double s = 0;
  for (int i = 0; i < 5; ++i)
    s += kw[i] * (bspline_speed(n, dim, x, y, z, u, m - h * kx[i]) + bspline_speed(n, dim, x, y, z, u, m + h * kx[i]));
  return s * h;
}

double bspline_length(int n, int dim, const double* x, const double* y, const double* z, const double* u,
                      double t0, double t1) {
  const int i = find_span(u, t0, 3, n + 1);
  const int e = find_span(u, t1, 3, n + 1);
  if (i == e) return bspline_length_span(n, dim, x, y, z, u, t0, t1);
  double L = bspline_length_span(n, dim, x, y, z, u, t0, u[i + 1]);
  for (int j = i + 1; j < e; ++j) L += bspline_length_span(n, dim, x, y, z, u, u[j], u[j + 1]);
  return L + bspline_length_span(n, dim, x, y, z, u, u[e], t1);
}

double bspline_param_at_length(int n, int dim, const double* x, const double* y, const double* z, const double* u,
                               double L, double t) {
  for (int it = 0; it < 30; ++it) {
    const double s = bspline_speed(n, dim, x, y, z, u, t);
    if (s == 0) break;
    const double d = (bspline_length(n, dim, x, y, z, u, u[3], t) - L) / s;
    t -= d;
    if (std::fabs(d) < 0.0001) break;
  }
  if (t < u[3]) t = u[3];
  if (t > u[n + 1]) t = u[n + 1];
  return t;
}

void bspline_basis(const double* u, int k, double t, double* N) {
  if (u[k] == u[k + 2]) {
    N[0] = 0;
    N[1] = 0;
    N[2] = 1;
    N[3] = 0;
    return;
  }
  double left[4], right[4];
  N[0] = 1;
  for (int j = 1; j <= 3; ++j) {
    left[j] = t - u[k + 1 - j];
    right[j] = u[k + j] - t;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      const double den = right[r + 1] + left[j - r];
      const double q = den != 0 ? N[r] / den : 0;
      N[r] = saved + right[r + 1] * q;
      saved = left[j - r] * q;
    }
    N[j] = saved;
  }
}

namespace {

// Value of row i of a net at v, with the end values on the range ends.
double rowAt(double** C, int i, int nv, const double* V, double v, int kv) {
  if (v <= V[3]) return C[i][0];
  if (v >= V[nv + 1]) return C[i][nv];
  return bspline_eval1_span(kv, C[i] + kv - 3, V, v);
}

double colAt(double** C, int j, int nu, const double* U, double u, int ku) {
  if (u <= U[3]) return C[0][j];
  if (u >= U[nu + 1]) return C[nu][j];
  const double c4[4] = {C[ku - 3][j], C[ku - 2][j], C[ku - 1][j], C[ku][j]};
  return bspline_eval1_span(ku, c4, U, u);
}

}  // namespace

void bspline_surf_eval3(int nu, int nv, double** X, double** Y, double** Z, const double* U, const double* V,
                        double* u, double* v, double* ox, double* oy, double* oz, int flag) {
  double** net[3] = {X, Y, Z};
  double* out[3] = {ox, oy, oz};
  if (!flag && (*u <= U[3] || *u >= U[nu + 1])) {
    const int row = *u <= U[3] ? 0 : nu;
    *u = *u <= U[3] ? U[3] : U[nu + 1];
    for (int c = 0; c < 3; ++c) *out[c] = bspline_eval1(nv, net[c][row], V, *v, 0);
    if (*v < V[3]) *v = V[3];
    if (*v > V[nv + 1]) *v = V[nv + 1];
    return;
  }
  if (*v < V[3]) *v = V[3];
  if (*v > V[nv + 1]) *v = V[nv + 1];
  const int ku = find_span(U, *u, 3, nu + 1);
  const int kv = find_span(V, *v, 3, nv + 1);
  for (int c = 0; c < 3; ++c) {
    double d[4];
    for (int a = 0; a < 4; ++a) d[a] = rowAt(net[c], ku - 3 + a, nv, V, *v, kv);
    *out[c] = deboor3(ku, d, U, *u);
  }
}

void bspline_surf_deriv3(int nu, int nv, double** X, double** Y, double** Z, const double* U, const double* V,
                         double u, double v, double** out, int flag) {
  double** net[3] = {X, Y, Z};
  if (u < U[3]) u = U[3];
  if (u > U[nu + 1]) u = U[nu + 1];
  if (v < V[3]) v = V[3];
  if (v > V[nv + 1]) v = V[nv + 1];
  const int ku = find_span(U, u, 3, nu + 1);
  const int kv = find_span(V, v, 3, nv + 1);
  for (int c = 0; c < 3; ++c) {
    double d[4];
    for (int a = 0; a < 4; ++a) d[a] = rowAt(net[c], ku - 3 + a, nv, V, v, kv);
    out[c][0] = deriv3(ku, d, U, u);
    for (int b = 0; b < 4; ++b) d[b] = colAt(net[c], kv - 3 + b, nu, U, u, ku);
    out[c][1] = deriv3(kv, d, V, v);
  }
}
