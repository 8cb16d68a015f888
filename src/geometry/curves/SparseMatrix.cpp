#include "geometry/curves/SparseMatrix.h"

extern "C" {
#include <suitesparse/ldl.h>
}

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/curves/FitOptions.h"
#include "geometry/curves/TrustRegion.h"
#include "geometry/curves/VectorKernels.h"

SparseMatrix* sp_new(int rows, int cols, int capacity, int kind) {
  SparseMatrix* m = static_cast<SparseMatrix*>(std::calloc(1, sizeof(SparseMatrix)));
  if (!m) return nullptr;
  m->rows = rows;
  m->cols = cols;
  m->capacity = capacity;
  m->kind = kind;
  m->colStart = static_cast<int*>(std::calloc(cols + 1, sizeof(int)));
  if (capacity > 0) {
    m->rowIndex = static_cast<int*>(std::calloc(capacity, sizeof(int)));
    m->values = static_cast<double*>(std::calloc(capacity, sizeof(double)));
  }
  if (!m->colStart || (capacity > 0 && (!m->rowIndex || !m->values))) {
    sp_free(&m);
    return nullptr;
  }
  return m;
}

void sp_free(SparseMatrix** m) {
  if (!*m) return;
  std::free((*m)->colStart);
  std::free((*m)->rowIndex);
  std::free((*m)->values);
  std::free(*m);
  *m = nullptr;
}

int sp_reserve(SparseMatrix* m, int capacity) {
  if (capacity < 1) capacity = 1;
  int* ri = static_cast<int*>(std::realloc(m->rowIndex, capacity * sizeof(int)));
  if (!ri) return 1;
  m->rowIndex = ri;
  double* v = static_cast<double*>(std::realloc(m->values, capacity * sizeof(double)));
  if (!v) return 1;
  m->values = v;
  m->capacity = capacity;
  return 0;
}

void sp_mult(const SparseMatrix* A, const double* x, double* y, int rowLimit) {
  for (int i = 0; i < rowLimit && i < A->rows; ++i) y[i] = 0;
  sp_mult_add(A, x, y, rowLimit);
}

void sp_mult_add(const SparseMatrix* A, const double* x, double* y, int rowLimit) {
  for (int j = 0; j < A->cols; ++j)
    for (int p = A->colStart[j]; p < A->colStart[j + 1]; ++p) {
      if (A->rowIndex[p] >= rowLimit) break;
      y[A->rowIndex[p]] += A->values[p] * x[j];
    }
}

void sp_tmult(const SparseMatrix* A, const double* x, double* y, int rowLimit) {
  for (int j = 0; j < A->cols; ++j) y[j] = 0;
  sp_tmult_add(A, x, y, rowLimit);
}

void sp_tmult_add(const SparseMatrix* A, const double* x, double* y, int rowLimit) {
  for (int j = 0; j < A->cols; ++j) {
    double s = 0;
    for (int p = A->colStart[j]; p < A->colStart[j + 1]; ++p) {
      if (A->rowIndex[p] >= rowLimit) break;
      s += A->values[p] * x[A->rowIndex[p]];
    }
    y[j] += s;
  }
}

double sp_col_dot(const SparseMatrix* A, int j, int k) {
  int p = A->colStart[j], q = A->colStart[k];
  const int pe = A->colStart[j + 1], qe = A->colStart[k + 1];
  double s = 0;
  while (p < pe && q < qe) {
    if (A->rowIndex[p] == A->rowIndex[q]) {
      s += A->values[p++] * A->values[q++];
    } else if (A->rowIndex[p] < A->rowIndex[q]) {
      ++p;
    } else {
      ++q;
    }
  }
  return s;
}

