#include "geometry/curves/DenseKernels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/curves/VectorKernels.h"

void dm_tvec(int m, int n, double** A, const double* w, double* y) {
  for (int i = 0; i < n; ++i) {
    double s = 0;
    for (int j = 0; j < m; ++j) s += w[j] * A[j][i];
    y[i] = s;
  }
}

void dv_scatter(int n, const int* idx, const double* x, double* y) {
  for (int i = 0; i < n; ++i) y[idx[i]] = x[i];
}

void dm_mult(int m, int k, int n, double** A, double** B, double** C) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int l = 0; l < k; ++l) s += A[i][l] * B[l][j];
      C[i][j] = s;
    }
}

void dm_tmult(int m, int k, int n, double** A, double** B, double** C) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int l = 0; l < k; ++l) s += A[l][i] * B[l][j];
      C[i][j] = s;
    }
}

void dm_multt(int m, int k, int n, double** A, double** B, double** C) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int l = 0; l < k; ++l) s += A[i][l] * B[j][l];
      C[i][j] = s;
    }
}

void dm_gather_rows(int m, int n, const int* idx, double** A, double** B) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) B[i][j] = A[idx[i]][j];
}

void dm_scatter_rows(int m, int n, const int* idx, double** A, double** B) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) B[idx[i]][j] = A[i][j];
}

void dm_gather_cols(int m, int n, const int* idx, double** A, double** B) {
  for (int k = 0; k < m; ++k)
    for (int i = 0; i < n; ++i) B[k][i] = A[k][idx[i]];
}

void dm_scatter_cols(int m, int n, const int* idx, double** A, double** B) {
  for (int k = 0; k < m; ++k)
    for (int i = 0; i < n; ++i) B[k][idx[i]] = A[k][i];
}

void dm_transpose_scatter(int m, int n, const int* idx, double** A, double** B) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) B[j][idx[i]] = A[i][j];
}

void dm_scale_cols(int m, int n, const double* x, double** A, double** B) {
  for (int k = 0; k < m; ++k)
    for (int i = 0; i < n; ++i) B[k][i] = x[i] * A[k][i];
}

void dm_scale_rows(int m, int n, const double* x, double** A, double** B) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) B[i][j] = x[i] * A[i][j];
}

void dm_sym_swap(int n, double** A, int c1, int c2) {
  vswap(n, A[c1], A[c2]);
  for (int i = 0; i < n; ++i) {
    const double t = A[i][c1];
    A[i][c1] = A[i][c2];
    A[i][c2] = t;
  }
}

void dm_sym_permute(int n, const int* idx, double** A, double** B) {
  double** T = nullptr;
  dm_alloc(&T, n, n, 0, 0);
  dm_scatter_rows(n, n, idx, A, T);
  dm_scatter_cols(n, n, idx, T, B);
  dm_free(&T);
}

double** dm_alloc(double*** m, int rows, int cols, int zero, int freeOld) {
  if (freeOld) dm_free(m);
  if (rows <= 0 || cols <= 0) {
    *m = nullptr;
    return nullptr;
  }
  double* block = static_cast<double*>(zero ? std::calloc(static_cast<size_t>(rows) * cols, sizeof(double))
                                            : std::malloc(static_cast<size_t>(rows) * cols * sizeof(double)));
  double** r = static_cast<double**>(std::malloc(rows * sizeof(double*)));
  for (int i = 0; i < rows; ++i) r[i] = block + static_cast<size_t>(i) * cols;
  *m = r;
  return r;
}

void dm_free(double*** m) {
  if (*m) {
    std::free((*m)[0]);
    std::free(*m);
  }
  *m = nullptr;
}

double* dv_alloc(double** v, int n, int zero, int freeOld) {
  if (freeOld) dv_free(v);
  *v = n > 0 ? static_cast<double*>(zero ? std::calloc(n, sizeof(double)) : std::malloc(n * sizeof(double)))
             : nullptr;
  return *v;
}

void dv_free(double** v) {
  std::free(*v);
  *v = nullptr;
}

int* iv_alloc(int** v, int n, int zero, int freeOld) {
  if (freeOld) iv_free(v);
  *v = n > 0 ? static_cast<int*>(zero ? std::calloc(n, sizeof(int)) : std::malloc(n * sizeof(int))) : nullptr;
  return *v;
}

void iv_free(int** v) {
  std::free(*v);
  *v = nullptr;
}

double dm_norm_frobenius(int m, int n, double** A) {
  // Each row's sum of squares by the scaled kernel, combined as squares of norms.
  double scale = 0, sum = 1;
  for (int i = 0; i < m; ++i) {
    const double r = vnorm(n, A[i]);
    if (r == 0) continue;
    if (r > scale) {
      sum = 1 + sum * (scale / r) * (scale / r);
      scale = r;
    } else {
      sum += (r / scale) * (r / scale);
    }
  }
  return scale * std::sqrt(sum);
}

