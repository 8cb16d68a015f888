#include "geometry/numeric/curve_ops.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "geometry/curves/CurveKnots.h"
#include "geometry/curves/SplineCurve.h"
#include "geometry/numeric/alloc.h"
#include "geometry/numeric/bspline_poly.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/smallkernels.h"

namespace {

bool g_noTrimInU = false;
double** g_spanTable = nullptr;   // 6 x 4, made on first use

// Fills the table of span k at t: each de Boor point as weights of P_{k-3..k}.
void buildSpanTable(const double* u, double t, int k) {
  if (!g_spanTable) g_spanTable = calloc_Dmatrix(6, 4);
  double level[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  int row = 0;
  for (int r = 1; r <= 3; ++r) {
    for (int j = k; j >= k - 3 + r; --j) {
      const double den = u[j + 4 - r] - u[j];
      const double a = den != 0 ? (u[j + 4 - r] - t) / den : 0;
      for (int c = 0; c < 4; ++c) level[j - k + 3][c] = a * level[j - k + 2][c] + (1 - a) * level[j - k + 3][c];
    }
    for (int j = k - 3 + r; j <= k; ++j) vec_copy(4, level[j - k + 3], g_spanTable[row++]);
  }
}

void applySpanTable(int k, const double* c, double* out) {
  for (int r = 0; r < 6; ++r) out[r] = vec_dot(4, g_spanTable[r], c + k - 3);
}

// Trims the scalar control values c of a clamped start to [t, ...).
void trimStart1(const double* u, double t, double* c) {
  const double u3 = u[3];
  double q[3];
  for (int i = 0; i < 3; ++i) {
    const double a = (t - u3) / (u[i + 4] - u3);
    q[i] = (1 - a) * c[i] + a * c[i + 1];
  }
  double r[2];
  for (int i = 0; i < 2; ++i) {
    const double a = (t - u3) / (u[i + 4] - u3);
    r[i] = (1 - a) * q[i] + a * q[i + 1];
  }
  const double a = (t - u3) / (u[4] - u3);
  c[0] = (1 - a) * r[0] + a * r[1];
  c[1] = r[1];
  c[2] = q[2];
}

// Trims the scalar control values of a clamped end to (..., t] on span n.
void trimEnd1(int n, const double* u, double t, double* c) {
  const double un = u[n + 1];
  double q[3];   // level 1 on control points n-3..n
  for (int i = 0; i < 3; ++i) {
    const int j = n - 2 + i;
    const double a = (un - t) / (un - u[j]);
    q[i] = a * c[j - 1] + (1 - a) * c[j];
  }
  double r[2];
  for (int i = 0; i < 2; ++i) {
    const int j = n - 1 + i;
    const double a = (un - t) / (un - u[j]);
    r[i] = a * q[i] + (1 - a) * q[i + 1];
  }
  const double a = (un - t) / (un - u[n]);
  c[n] = a * r[0] + (1 - a) * r[1];
  c[n - 1] = r[0];
  c[n - 2] = q[0];
}

void pointTangent1(const double* u, const double* c, double t, int k, double* tangent, double* point) {
  double d[4] = {c[k - 3], c[k - 2], c[k - 1], c[k]};
  for (int r = 1; r <= 2; ++r)
    for (int j = k; j >= k - 3 + r; --j) {
      const double den = u[j + 4 - r] - u[j];
      const double a = den != 0 ? (u[j + 4 - r] - t) / den : 0;
      d[j - k + 3] = a * d[j - k + 2] + (1 - a) * d[j - k + 3];
    }
  const double L0 = d[2], L1 = d[3];
  const double den = u[k + 1] - u[k];
  const double a = den != 0 ? (u[k + 1] - t) / den : 0;
  *point = a * L0 + (1 - a) * L1;
  *tangent = den != 0 ? 3 * (L1 - L0) / den : 0;
}

}  // namespace

int curve_plane_crossings(int dim, const double* normal, const double* point, int n, const double* u,
                          const double* x, const double* y, const double* z, double* dist, double* roots) {
  const int d = dim == 3 ? 3 : 2;
  double offset = 0;
  for (int j = 0; j < d; ++j) offset += normal[j] * point[j];
  for (int i = 0; i <= n; ++i) {
    double s = normal[0] * x[i] + normal[1] * y[i];
    if (d == 3) s += normal[2] * z[i];
    dist[i] = s - offset;
  }
  return bspline_roots1(n, u, dist, roots);
}

int curve_plane_crossings_rec(const double* normal, const double* point, const SplineCurve* curve, double* dist,
                              double* roots) {
  return curve_plane_crossings(curve->dim, normal, point, curve->lastIndex, curve->knots, curve->x, curve->y,
                               curve->z, dist, roots);
}

int clip_curve_box(const double* lo, const double* hi, const SplineCurve* curve, CurveList* list,
                   SplineCurve** pieces) {
  const int n = curve->lastIndex;
  const int dim = curve->dim == 3 ? 3 : 2;
  std::vector<double> dist(6 * n + 6), params;
  params.reserve(6 * n + 12);
  params.push_back(curve->knots[3]);
  std::vector<double> roots(6 * n + 6);
  for (const double* base : {lo, hi})
    for (int j = 0; j < dim; ++j) {
      double normal[3] = {0, 0, 0};
      normal[j] = 1;
      const int found = curve_plane_crossings_rec(normal, base, curve, dist.data(), roots.data());
      params.insert(params.end(), roots.begin(), roots.begin() + found);
    }
  params.push_back(curve->knots[n + 1]);
  insertion_sort(static_cast<int>(params.size()), params.data());
  int count = 0;
  for (std::size_t l = 0; l + 1 < params.size(); ++l) {
    if (!(params[l] < params[l + 1])) continue;
    double p[3];
    curve_eval(curve, (params[l] + params[l + 1]) / 2, p);
    bool inside = true;
    for (int j = 0; j < dim; ++j) inside = inside && lo[j] < p[j] && p[j] < hi[j];
    if (inside) pieces[count++] = curve_segment(curve, params[l], params[l + 1], list);
  }
  return count;
}

SplineCurve* line_curve(int dim, const double* a, const double* b, CurveList* list) {
  SplineCurve* c = curve_new(dim == 3 ? 3 : 2, 3, list);
  for (int i = 0; i < 8; ++i) c->knots[i] = i < 4 ? 0 : 1;
  double* coords[3] = {c->x, c->y, c->z};
  for (int j = 0; j < (dim == 3 ? 3 : 2); ++j) {
    coords[j][0] = a[j];
    coords[j][1] = (2 * a[j] + b[j]) / 3;
    coords[j][2] = (a[j] + 2 * b[j]) / 3;
    coords[j][3] = b[j];
  }
  return c;
}

void trim_curve_start(int dim, double* u, double t, double* x, double* y, double* z) {
  if (!(u[3] < t && t < u[4])) return;
  trimStart1(u, t, x);
  trimStart1(u, t, y);
  if (dim == 3) trimStart1(u, t, z);
  for (int i = 0; i < 4; ++i) u[i] = t;
}

void trim_curve_end(int dim, int n, double* u, double t, double* x, double* y, double* z) {
  if (!(u[n] < t && t < u[n + 1])) return;
  trimEnd1(n, u, t, x);
  trimEnd1(n, u, t, y);
  if (dim == 3) trimEnd1(n, u, t, z);
  for (int i = n + 1; i <= n + 4; ++i) u[i] = t;
}

void trim_surface_suppress_u(int suppress) { g_noTrimInU = suppress != 0; }

void trim_surface_start(int nu, int nv, double* U, double* V, double tu, double tv, double** X, double** Y,
                        double** Z) {
  double** nets[3] = {X, Y, Z};
  std::vector<double> col(nu + 1);
  if (!g_noTrimInU && U[3] < tu && tu < U[4]) {
    for (double** C : nets)
      for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) col[i] = C[i][j];
        trimStart1(U, tu, col.data());
        for (int i = 0; i <= nu; ++i) C[i][j] = col[i];
      }
    for (int i = 0; i < 4; ++i) U[i] = tu;
  }
  if (V[3] < tv && tv < V[4]) {
    for (double** C : nets)
      for (int i = 0; i <= nu; ++i) trimStart1(V, tv, C[i]);
    for (int i = 0; i < 4; ++i) V[i] = tv;
  }
}

