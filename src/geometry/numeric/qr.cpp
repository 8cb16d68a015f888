#include "geometry/numeric/qr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/numeric/alloc.h"

namespace {
double* s_norm2 = nullptr;   // squared norms of the uneliminated column parts
int s_norm2Capacity = 0;
}  // namespace

int qr_pivot(int m, int n, double** A, double* beta, double* rdiag, int* perm, double tol) {
  const int k = std::min(m, n);
  if (k < 1) return 0;
  if (k > s_norm2Capacity) {
    resize_Dvector(&s_norm2, k);
    s_norm2Capacity = k;
  }
  for (int i = 0; i < k; ++i) {
    perm[i] = i;
    double t = 0;
    for (int r = 0; r < m; ++r) t += A[r][i] * A[r][i];
    s_norm2[i] = t;
  }
  double thr = tol * tol;
  int rank = k;
  for (int i = 0; i < k; ++i) {
    int best = i;
    double d = s_norm2[i];
    for (int j = i + 1; j < k; ++j)
      if (s_norm2[j] > thr + d) {
        best = j;
        d = s_norm2[j];
      }
    if (i == 0) thr *= d;
    if (d <= thr) rank = i;
    if (best != i) {
      std::swap(perm[i], perm[best]);
      s_norm2[best] = s_norm2[i];
      s_norm2[i] = d;
      for (int r = 0; r < m; ++r) std::swap(A[r][i], A[r][best]);
    }
    double sigma2 = 0;
    for (int r = i; r < m; ++r) sigma2 += A[r][i] * A[r][i];
    rdiag[i] = std::sqrt(sigma2);
    if (A[i][i] > 0) rdiag[i] = -rdiag[i];
    beta[i] = sigma2 - A[i][i] * rdiag[i];
    // A column that is exactly zero below the diagonal would divide 0 by 0.
    if (std::fabs(beta[i]) < thr || beta[i] == 0) return i;
    A[i][i] -= rdiag[i];
    // All t_j first, then the updates; a row-wise pass keeps rows in cache.
    for (int j = i + 1; j < k; ++j) {
      double t = 0;
      for (int r = i; r < m; ++r) t += A[r][i] * A[r][j];
      t /= beta[i];
      for (int r = i; r < m; ++r) A[r][j] -= t * A[r][i];
      s_norm2[j] -= A[i][j] * A[i][j];
      if (s_norm2[j] < 0) s_norm2[j] = 0;
    }
  }
  return rank;
}

void free_qr_workspace() {
  free_Dvector(&s_norm2);
  s_norm2Capacity = 0;
}

void qr_apply_qt(int rank, int m, double** A, const double* beta, double* b) {
  for (int i = 0; i < rank; ++i) {
    double t = 0;
    for (int k = i; k < m; ++k) t += A[k][i] * b[k];
    t /= beta[i];
    for (int k = i; k < m; ++k) b[k] -= t * A[k][i];
  }
}

void qr_back_solve(double** A, const double* rdiag, int rank, double* x, const double* b) {
  for (int i = rank - 1; i >= 0; --i) {
    double t = b[i];
    for (int k = i + 1; k < rank; ++k) t -= A[i][k] * x[k];
    x[i] = t / rdiag[i];
  }
}

namespace {

// Shared tail of both solves: Q^T b, back substitution, residual, unpermute.
void solveFactored(int m, int n, double** A, double* b, int rank, double* x, const double* beta,
                   const double* rdiag, const int* perm, double* rss) {
  const int k = std::min(m, n);
  qr_apply_qt(rank, m, A, beta, b);
  qr_back_solve(A, rdiag, rank, x, b);
  for (int i = rank; i < n; ++i) x[i] = 0;
  double r = 0;
  for (int i = rank; i < m; ++i) r += b[i] * b[i];
  *rss = r;
  // Columns beyond min(m, n) never moved.
  for (int i = 0; i < n; ++i) b[i < k ? perm[i] : i] = x[i];
}

}  // namespace

int lsq_qr_solve_ex(int refactor, int m, int n, double** A, double* b, double tol, double* rss, int* rank,
                    double* beta, double* rdiag, int* perm) {
  double* x = new_Dvector(n, 1);
  if (refactor) *rank = qr_pivot(m, n, A, beta, rdiag, perm, tol);
  if (x) {
    solveFactored(m, n, A, b, *rank, x, beta, rdiag, perm, rss);
    delete[] x;
  }
  return 0;
}

namespace {
double* s_x = nullptr;
double* s_beta = nullptr;
double* s_rdiag = nullptr;
int* s_perm = nullptr;
int s_lsqSize = 0;
}  // namespace

int lsq_qr_solve(int m, int n, double** A, double* b, double tol, double* rss) {
  if (n < 1) {
    *rss = 0;
    return 0;
  }
  if (n != s_lsqSize) {
    realloc_Dvector(&s_x, n);
    resize_Dvector(&s_beta, n);
    realloc_Dvector(&s_rdiag, n);
    resize_Ivector(&s_perm, n);
    s_lsqSize = n;
  }
  const int rank = qr_pivot(m, n, A, s_beta, s_rdiag, s_perm, tol);
  solveFactored(m, n, A, b, rank, s_x, s_beta, s_rdiag, s_perm, rss);
  return rank;
}

void free_lsq_workspace() {
  free_Dvector(&s_x);
  free_Dvector(&s_beta);
  free_Dvector(&s_rdiag);
  free_Ivector(&s_perm);
  s_lsqSize = 0;
}
