#include "geometry/curves/Interpolation.h"

#include <cmath>
#include <vector>

#include "geometry/curves/SplineCurve.h"
#include "geometry/numeric/kernels.h"

namespace {

std::vector<double> g_forward;                       // tridiagonal forward substitution
std::vector<double> g_openUp, g_openDiag, g_openLow;  // open system
std::vector<double> g_closed[5];                      // closed system: a, b, c, rhs, solution

void sizeVector(std::vector<double>& v, int n) {
  if (static_cast<int>(v.size()) != n) v.assign(n > 0 ? n : 0, 0.0);
}

void release(std::vector<double>& v) { std::vector<double>().swap(v); }

double dist(int dim, const double* x, const double* y, const double* z, int i, int j) {
  double d[3] = {x[i] - x[j], y[i] - y[j], dim == 3 ? z[i] - z[j] : 0};
  return vec_norm(dim == 3 ? 3 : 2, d);
}

// The three non-zero cubic basis values at t = u[k] (functions k-3, k-2, k-1).
void basisAtKnot(const double* u, int k, double* N) {
  double v[4] = {1, 0, 0, 0}, left[4], right[4];
  const double t = u[k];
  for (int j = 1; j <= 3; ++j) {
    left[j] = t - u[k + 1 - j];
    right[j] = u[k + j] - t;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      const double den = right[r + 1] + left[j - r];
      const double q = den != 0 ? v[r] / den : 0;
      v[r] = saved + right[r + 1] * q;
      saved = left[j - r] * q;
    }
    v[j] = saved;
  }
  N[0] = v[0];
  N[1] = v[1];
  N[2] = v[2];
}

double dsignum(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The open scheme on one coordinate after the knots and the factorisation are set.
void solveOpenCoordinate(int L, const double* knots, double* d, double* out) {
  interp_end_points(L, knots, d);
  tridiag_solve(L - 1, g_openUp.data(), g_openDiag.data(), g_openLow.data(), d + 1, out + 1);
  out[0] = d[0];
  out[L] = d[L];
}

void factorOpen(int L, const double* knots) {
  sizeVector(g_openUp, L);
  sizeVector(g_openDiag, L);
  sizeVector(g_openLow, L);
  interp_open_system(L - 2, g_openUp.data(), g_openDiag.data(), g_openLow.data(), knots);
  tridiag_factor(L - 1, g_openUp.data(), g_openDiag.data(), g_openLow.data());
}

}  // namespace

void tridiag_factor(int n, const double* up, double* diag, double* low) {
  for (int i = 0; i + 1 < n; ++i) {
    low[i] /= diag[i];
    diag[i + 1] -= low[i] * up[i];
  }
}

void tridiag_solve(int n, const double* up, const double* diag, const double* low, const double* rhs, double* x) {
  if (n <= 0) return;
  sizeVector(g_forward, n);
  double* y = g_forward.data();
  y[0] = rhs[0];
  for (int i = 1; i < n; ++i) y[i] = rhs[i] - low[i - 1] * y[i - 1];
  x[n - 1] = y[n - 1] / diag[n - 1];
  for (int i = n - 2; i >= 0; --i) x[i] = (y[i] - up[i] * x[i + 1]) / diag[i];
}

void tridiag_release() { release(g_forward); }

int interp_open_knots(int L, int dim, const double* x, const double* y, const double* z, double* knots) {
  for (int i = 0; i < 4; ++i) knots[i] = 0;
  knots[4] = std::sqrt(dist(dim, x, y, z, 2, 0));
  for (int j = 3; j <= L - 2; ++j) knots[j + 2] = knots[j + 1] + std::sqrt(dist(dim, x, y, z, j, j - 1));
  knots[L + 1] = knots[L] + std::sqrt(dist(dim, x, y, z, L, L - 2));
  const double total = knots[L + 1];
  if (total == 0) return 1;
  if (total < 1)
    for (int i = 4; i <= L + 1; ++i) knots[i] /= total;
  for (int i = L + 2; i <= L + 4; ++i) knots[i] = knots[L + 1];
  return 0;
}

void interp_open_system(int n, double* up, double* diag, double* low, const double* knots) {
  // Rows 0..n for the unknowns P1..P(n+1); the first and last rows are the end slots.
  if (knots[4] - knots[3] == 0 || knots[5] - knots[4] == 0) numeric_message(L"Error: parameters not distinct.\n");
  diag[0] = 1;
  if (n > 0) up[0] = 0;
  for (int i = 1; i < n; ++i) {
    double N[3];
    basisAtKnot(knots, 3 + i, N);
    low[i - 1] = N[0];
    diag[i] = N[1];
    up[i] = N[2];
  }
  if (n > 0) {
    low[n - 1] = 0;
    diag[n] = 1;
  }
}