double dm_norm1(int m, int n, double** A) {
  double best = 0;
  for (int j = 0; j < n; ++j) {
    double s = 0;
    for (int i = 0; i < m; ++i) s += std::fabs(A[i][j]);
    if (s > best) best = s;
  }
  return best;
}

namespace {

template <class T, class F>
void printVector(const char* label, int n, const T* v, F fmt, const char* firstFmt) {
  if (n <= 0) {
    std::printf("%s\n[ ]\n", label);
    return;
  }
  std::printf(firstFmt, label, v[0]);
  for (int i = 1; i < n; ++i) {
    if (i % 7 == 0) std::printf("\n ");
    std::printf(fmt, v[i]);
  }
  std::printf(" ]\n");
}

template <class T>
void printMatrix(const char* label, int m, int n, T** A, const char* fmt) {
  std::printf("%s\n", label);
  for (int i = 0; i < m; ++i) {
    std::printf("[");
    for (int j = 0; j < n; ++j) {
      std::printf(fmt, A[i][j]);
      if ((j + 1) % 7 == 0) std::printf(" ]\n");
    }
    if (n % 7 != 0)
      std::printf(" ]\n");
    else
      std::printf("\n");
  }
}

}  // namespace

void print_dvec(const char* label, int n, const double* v) { printVector(label, n, v, " %lg", "%s\n[ %lg"); }
void print_ivec(const char* label, int n, const int* v) { printVector(label, n, v, " %d", "%s\n[ %d"); }
void print_dmat(const char* label, int m, int n, double** A) { printMatrix(label, m, n, A, " %lg"); }
void print_imat(const char* label, int m, int n, int** A) { printMatrix(label, m, n, A, " %d"); }

int print_pattern(const char* label, int m, int n, double** A, int lowerOnly) {
  std::printf("%s\n", label);
  int ones = 0;
  for (int i = 0; i < m; ++i) {
    const int last = lowerOnly ? (i + 1 < n ? i + 1 : n) : n;
    for (int j = 0; j < last; ++j) {
      const int one = std::fabs(A[i][j]) > 1e-12 ? 1 : 0;
      ones += one;
      std::printf(" %d", one);
    }
    std::printf("\n");
  }
  return ones;
}

double givens(double a, double b, double* c, double* s) {
  if (b == 0) {
    *c = 1;
    *s = 0;
    return a;
  }
  if (std::fabs(a) < std::fabs(b)) {
    const double t = -a / b, d = std::sqrt(1 + t * t);
    *s = -1 / d;
    *c = t / d;
    return -b * d;
  }
  const double t = -b / a, d = std::sqrt(1 + t * t);
  *c = 1 / d;
  *s = -t / d;
  return a * d;
}

void givens_rows(double** A, int i, int k, int col, int last, double c, double s, double r) {
  A[i][col] = r;
  A[k][col] = 0;
  for (int j = col + 1; j <= last; ++j) {
    const double x = A[i][j], y = A[k][j];
    A[i][j] = c * x + s * y;
    A[k][j] = c * y - s * x;
  }
}

void givens_cols(double** A, int start, int end, int c1, int c2, double c, double s, double r) {
  A[start][c1] = r;
  A[start][c2] = 0;
  for (int row = start + 1; row <= end; ++row) {
    const double x = A[row][c1], y = A[row][c2];
    A[row][c1] = c * x - s * y;
    A[row][c2] = c * y + s * x;
  }
}

double givens_lsq(int m, int n, double** A, double* b) {
  auto rotate = [&](int i, int k, int col) {
    double c, s;
    const double r = givens(A[i][col], A[k][col], &c, &s);
    givens_rows(A, i, k, col, n - 1, c, s, r);
    const double x = b[i], y = b[k];
    b[i] = c * x + s * y;
    b[k] = c * y - s * x;
  };
  for (int col = 0; col < n; ++col)
    for (int k = col + 1; k < n; ++k) rotate(col, k, col);
  for (int k = n; k < m; ++k)
    for (int col = 0; col < n; ++col) rotate(col, k, col);
  for (int i = n - 1; i >= 0; --i) {
    double s = b[i];
    for (int j = i + 1; j < n; ++j) s -= A[i][j] * b[j];
    b[i] = A[i][i] != 0 ? s / A[i][i] : 0;
  }
  double rss = 0;
  for (int i = n; i < m; ++i) rss += b[i] * b[i];
  return rss;
}

