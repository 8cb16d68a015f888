#include "geometry/numeric/smoothspline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/numeric/fmin.h"

namespace {

int g_lastInterval = 0;

struct Band {
  std::vector<double> block;
  double* rows[3];
  explicit Band(int k) : block(3 * static_cast<size_t>(k > 0 ? k : 1), 0.0) {
    for (int j = 0; j < 3; ++j) rows[j] = block.data() + static_cast<size_t>(j) * (k > 0 ? k : 1);
  }
  double** p() { return rows; }
};

// One call of fit_smoothing_spline.
struct SplineFit {
  int n, d, k;
  double* t;
  double** y;
  double** g;
  double** gamma;
  std::vector<double> ih;     // 1 / h_i
  Band R, QtQ, M, Minv;
  std::vector<double> Q1;     // -(1/h_j + 1/h_{j+1})
  std::vector<double> Qty;    // k x d
  std::vector<double> rhs;
  double S = 0, tau = 0;
  SplineFit(int n_, int d_, double* t_, double** y_, double** g_, double** gamma_)
      : n(n_), d(d_), k(n_ - 2), t(t_), y(y_), g(g_), gamma(gamma_), ih(n_ - 1), R(n_ - 2), QtQ(n_ - 2),
        M(n_ - 2), Minv(n_ - 2), Q1(n_ - 2), Qty(static_cast<size_t>(n_ - 2) * d_), rhs(n_ - 2) {}
};

void spline_setup(SplineFit& f) {
  const int n = f.n, k = f.k;
  for (int i = 0; i + 1 < n; ++i) {
    if (f.t[i + 1] - f.t[i] <= 0) {
      f.t[i + 1] = f.t[i] + 1e-8;
      f.ih[i] = 1e8;
    } else {
      f.ih[i] = 1 / (f.t[i + 1] - f.t[i]);
    }
  }
  for (int j = 0; j < k; ++j) f.Q1[j] = -(f.ih[j] + f.ih[j + 1]);
  for (int j = 0; j < k; ++j) {
    const double hj = 1 / f.ih[j], hj1 = 1 / f.ih[j + 1];
    f.R.rows[0][j] = (hj + hj1) / 3;
    f.R.rows[1][j] = j + 1 < k ? hj1 / 6 : 0;
    f.R.rows[2][j] = 0;
    f.QtQ.rows[0][j] = f.ih[j] * f.ih[j] + f.Q1[j] * f.Q1[j] + f.ih[j + 1] * f.ih[j + 1];
    f.QtQ.rows[1][j] = j + 1 < k ? f.ih[j + 1] * (f.Q1[j] + f.Q1[j + 1]) : 0;
    f.QtQ.rows[2][j] = j + 2 < k ? f.ih[j + 1] * f.ih[j + 2] : 0;
    for (int c = 0; c < f.d; ++c)
      f.Qty[static_cast<size_t>(j) * f.d + c] =
          (f.y[j + 2][c] - f.y[j + 1][c]) * f.ih[j + 1] - (f.y[j + 1][c] - f.y[j][c]) * f.ih[j];
  }
}

// (Q gamma)_i for coordinate c, gamma in rows 0..k-1 of the caller's array.
double qTimesGamma(const SplineFit& f, int i, int c) {
  double s = 0;
  if (i < f.k) s += f.ih[i] * f.gamma[i][c];
  if (i - 1 >= 0 && i - 1 < f.k) s += f.Q1[i - 1] * f.gamma[i - 1][c];
  if (i - 2 >= 0 && i - 2 < f.k) s += f.ih[i - 1] * f.gamma[i - 2][c];
  return s;
}

double spline_gcv_score(double s, void* context) {
  SplineFit& f = *static_cast<SplineFit*>(context);
  const double lambda = std::pow(10.0, s) * f.d * f.n;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < f.k; ++i) f.M.rows[j][i] = f.R.rows[j][i] + lambda * f.QtQ.rows[j][i];
  band_ldlt_decomp(f.M.p(), 3, f.k);
  for (int c = 0; c < f.d; ++c) {
    for (int j = 0; j < f.k; ++j) f.rhs[j] = f.Qty[static_cast<size_t>(j) * f.d + c];
    band_ldlt_solve(f.M.p(), 3, f.k, f.rhs.data());
    for (int j = 0; j < f.k; ++j) f.gamma[j][c] = f.rhs[j];
  }
  double rss = 0;
  for (int i = 0; i < f.n; ++i)
    for (int c = 0; c < f.d; ++c) {
      const double e = lambda * qTimesGamma(f, i, c);
      f.g[i][c] = f.y[i][c] - e;
      rss += e * e;
    }
  f.S = rss / (f.n * f.d);
  band_inverse(f.M.p(), f.Minv.p(), 3, f.k);
  f.tau = lambda * band_trace_product(f.Minv.p(), f.QtQ.p(), 3, f.k);
  return f.S / (f.tau * f.tau);
}

}  // namespace