void trim_surface_end(int nu, int nv, double* U, double* V, double tu, double tv, double** X, double** Y,
                      double** Z) {
  double** nets[3] = {X, Y, Z};
  std::vector<double> col(nu + 1);
  if (!g_noTrimInU && U[nu] < tu && tu < U[nu + 1]) {
    for (double** C : nets)
      for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) col[i] = C[i][j];
        trimEnd1(nu, U, tu, col.data());
        for (int i = 0; i <= nu; ++i) C[i][j] = col[i];
      }
    for (int i = nu + 1; i <= nu + 4; ++i) U[i] = tu;
  }
  if (V[nv] < tv && tv < V[nv + 1]) {
    for (double** C : nets)
      for (int i = 0; i <= nu; ++i) trimEnd1(nv, V, tv, C[i]);
    for (int i = nv + 1; i <= nv + 4; ++i) V[i] = tv;
  }
}

void trim_surface(int nu, int nv, double* U, double* V, double su, double sv, double eu, double ev, double** X,
                  double** Y, double** Z) {
  trim_surface_start(nu, nv, U, V, su, sv, X, Y, Z);
  trim_surface_end(nu, nv, U, V, eu, ev, X, Y, Z);
}

void bspline_point_tangent3(const double* u, const double* x, const double* y, const double* z, double t, int k,
                            double* tangent, double* point) {
  pointTangent1(u, x, t, k, &tangent[0], &point[0]);
  pointTangent1(u, y, t, k, &tangent[1], &point[1]);
  pointTangent1(u, z, t, k, &tangent[2], &point[2]);
}

void bspline_point_tangent2(const double* u, const double* x, const double* y, double t, int k, double* tangent,
                            double* point) {
  pointTangent1(u, x, t, k, &tangent[0], &point[0]);
  pointTangent1(u, y, t, k, &tangent[1], &point[1]);
}

void span_table_values3(int, const double* u, double t, int k, const double* x, const double* y, const double* z,
                        double* outX, double* outY, double* outZ) {
  buildSpanTable(u, t, k);
  applySpanTable(k, x, outX);
  applySpanTable(k, y, outY);
  applySpanTable(k, z, outZ);
}

void span_table_values2(int, const double* u, double t, int k, const double* x, const double* y, double* outX,
                        double* outY) {
  buildSpanTable(u, t, k);
  applySpanTable(k, x, outX);
  applySpanTable(k, y, outY);
}

void free_span_table() { free_Dmatrix(&g_spanTable); }