int qrpivot(int m, int n, double** A, double* beta, double* diagR, int* perm, double tol) {
  const int np = m < n ? m : n;
  std::vector<double> q(n, 0.0);
  for (int i = 0; i < n; ++i) {
    perm[i] = i;
    for (int k = 0; k < m; ++k) q[i] += A[k][i] * A[k][i];
  }
  double a = tol * tol;
  int rank = -1;
  for (int i = 0; i < np; ++i) {
    double c = q[i];
    int jc = i;
    for (int j = i + 1; j < np; ++j)
      if (q[j] > a + c) {
        c = q[j];
        jc = j;
      }
    if (i == 0) a = tol * tol * c;
    if (jc != i) {
      std::swap(perm[i], perm[jc]);
      std::swap(q[i], q[jc]);
      for (int k = 0; k < m; ++k) std::swap(A[k][i], A[k][jc]);
    }
    double sigma = 0;
    for (int k = i; k < m; ++k) sigma += A[k][i] * A[k][i];
    sigma = std::sqrt(sigma);
    diagR[i] = A[i][i] > 0 ? -sigma : sigma;
    const double b = sigma * sigma - A[i][i] * diagR[i];
    beta[i] = b;
    if (std::fabs(b) < a) return rank >= 0 ? rank : i;
    A[i][i] -= diagR[i];
    for (int l = i + 1; l < n; ++l) {
      double t = 0;
      for (int k = i; k < m; ++k) t += A[k][i] * A[k][l];
      t /= b;
      for (int k = i; k < m; ++k) A[k][l] -= t * A[k][i];
      q[l] -= A[i][l] * A[i][l];
    }
    if (c <= a) rank = i;
  }
  return rank >= 0 ? rank : np;
}

namespace {

// The factors of the last factorising solve, for lsqr_pivot_reuse.
struct KeptQr {
  std::vector<double> beta, diagR;
  std::vector<int> perm;
  int rank = 0;
} g_kept;

int solveWithFactors(int m, int n, double** A, double* b, const KeptQr& f, double* residualOut) {
  const int r = f.rank;
  std::vector<double> x(n, 0.0);
  for (int i = 0; i < r; ++i) {
    double t = 0;
    for (int k = i; k < m; ++k) t += b[k] * A[k][i];
    t /= f.beta[i];
    for (int k = i; k < m; ++k) b[k] -= t * A[k][i];
  }
  for (int i = r - 1; i >= 0; --i) {
    double s = b[i];
    for (int k = i + 1; k < r; ++k) s -= A[i][k] * x[k];
    x[i] = s / f.diagR[i];
  }
  double rss = 0;
  for (int i = r; i < m; ++i) rss += b[i] * b[i];
  if (residualOut) *residualOut = rss;
  for (int i = 0; i < n; ++i) b[f.perm[i]] = x[i];
  return r;
}

void factorise(int m, int n, double** A, double tol, KeptQr& f) {
  f.beta.assign(n + 1, 0.0);
  f.diagR.assign(n + 1, 0.0);
  f.perm.assign(n + 1, 0);
  f.rank = qrpivot(m, n, A, f.beta.data(), f.diagR.data(), f.perm.data(), tol);
}

}  // namespace

int lsqr_pivot(int m, int n, double** A, double* b, double tol, double* residualOut) {
  KeptQr f;
  factorise(m, n, A, tol, f);
  return solveWithFactors(m, n, A, b, f, residualOut);
}

int lsqr_pivot_reuse(int refactor, int m, int n, double** A, double* b, double tol, double* residualOut) {
  if (refactor || static_cast<int>(g_kept.perm.size()) != n + 1) factorise(m, n, A, tol, g_kept);
  return solveWithFactors(m, n, A, b, g_kept, residualOut);
}

int lsqr_pivot_full(int m, int n, double** A, double* b, double tol, double* residualOut) {
  KeptQr f;
  factorise(m, n, A, tol, f);
  if (f.rank < (m < n ? m : n)) return -1;
  return solveWithFactors(m, n, A, b, f, residualOut);
}

int ldlt_dense_solve(int n, double** A, double* b) {
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) {
    double d = A[i][i];
    for (int j = 0; j < i; ++j) {
      w[j] = A[j][j] * A[i][j];
      d -= A[i][j] * w[j];
    }
    A[i][i] = d;
    for (int k = i + 1; k < n; ++k) {
      if (d == 0) return 1;
      double s = A[k][i];
      for (int j = 0; j < i; ++j) s -= A[k][j] * w[j];
      A[k][i] = s / d;
    }
  }
  // A zero last pivot would divide the solution by zero: refuse it like the others.
  if (n > 0 && A[n - 1][n - 1] == 0) return 1;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i; ++j) b[i] -= A[i][j] * b[j];
  for (int i = 0; i < n; ++i) b[i] /= A[i][i];
  for (int i = n - 1; i >= 0; --i)
    for (int k = i + 1; k < n; ++k) b[i] -= A[k][i] * b[k];
  return 0;
}
