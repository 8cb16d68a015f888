#include "geometry/numeric/bspline_surface.h"

#include "geometry/numeric/bspline.h"

namespace {

// Value of row i of a net at v on span kv, with the end values on the range ends.
double rowValue(double** C, int i, int nv, const double* V, double v, int kv) {
  if (v <= V[3]) return C[i][0];
  if (v >= V[nv + 1]) return C[i][nv];
  return bspline_eval1_span(kv, C[i] + kv - 3, V, v);
}

double columnValue(double** C, int j, int nu, const double* U, double u, int ku) {
  if (u <= U[3]) return C[0][j];
  if (u >= U[nu + 1]) return C[nu][j];
  const double c4[4] = {C[ku - 3][j], C[ku - 2][j], C[ku - 1][j], C[ku][j]};
  return bspline_eval1_span(ku, c4, U, u);
}

void clampParam(double* t, const double* knots, int n) {
  if (*t < knots[3]) *t = knots[3];
  if (*t > knots[n + 1]) *t = knots[n + 1];
}

// Scalar net value with the end rules of the three-coordinate form.
double surfValue(int nu, int nv, double** C, const double* U, const double* V, double* u, double* v, int flag) {
  if (!flag && (*u <= U[3] || *u >= U[nu + 1])) {
    const int row = *u <= U[3] ? 0 : nu;
    *u = *u <= U[3] ? U[3] : U[nu + 1];
    const double value = bspline_eval1(nv, C[row], V, *v, 0);
    clampParam(v, V, nv);
    return value;
  }
  clampParam(v, V, nv);
  const int ku = find_span(U, *u, 3, nu + 1);
  const int kv = find_span(V, *v, 3, nv + 1);
  double d[4];
  for (int a = 0; a < 4; ++a) d[a] = rowValue(C, ku - 3 + a, nv, V, *v, kv);
  return bspline_eval1_span(ku, d, U, *u);
}

void surfDeriv(int nu, int nv, double** C, const double* U, const double* V, double u, double v, double* out) {
  clampParam(&u, U, nu);
  clampParam(&v, V, nv);
  const int ku = find_span(U, u, 3, nu + 1);
  const int kv = find_span(V, v, 3, nv + 1);
  double d[4];
  for (int a = 0; a < 4; ++a) d[a] = rowValue(C, ku - 3 + a, nv, V, v, kv);
  out[0] = bspline_deriv1_span(ku, d, U, u);
  for (int b = 0; b < 4; ++b) d[b] = columnValue(C, kv - 3 + b, nu, U, u, ku);
  out[1] = bspline_deriv1_span(kv, d, V, v);
}

}  // namespace

double bspline_deriv1_span(int k, const double* C4, const double* u, double t) {
  double q[3];
  for (int j = k - 2; j <= k; ++j) {
    const double den = u[j + 3] - u[j];
    q[j - k + 2] = den != 0 ? 3 * (C4[j - k + 3] - C4[j - k + 2]) / den : 0;
  }
  for (int r = 1; r <= 2; ++r)
    for (int j = k; j >= k - 2 + r; --j) {
      const double den = u[j + 3 - r] - u[j];
      const double a = den != 0 ? (u[j + 3 - r] - t) / den : 0;
      q[j - k + 2] = a * q[j - k + 1] + (1 - a) * q[j - k + 2];
    }
  return q[2];
}

void bspline_eval2_span(int k, const double* X4, const double* Y4, const double* u, double t, double* ox,
                        double* oy) {
  *ox = bspline_eval1_span(k, X4, u, t);
  *oy = bspline_eval1_span(k, Y4, u, t);
}

void bspline_deriv2_span(int k, const double* X4, const double* Y4, const double* u, double t, double* out) {
  out[0] = bspline_deriv1_span(k, X4, u, t);
  out[1] = bspline_deriv1_span(k, Y4, u, t);
}

void bspline_surf_point_derivs(const double* U, const double* V, double** X, double** Y, double** Z, double u,
                               double v, int ku, int kv, double* du, double* dv, double* point) {
  double** nets[3] = {X, Y, Z};
  for (int c = 0; c < 3; ++c) {
    double** C = nets[c];
    double d[4];
    for (int a = 0; a < 4; ++a) d[a] = bspline_eval1_span(kv, C[ku - 3 + a] + kv - 3, V, v);
    point[c] = bspline_eval1_span(ku, d, U, u);
    du[c] = bspline_deriv1_span(ku, d, U, u);
    for (int b = 0; b < 4; ++b) {
      const double col[4] = {C[ku - 3][kv - 3 + b], C[ku - 2][kv - 3 + b], C[ku - 1][kv - 3 + b], C[ku][kv - 3 + b]};
      d[b] = bspline_eval1_span(ku, col, U, u);
    }
    dv[c] = bspline_deriv1_span(kv, d, V, v);
  }
}

void bspline_surf_eval2(int nu, int nv, double** X, double** Y, const double* U, const double* V, double* u,
                        double* v, double* ox, double* oy, int flag) {
  double u0 = *u, v0 = *v;
  *ox = surfValue(nu, nv, X, U, V, u, v, flag);
  *oy = surfValue(nu, nv, Y, U, V, &u0, &v0, flag);
}

void bspline_surf_deriv2(int nu, int nv, double** X, double** Y, const double* U, const double* V, double u,
                         double v, double** out, int) {
  surfDeriv(nu, nv, X, U, V, u, v, out[0]);
  surfDeriv(nu, nv, Y, U, V, u, v, out[1]);
}

double bspline_surf_eval1(int nu, int nv, double** C, const double* U, const double* V, double* u, double* v,
                          int flag) {
  return surfValue(nu, nv, C, U, V, u, v, flag);
}

void bspline_surf_deriv1(int nu, int nv, double** C, const double* U, const double* V, double u, double v,
                         double* out, int) {
  surfDeriv(nu, nv, C, U, V, u, v, out);
}