void interp_end_points(int L, const double* k, double* d) {
  if (L == 3) {
    d[1] = (2 * d[0] + d[3]) / 3;
    d[2] = (2 * d[3] + d[0]) / 3;
    return;
  }
  {
    const double a = (k[5] - k[4]) / (k[5] - k[3]);
    const double b = 1 - a;
    const double e = L == 4 ? d[4] : d[3];
    double m;
    if (b == 0) {
      m = ((d[2] - a * a * d[0]) / a) * 0.5 + a * d[0];
    } else {
      const double M = (d[2] - a * a * d[0] - b * b * e) * 0.5 / (a * b);
      m = b * M + a * d[0];
    }
    d[1] = (2 * m + d[0]) / 3;
  }
  {
    const double a = (k[L + 1] - k[L]) / (k[L + 1] - k[L - 1]);
    const double b = 1 - a;
    const double f = L == 4 ? d[0] : d[L - 3];
    const double g = d[L - 2], h = d[L];
    const double M = (g - a * a * f - b * b * h) * 0.5 / (b * a);
    const double m = a * M + b * h;
    d[L - 1] = (2 * m + h) / 3;
  }
}

int interp_open(int L, int dim, double* x, double* y, double* z, double* knots, double* outX, double* outY,
                double* outZ) {
  if (L <= 2) return 2;
  if (interp_open_knots(L, dim, x, y, z, knots)) return 1;
  factorOpen(L, knots);
  solveOpenCoordinate(L, knots, x, outX);
  solveOpenCoordinate(L, knots, y, outY);
  if (dim == 3) solveOpenCoordinate(L, knots, z, outZ);
  return 0;
}

int interp_open_knotted(int L, int dim, double* x, double* y, double* z, const double* knots, double* outX,
                        double* outY, double* outZ) {
  if (L <= 2) {
    numeric_message(L"Not enough data to compute a spline curve.\n");
    return 2;
  }
  double* arrays[3] = {x, y, dim == 3 ? z : nullptr};
  for (double* a : arrays) {
    if (!a) continue;
    a[0] = a[1];
    a[L] = a[L - 1];
  }
  factorOpen(L, knots);
  solveOpenCoordinate(L, knots, x, outX);
  solveOpenCoordinate(L, knots, y, outY);
  if (dim == 3) solveOpenCoordinate(L, knots, z, outZ);
  return 0;
}

void interp_open_release() {
  release(g_openUp);
  release(g_openDiag);
  release(g_openLow);
}

void interp_closed_knots(int count, int dim, const double* x, const double* y, const double* z, double* t) {
  t[0] = 0;
  for (int i = 0; i <= count - 4; ++i) t[i + 1] = t[i] + std::sqrt(dist(dim, x, y, z, i + 1, i));
  t[count - 2] = t[count - 3] + std::sqrt(dist(dim, x, y, z, 0, count - 3));
  const double total = t[count - 2];
  if (count > 3 && total == 0) numeric_message(L"All knot parameters are equal.");
  if (count > 3 && total > 0 && total < 1) {
    for (int i = 0; i <= count - 3; ++i) t[i] /= total;
    t[count - 2] = 1;
  }
}

void interp_closed_system(int count, double* a, double* b, double* c, const double* t) {
  if (count <= 3) {
    numeric_message(L"Not enough data to compute a closed curve.\n");
    return;
  }
  if (t[1] == t[0]) numeric_message(L"Error: parameters not distinct.\n");
  const int m = count - 2;
  // The periodic knot vector of the closed curve: knots[3 + i] = t[i].
  std::vector<double> knots(count + 5, 0.0);
  for (int i = 0; i <= m; ++i) knots[3 + i] = t[i];
  curve_periodic_end_knots(knots.data(), count);
  for (int i = 0; i < m; ++i) {
    double N[3];
    basisAtKnot(knots.data(), 3 + i, N);
    a[i] = N[0];
    b[i] = N[1];
    c[i] = N[2];
  }
}