namespace {

bool colsShareRow(const SparseMatrix* A, int j, int k) {
  int p = A->colStart[j], q = A->colStart[k];
  const int pe = A->colStart[j + 1], qe = A->colStart[k + 1];
  while (p < pe && q < qe) {
    if (A->rowIndex[p] == A->rowIndex[q]) return true;
    if (A->rowIndex[p] < A->rowIndex[q])
      ++p;
    else
      ++q;
  }
  return false;
}

// Entries of column k of the product: rows j <= k (upper) or j >= k (lower).
void ataTriangle(const SparseMatrix* A, SparseMatrix* H, bool upper) {
  const int n = A->cols;
  int at = 0;
  for (int k = 0; k < n; ++k) {
    H->colStart[k] = at;
    const int from = upper ? 0 : k, to = upper ? k : n - 1;
    for (int j = from; j <= to; ++j) {
      if (j != k && !colsShareRow(A, j, k)) continue;
      if (at >= H->capacity) continue;  // the capacity estimate covers the fits' patterns
      H->rowIndex[at] = j;
      H->values[at] = sp_col_dot(A, j, k);
      ++at;
    }
  }
  H->colStart[n] = at;
  H->rows = n;
  H->cols = n;
  H->kind = upper ? 10 : 9;
}

}  // namespace

void ata_upper(const SparseMatrix* A, SparseMatrix* H) { ataTriangle(A, H, true); }
void ata_lower(const SparseMatrix* A, SparseMatrix* H) { ataTriangle(A, H, false); }

int spcopy(const SparseMatrix* A, SparseMatrix* B) {
  if (A->rows != B->rows || A->cols != B->cols) return 1;
  if (A->capacity != B->capacity) return 2;
  if (A->kind != B->kind) return 3;
  std::memcpy(B->colStart, A->colStart, (A->cols + 1) * sizeof(int));
  if (A->capacity > 0) {
    std::memcpy(B->rowIndex, A->rowIndex, A->capacity * sizeof(int));
    std::memcpy(B->values, A->values, A->capacity * sizeof(double));
  }
  return 0;
}

int ldlsolve(int n, const SparseMatrix* H, double* b, SparseMatrix* L, double* d) {
  std::vector<int> lnz(n), parent(n), flag(n), pattern(n);
  std::vector<double> y(n);
  int* Ap = H->colStart;
  int* Ai = H->rowIndex;
  ldl_symbolic(n, Ap, Ai, L->colStart, parent.data(), lnz.data(), flag.data(), nullptr, nullptr);
  const int nnz = L->colStart[n];
  if (sp_reserve(L, nnz)) return 0;
  const int count = ldl_numeric(n, Ap, Ai, H->values, L->colStart, parent.data(), lnz.data(), L->rowIndex,
                                L->values, d, y.data(), pattern.data(), flag.data(), nullptr, nullptr);
  if (count == n) {
    ldl_lsolve(n, b, L->colStart, L->rowIndex, L->values);
    ldl_dsolve(n, b, d);
    ldl_ltsolve(n, b, L->colStart, L->rowIndex, L->values);
  }
  return count;
}

namespace {

SparseLmSettings g_sparse;

struct SparseWork {
  int n = -1;
  SparseMatrix* H = nullptr;
  SparseMatrix* L = nullptr;
  std::vector<double> diag;   // of J^T J
  std::vector<double> d;      // of the factor
  std::vector<double> work;
  double lambdaLo = 1e-10, lambdaHi = 10000;
} g_w;

}  // namespace

SparseLmSettings& sparselm_settings() { return g_sparse; }
void sparselm_preset() { g_sparse = {1e-10, 0.75}; }
void sparselm_preset_loose() { g_sparse = {1e-10, 0.5}; }

int sparselm_capacity(int lastIndex, int closed, int dim, int optimiseKnots) {
  const int b = lastIndex + 1 - 3 * closed;
  const int open = 1 - closed;
  if (dim == 3) return optimiseKnots ? 66 * b - 219 * open : 33 * b - 54 * open;
  return optimiseKnots ? 39 * b - 147 * open : 15 * b - 24 * open;
}

void sparselm_release() {
  sp_free(&g_w.H);
  sp_free(&g_w.L);
  std::vector<double>().swap(g_w.diag);
  std::vector<double>().swap(g_w.d);
  std::vector<double>().swap(g_w.work);
  g_w.n = -1;
}