int chord_length_parameters(int count, int d, double** points, double* t) {
  if (count < 1) return 2;
  t[0] = 0;
  for (int i = 1; i < count; ++i) {
    double s = 0;
    for (int c = 0; c < d; ++c) {
      const double e = points[i][c] - points[i - 1][c];
      s += e * e;
    }
    if (s == 0) return 1;
    t[i] = t[i - 1] + std::sqrt(s);
  }
  return t[count - 1] == 0 ? 2 : 0;
}

void band_ldlt_decomp(double** B, int c, int k) {
  if (k < 2) {
    if (k == 1 && B[0][0] > 0) B[0][0] = 1 / B[0][0];
    return;
  }
  std::vector<double> d0(B[0], B[0] + k);
  for (int j = 0; j < k; ++j) {
    const int reach = std::min(c - 1, k - 1 - j);
    if (B[0][j] + d0[j] > d0[j]) {
      B[0][j] = 1 / B[0][j];
      for (int m = 1; m <= reach; ++m) {
        const double L = B[m][j] * B[0][j];
        for (int r = 0; r <= reach - m; ++r) B[r][j + m] -= L * B[r + m][j];
        B[m][j] = L;
      }
    } else {
      for (int r = 0; r < c; ++r) B[r][j] = 0;
    }
  }
}

void band_ldlt_solve(double** B, int c, int k, double* b) {
  if (k < 2) {
    if (k == 1) b[0] = B[0][0] * b[0];
    return;
  }
  for (int j = 0; j < k; ++j) {
    const int reach = std::min(c - 1, k - 1 - j);
    for (int m = 1; m <= reach; ++m) b[j + m] -= b[j] * B[m][j];
  }
  for (int i = k - 1; i >= 0; --i) {
    const int reach = std::min(c - 1, k - 1 - i);
    double x = B[0][i] * b[i];
    for (int m = 1; m <= reach; ++m) x -= B[m][i] * b[i + m];
    b[i] = x;
  }
}

void band_inverse(double** B, double** S, int c, int k) {
  // Sigma[a][b] for |a - b| <= c - 1 from the band; 0 outside the order.
  auto sigma = [&](int a, int b) -> double {
    if (a > b) std::swap(a, b);
    if (b >= k || b - a >= c) return 0;
    return S[b - a][a];
  };
  for (int j = 0; j < c; ++j)
    for (int i = 0; i < k; ++i) S[j][i] = 0;
  for (int i = k - 1; i >= 0; --i) {
    const int reach = std::min(c - 1, k - 1 - i);
    for (int j = reach; j >= 1; --j) {
      double s = 0;
      for (int m = 1; m <= reach; ++m) s -= B[m][i] * sigma(i + m, i + j);
      S[j][i] = s;
    }
    double s = B[0][i];
    for (int m = 1; m <= reach; ++m) s -= B[m][i] * S[m][i];
    S[0][i] = s;
  }
}

double band_trace_product(double** P, double** Q, int c, int k) {
  if (k < 1) return 0;
  double s = 0;
  for (int i = 0; i < k; ++i) s += P[0][i] * Q[0][i];
  for (int j = 1; j < c; ++j)
    for (int i = 0; i + j < k; ++i) s += 2 * P[j][i] * Q[j][i];
  return s / k;
}

int fit_smoothing_spline(int mode, int n, int d, double* t, double** y, double** g, double** gamma, double* p,
                         double* sigma, double* rms, double* oneMinusTau) {
  if (n < 4 || d <= 0) return 0;
  SplineFit f(n, d, t, y, g, gamma);
  spline_setup(f);
  int evaluations = 0;
  if (mode >= 2) {
    spline_gcv_score(std::log10(*p), &f);
  } else {
    double fmin = 0;
    const double x = FMIN(&f, -12, 6, spline_gcv_score, 1e-9, &fmin, &evaluations);
    *p = std::pow(10.0, x);
  }
  for (int c = 0; c < d; ++c) {
    for (int i = n - 2; i >= 1; --i) gamma[i][c] = gamma[i - 1][c];
    gamma[0][c] = 0;
    gamma[n - 1][c] = 0;
  }
  *oneMinusTau = 1 - f.tau;
  *rms = std::sqrt(f.S);
  *sigma = std::sqrt(f.S) / std::sqrt(f.tau);
  return evaluations;
}

int find_interval(int lo, int hi, const double* t, double x) {
  if (x >= t[hi]) return hi - 1;
  if (x <= t[lo]) return lo;
  const int c = g_lastInterval;
  if (c >= lo && c < hi && t[c] <= x && x < t[c + 1]) return c;
  while (hi > lo + 1) {
    const int mid = (lo + hi) / 2;
    if (x >= t[mid]) lo = mid;
    else hi = mid;
  }
  g_lastInterval = lo;
  return lo;
}

void spline_evaluate(int n, int d, const double* t, double** g, double** gamma, double x, double* out) {
  const int i = find_interval(0, n - 1, t, x);
  const double h = t[i + 1] - t[i], u = x - t[i];
  for (int c = 0; c < d; ++c) {
    const double gi = g[i][c], gj = g[i + 1][c], ci = gamma[i][c], cj = gamma[i + 1][c];
    out[c] = gi + u * ((gj - gi) / h - h * (2 * ci + cj) / 6) + u * u * ci / 2 + u * u * u * (cj - ci) / (6 * h);
  }
}