void interp_closed_solve(int count, const double* a, const double* b, const double* c, const double* rhs,
                         double* out) {
  const int m = count - 2;
  if (m == 1) {
    out[0] = rhs[0] / (a[0] + b[0] + c[0]);
    return;
  }
  const double beta = a[0];       // top-right corner
  const double alpha = c[m - 1];  // bottom-left corner
  const double gamma = -b[0];
  std::vector<double> diag(b, b + m), up(c, c + m), low(m, 0.0), z(m, 0.0), u(m, 0.0);
  for (int i = 0; i + 1 < m; ++i) low[i] = a[i + 1];
  diag[0] = b[0] - gamma;
  diag[m - 1] = b[m - 1] - alpha * beta / gamma;
  tridiag_factor(m, up.data(), diag.data(), low.data());
  tridiag_solve(m, up.data(), diag.data(), low.data(), rhs, out);
  u[0] = gamma;
  u[m - 1] = alpha;
  tridiag_solve(m, up.data(), diag.data(), low.data(), u.data(), z.data());
  const double fact = (out[0] + beta * out[m - 1] / gamma) / (1 + z[0] + beta * z[m - 1] / gamma);
  for (int i = 0; i < m; ++i) out[i] -= fact * z[i];
}

void interp_closed_alloc(int count) {
  for (auto& v : g_closed) sizeVector(v, count - 2 > 0 ? count - 2 : 1);
}

void interp_closed_release() {
  for (auto& v : g_closed) release(v);
  tridiag_release();
}

void interp_closed(int count, int dim, const double* x, const double* y, const double* z, double* t, double* outX,
                   double* outY, double* outZ, int computeParams) {
  const double* in[3] = {x, y, z};
  double* out[3] = {outX, outY, outZ};
  const int nd = dim == 3 ? 3 : 2;
  if (count < 4) {
    for (int c = 0; c < nd; ++c) out[c][1] = in[c][0];
    return;
  }
  if (computeParams) interp_closed_knots(count, dim, x, y, z, t);
  const int m = count - 2;
  interp_closed_alloc(count);
  interp_closed_system(count, g_closed[0].data(), g_closed[1].data(), g_closed[2].data(), t);
  for (int c = 0; c < nd; ++c) {
    interp_closed_solve(count, g_closed[0].data(), g_closed[1].data(), g_closed[2].data(), in[c],
                        g_closed[4].data());
    for (int i = 0; i < m; ++i) out[c][i + 1] = g_closed[4][i];
    out[c][0] = out[c][count - 2];
    out[c][count - 1] = out[c][1];
    out[c][count] = out[c][2];
  }
}

void interp_surface(int rows, int cols, double** x, double** y, double** z, const double* uKnots,
                    const double* vKnots, double** outX, double** outY, double** outZ, int closedU) {
  double** grid[3] = {x, y, z};
  double** outGrid[3] = {outX, outY, outZ};
  for (double** g : grid) {
    if (closedU)
      for (int j = 1; j <= cols - 1; ++j) g[rows - 1][j] = g[1][j];
    for (int i = 1; i <= rows - 1; ++i) {
      g[i][0] = g[i][1];
      g[i][cols] = g[i][cols - 1];
    }
    for (int j = 0; j <= cols; ++j) {
      g[0][j] = g[1][j];
      g[rows][j] = g[rows - 1][j];
    }
  }
  // Stage 1: along every row over the v knots.
  std::vector<std::vector<double>> temp[3];
  for (auto& t : temp) t.assign(rows + 1, std::vector<double>(cols + 1, 0.0));
  factorOpen(cols, vKnots);
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i <= rows; ++i) {
      if (!closedU && (i == 1 || i == rows - 1)) continue;
      std::vector<double> d(grid[c][i], grid[c][i] + cols + 1);
      solveOpenCoordinate(cols, vKnots, d.data(), temp[c][i].data());
    }
  }
  // Stage 2: across the rows over the u knots, column by column.
  std::vector<double> d(rows + 1), o(rows + 1);
  if (!closedU) {
    factorOpen(rows, uKnots);
    for (int c = 0; c < 3; ++c) {
      for (int j = 0; j <= cols; ++j) {
        for (int i = 0; i <= rows; ++i) d[i] = temp[c][i][j];
        solveOpenCoordinate(rows, uKnots, d.data(), o.data());
        for (int i = 0; i <= rows; ++i) outGrid[c][i][j] = o[i];
      }
    }
    return;
  }
  const int count = rows;  // data rows 1..rows-2: m = rows - 2
  for (int c = 0; c < 3; ++c) {
    for (int j = 0; j <= cols; ++j) {
      if (rows < 4) {
        for (int i = 0; i <= rows; ++i) outGrid[c][i][j] = temp[c][i][j];
        continue;
      }
      const int m = count - 2;
      std::vector<double> a(m), b(m), cc(m), rhs(m), sol(m);
      interp_closed_system(count, a.data(), b.data(), cc.data(), uKnots + 3);
      for (int i = 0; i < m; ++i) rhs[i] = temp[c][i + 1][j];
      interp_closed_solve(count, a.data(), b.data(), cc.data(), rhs.data(), sol.data());
      for (int i = 0; i < m; ++i) outGrid[c][i + 1][j] = sol[i];
      outGrid[c][0][j] = outGrid[c][rows - 2][j];
      outGrid[c][rows - 1][j] = outGrid[c][1][j];
      outGrid[c][rows][j] = outGrid[c][2][j];
    }
  }
}

