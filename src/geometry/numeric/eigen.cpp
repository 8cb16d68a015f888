#include "geometry/numeric/eigen.h"

#include <cmath>
#include <vector>

int cholesky_decomp(int n, double** A) {
  int skipped = 0;
  for (int i = 0; i < n; ++i) {
    if (!(A[i][i] > 0)) {
      ++skipped;
      continue;
    }
    A[i][i] = std::sqrt(A[i][i]);
    for (int j = i + 1; j < n; ++j) A[j][i] /= A[i][i];
    for (int k = i + 1; k < n; ++k)
      for (int l = k; l < n; ++l) A[l][k] -= A[k][i] * A[l][i];
  }
  return skipped;
}

void chol_forward_solve(int n, double** L, double** X, double** B) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double s = B[j][i];
      for (int k = 0; k < j; ++k) s -= L[j][k] * X[k][i];
      X[j][i] = s / L[j][j];
    }
}

void chol_forward_solve_t(int n, double** L, double** X, double** B) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double s = B[i][j];
      for (int k = 0; k < j; ++k) s -= L[j][k] * X[k][i];
      X[j][i] = s / L[j][j];
    }
}

void chol_back_solve(int n, double** L, double** X, double** B) {
  for (int i = 0; i < n; ++i)
    for (int j = n - 1; j >= 0; --j) {
      double s = B[j][i];
      for (int k = j + 1; k < n; ++k) s -= L[k][j] * X[k][i];
      X[j][i] = s / L[j][j];
    }
}

void householder_tridiagonalize(int n, double** A, double** V) {
  static std::vector<double> v, w;
  if (static_cast<int>(v.size()) < n) {
    v.resize(n);
    w.resize(n);
  }
  for (int k = 0; k + 2 < n; ++k) {
    double alpha = 0;
    for (int i = k + 1; i < n; ++i) alpha += A[i][k] * A[i][k];
    alpha = std::sqrt(alpha);
    if (alpha == 0) continue;
    if (A[k + 1][k] > 0) alpha = -alpha;
    for (int i = 0; i < n; ++i) v[i] = 0;
    v[k + 1] = A[k + 1][k] - alpha;
    for (int i = k + 2; i < n; ++i) v[i] = A[i][k];
    double vv = 0;
    for (int i = k + 1; i < n; ++i) vv += v[i] * v[i];
    if (vv == 0) continue;
    // A := H A H with H = I - 2 v v^T / vv, as a rank-2 update.
    for (int i = 0; i < n; ++i) {
      double s = 0;
      for (int j = k + 1; j < n; ++j) s += A[i][j] * v[j];
      w[i] = 2 * s / vv;
    }
    double vw = 0;
    for (int i = k + 1; i < n; ++i) vw += v[i] * w[i];
    const double K = vw / vv;
    for (int i = 0; i < n; ++i) w[i] -= K * v[i];
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) A[i][j] -= v[i] * w[j] + w[i] * v[j];
    if (V) {
      for (int i = 0; i < n; ++i) {
        double s = 0;
        for (int j = k + 1; j < n; ++j) s += V[i][j] * v[j];
        s = 2 * s / vv;
        for (int j = k + 1; j < n; ++j) V[i][j] -= s * v[j];
      }
    }
  }
}

void tridiagonal_ql(int n, double* d, double* e, double** V) {
  if (n < 1) return;
  e[n - 1] = 0;
  for (int l = 0; l < n; ++l) {
    int iter = 0;
    int m;
    do {
      for (m = l; m < n - 1; ++m) {
        const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        if (std::fabs(e[m]) <= 2.2e-16 * dd) {
          e[m] = 0;
          break;
        }
      }
      if (m == l) break;
      if (++iter > 60 || !std::isfinite(d[l]) || !std::isfinite(e[l])) break;   // input that is not finite
      double g = (d[l + 1] - d[l]) / (2 * e[l]);
      double r = std::hypot(g, 1.0);
      g = d[m] - d[l] + e[l] / (g + (g >= 0 ? std::fabs(r) : -std::fabs(r)));
      double s = 1, c = 1, p = 0;
      int i;
      bool underflow = false;
      for (i = m - 1; i >= l; --i) {
        double f = s * e[i];
        const double b = c * e[i];
        r = std::hypot(f, g);
        e[i + 1] = r;
        if (r == 0) {
          d[i + 1] -= p;
          e[m] = 0;
          underflow = true;
          break;
        }
        s = f / r;
        c = g / r;
        g = d[i + 1] - p;
        r = (d[i] - g) * s + 2 * c * b;
        p = s * r;
        d[i + 1] = g + p;
        g = c * r - b;
        if (V)
          for (int k = 0; k < n; ++k) {
            f = V[k][i + 1];
            V[k][i + 1] = s * V[k][i] + c * f;
            V[k][i] = c * V[k][i] - s * f;
          }
      }
      if (underflow) continue;
      d[l] -= p;
      e[l] = g;
      e[m] = 0;
    } while (m != l);
  }
}

void sym_eigen(int n, double** A, double** V, double* lambda, int order) {
  if (V)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) V[i][j] = i == j ? 1 : 0;
  householder_tridiagonalize(n, A, V);
  std::vector<double> e(n > 0 ? n : 1, 0.0);
  for (int i = 0; i < n; ++i) {
    lambda[i] = A[i][i];
    e[i] = i + 1 < n ? A[i][i + 1] : 0;
  }
  tridiagonal_ql(n, lambda, e.data(), V);
  if (order == 0) return;
  std::vector<double> col(n);
  for (int i = n - 2; i >= 0; --i) {
    const double val = lambda[i];
    if (V)
      for (int r = 0; r < n; ++r) col[r] = V[r][i];
    int j = i;
    while (j + 1 < n && (order > 0 ? lambda[j + 1] > val : std::fabs(lambda[j + 1]) > std::fabs(val))) {
      lambda[j] = lambda[j + 1];
      if (V)
        for (int r = 0; r < n; ++r) V[r][j] = V[r][j + 1];
      ++j;
    }
    lambda[j] = val;
    if (V)
      for (int r = 0; r < n; ++r) V[r][j] = col[r];
  }
}