int sparselm(int n, const SparseMatrix* J, const double* g, double* s, double* D, double delta, double* stepNorm,
             double* lambda, double* predicted, int recompute, int restart) {
  const FitOptions& o = fit_options();
  if (n != g_w.n) {
    sparselm_release();
    int cap = sparselm_capacity(o.lastIndex, o.closed, trmin_dimension(), o.optimiseKnots);
    // The product of the smoothing rows and knot columns stays within the band, but a
    // full upper triangle is the bound when the estimate would be too small.
    const int full = n * (n + 1) / 2;
    if (cap < n || cap > full) cap = full;
    g_w.H = sp_new(n, n, cap, 10);
    g_w.L = sp_new(n, n, 0, 5);
    if (!g_w.H || !g_w.L) return -2;
    g_w.diag.assign(n, 0.0);
    g_w.d.assign(n, 0.0);
    g_w.work.assign(n, 0.0);
    g_w.n = n;
    restart = 1;
    recompute = 1;
  }
  SparseMatrix* H = g_w.H;
  if (recompute) {
    ata_upper(J, H);
    for (int j = 0; j < n; ++j) {
      const int last = H->colStart[j + 1] - 1;
      g_w.diag[j] = last >= H->colStart[j] && H->rowIndex[last] == j ? H->values[last] : 0;
    }
  }
  const bool scaling = o.scaleVariables != 0;
  if (scaling && D) {
    for (int j = 0; j < n; ++j) {
      const double v = 1 / (std::sqrt(g_w.diag[j]) + 1e-10);
      if (restart)
        D[j] = v;
      else if (!o.freezeScaling && v > D[j])
        D[j] = v;
    }
  }
  if (restart) {
    g_w.lambdaLo = g_sparse.lambdaMin;
    g_w.lambdaHi = 10000;
  }
  const double sigma = g_sparse.sigma;
  const double target = delta * (1 + sigma) / 2;
  int result = 254;
  for (int pass = 0; pass < 30; ++pass) {
    for (int j = 0; j < n; ++j) {
      s[j] = g[j];
      const int last = H->colStart[j + 1] - 1;
      if (last >= H->colStart[j] && H->rowIndex[last] == j)
        H->values[last] = g_w.diag[j] + *lambda * (scaling && D ? D[j] * D[j] : 1);
    }
    if (ldlsolve(n, H, s, g_w.L, g_w.d.data()) != n) return -2;
    double nu;
    if (scaling && D) {
      for (int j = 0; j < n; ++j) g_w.work[j] = D[j] * s[j];
      nu = vnorm(n, g_w.work.data());
    } else {
      nu = vnorm(n, s);
    }
    *stepNorm = nu;
    if (*lambda <= g_sparse.lambdaMin && nu <= delta) {
      *lambda = g_sparse.lambdaMin;
      result = 0;
      break;
    }
    if (sigma * delta <= nu && nu <= delta) {
      result = 1;
      break;
    }
    double* w = g_w.work.data();
    for (int j = 0; j < n; ++j) w[j] = s[j] * (scaling && D ? D[j] * D[j] : 1);
    ldl_lsolve(n, w, g_w.L->colStart, g_w.L->rowIndex, g_w.L->values);
    for (int j = 0; j < n; ++j)
      if (g_w.d[j] > 0) w[j] /= std::sqrt(g_w.d[j]);
    const double nw = vnorm(n, w);
    if (nw == 0) break;
    *lambda += (nu / target - 1) * (nu / nw) * (nu / nw);
    if (*lambda < g_w.lambdaLo) *lambda = g_w.lambdaLo;
    if (*lambda > g_w.lambdaHi) *lambda = g_w.lambdaHi;
  }
  double p = 0;
  for (int j = 0; j < n; ++j) p += s[j] * (*lambda * s[j] + g[j]);
  *predicted = -p;
  return result;
}