int location_params(int count, int dim, double** P, double a, double b, double* out) {
  out[0] = a;
  for (int i = 0; i + 1 < count; ++i) out[i + 1] = out[i] + vec_distance(dim, P[i + 1], P[i]);
  const double total = out[count - 1] - a;
  if (total == 0) {
    numeric_message(L"All location parameters are equal.");
    return 0;
  }
  for (int i = 0; i < count; ++i) out[i] = a + (out[i] - a) * (b - a) / total;
  return 0;
}

namespace {

// Steps along one segment b..e with the ratio-controlled chord rule; the last step
// may be replaced by `closingChord` (closed rows). Returns the end value.
double walkSegment(int dim, double** P, double* out, int b, int e, const double* closingEnd) {
  double v[3], w[3];
  for (int c = 0; c < dim; ++c) v[c] = P[b + 1 < e || !closingEnd ? b + 1 : 0][c] - P[b][c];
  double r = vec_norm(dim, v);
  double last = out[b] + r;
  if (b + 1 < e || !closingEnd) out[b + 1] = last;
  for (int k = b + 2; k <= e; ++k) {
    const double* next = (closingEnd && k == e) ? closingEnd : P[k];
    for (int c = 0; c < dim; ++c) w[c] = next[c] - P[k - 1][c];
    int flag = 0;
    const double rho = cubic_ratio_root(vec_norm_sq(dim, v), vec_dot(dim, v, w), vec_norm_sq(dim, w), &flag);
    const double step = (flag == -1 || r == 0) ? vec_norm(dim, w) : r * rho;
    last = out[k - 1] + step;
    if (closingEnd && k == e) break;  // virtual end: out[e] is not written
    out[k] = last;
    r = step;
    for (int c = 0; c < dim; ++c) v[c] = w[c];
  }
  return last;
}

void mapAbout(double* out, int b, int from, int to, double factor) {
  for (int k = from; k <= to; ++k) out[k] = out[b] + (out[k] - out[b]) * factor;
}

}  // namespace

void assign_params(int m, int dim, const double* knots, double** P, double* out, const int* breaks) {
  for (int i = 0; i <= m - 3; ++i) {
    const int b = breaks[i], e = breaks[i + 1];
    out[b] = knots[3 + i];
    if (e <= b) continue;
    const double end = walkSegment(dim, P, out, b, e, nullptr);
    const double span = end - out[b];
    mapAbout(out, b, b + 1, e, span != 0 ? (knots[4 + i] - out[b]) / span : 0);
    out[e] = knots[4 + i];
  }
}

void assign_params_closed(int m, int dim, const double* t, double** P, double* out, const int* breaks,
                          int closingBreak) {
  for (int i = 0; i <= m - 3; ++i) {
    const int b = breaks[i], e = breaks[i + 1];
    out[b] = t[i];
    if (e <= b || b == closingBreak - 1) continue;
    if (i == m - 3) {
      const double E = walkSegment(dim, P, out, b, e, P[0]);
      const double span = E - out[b];
      mapAbout(out, b, b + 1, e - 1, span != 0 ? (t[m - 2] - t[m - 3]) / span : 0);
    } else {
      const double end = walkSegment(dim, P, out, b, e, nullptr);
      const double span = end - out[b];
      mapAbout(out, b, b + 1, e, span != 0 ? (t[i + 1] - out[b]) / span : 0);
      out[e] = t[i + 1];
    }
  }
}

double cubic_ratio_root(double A, double B, double C, int* flag) {
  static const double kThird = 1.0 / 3.0;
  *flag = 0;
  if (A <= 0) return 0;
  const double e = -(B / A) * kThird;
  const double q = e * e * (e + 1.5) - (C / A) * 0.5;
  const double p = e * (e + 1);
  double D = q * q - p * p * p;
  if (D < 0) {
    if (D < -0.01) {
      *flag = -1;
      return 0;
    }
    D = 0;
  }
  const double o = -dsignum(q) * std::cbrt(std::sqrt(D) + std::fabs(q));
  return o != 0 ? e + o + p / o : e + o;
}
