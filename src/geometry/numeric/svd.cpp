#include "geometry/numeric/svd.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "geometry/numeric/alloc.h"
#include "geometry/numeric/kernels.h"

namespace {

// Option flags decoded by the first phase for the second; rewritten every call.
bool s_wantU = false;
bool s_wantD = false;
bool s_wantV = false;
bool s_storeV = false;   // right reflections kept in v (units digit 1 or 2)
int s_ncu = 0;           // columns of U formed

// Sweeps allowed per singular value, pooled over the whole decomposition. On a graded
// bidiagonal the shift of the trailing block is lost against the leading entries and
// the last value converges linearly while the sweeps also split and settle the rest:
// it may take many more than its share while the total stays near 2 per value.
constexpr int kMaxSweeps = 30;

// Norm of count entries spaced by stride, accumulated with hypot.
double hypotNorm(const double* const* rows, int first, int last, int col) {
  double r = 0;
  for (int i = first; i < last; ++i) r = std::hypot(r, rows[i][col]);
  return r;
}

void rotateColumns(double** a, int rows, int j, int k, double c, double s) {
  for (int i = 0; i < rows; ++i) {
    const double t = c * a[i][j] + s * a[i][k];
    a[i][k] = c * a[i][k] - s * a[i][j];
    a[i][j] = t;
  }
}

void rotatePair(double* d, int j, int k, double c, double s) {
  const double t = c * d[j] + s * d[k];
  d[k] = c * d[k] - s * d[j];
  d[j] = t;
}

void swapColumns(double** a, int rows, int j, int k) {
  for (int i = 0; i < rows; ++i) std::swap(a[i][j], a[i][k]);
}

}  // namespace

void svd_bidiagonalize(double** x, int m, int n, double* s, double* e, double** u, double** v,
                       double* work, int job, double* d) {
  const int a = (job % 100) / 10;
  const int b = job % 10;
  s_wantD = a == 3;
  s_wantU = a != 0 && a != 3;
  s_wantV = b == 1;
  s_storeV = b == 1 || b == 2;
  s_ncu = a == 2 ? std::min(m, n) : m;
  if (b == 2) numeric_message(L"This is not an allowed option for SVDM.\n");

  const int nct = std::min(m - 1, n);
  const int nrt = std::max(0, std::min(n - 2, m));
  const int lu = std::max(nct, nrt);
  for (int l = 0; l < lu; ++l) {
    if (l < nct) {
      s[l] = hypotNorm(x, l, m, l);
      if (s[l] != 0) {
        if (x[l][l] < 0) s[l] = -s[l];
        for (int i = l; i < m; ++i) x[i][l] /= s[l];
        x[l][l] += 1;
      }
      s[l] = -s[l];
    }
    for (int j = l + 1; j < n; ++j) {
      if (l < nct && s[l] != 0) {
        double t = 0;
        for (int i = l; i < m; ++i) t += x[i][l] * x[i][j];
        t = -t / x[l][l];
        for (int i = l; i < m; ++i) x[i][j] += t * x[i][l];
      }
      e[j] = x[l][j];
    }
    if (s_wantD && l < nct && s[l] != 0) {
      double t = 0;
      for (int i = l; i < m; ++i) t += x[i][l] * d[i];
      t = -t / x[l][l];
      for (int i = l; i < m; ++i) d[i] += t * x[i][l];
    }
    if (s_wantU && l < nct)
      for (int i = l; i < m; ++i) u[i][l] = x[i][l];
    if (l < nrt) {
      double r = 0;
      for (int j = l + 1; j < n; ++j) r = std::hypot(r, e[j]);
      e[l] = r;
      if (e[l] != 0) {
        if (e[l + 1] < 0) e[l] = -e[l];
        for (int j = l + 1; j < n; ++j) e[j] /= e[l];
        e[l + 1] += 1;
      }
      e[l] = -e[l];
      if (l + 1 < m && e[l] != 0) {
        for (int i = l + 1; i < m; ++i) work[i] = 0;
        for (int j = l + 1; j < n; ++j)
          for (int i = l + 1; i < m; ++i) work[i] += e[j] * x[i][j];
        for (int j = l + 1; j < n; ++j) {
          const double t = -e[j] / e[l + 1];
          for (int i = l + 1; i < m; ++i) x[i][j] += t * work[i];
        }
      }
      if (s_storeV)
        for (int i = l + 1; i < n; ++i) v[i][l] = e[i];
    }
  }

  const int p = std::min(n, m + 1);
  if (nct < n) s[nct] = x[nct][nct];
  if (m < p) s[p - 1] = 0;
  if (nrt + 1 < p) e[nrt] = x[nrt][p - 1];
  e[p - 1] = 0;

  if (s_wantU) {
    for (int j = nct; j < s_ncu; ++j) {
      for (int i = 0; i < m; ++i) u[i][j] = 0;
      u[j][j] = 1;
    }
    for (int l = nct - 1; l >= 0; --l) {
      if (s[l] != 0) {
        for (int j = l + 1; j < s_ncu; ++j) {
          double t = 0;
          for (int i = l; i < m; ++i) t += u[i][l] * u[i][j];
          t = -t / u[l][l];
          for (int i = l; i < m; ++i) u[i][j] += t * u[i][l];
        }
        for (int i = l; i < m; ++i) u[i][l] = -u[i][l];
        u[l][l] += 1;
        for (int i = 0; i < l; ++i) u[i][l] = 0;
      } else {
        for (int i = 0; i < m; ++i) u[i][l] = 0;
        u[l][l] = 1;
      }
    }
  }
  if (s_wantV) {
    for (int l = n - 1; l >= 0; --l) {
      if (l < nrt && e[l] != 0) {
        for (int j = l + 1; j < n; ++j) {
          double t = 0;
          for (int i = l + 1; i < n; ++i) t += v[i][l] * v[i][j];
          t = -t / v[l + 1][l];
          for (int i = l + 1; i < n; ++i) v[i][j] += t * v[i][l];
        }
      }
      for (int i = 0; i < n; ++i) v[i][l] = 0;
      v[l][l] = 1;
    }
  }
}

int svd_qr_iterate(int m, int n, int ncu, double* s, double* e, double** v, double** u,
                   int wantd, int wantu, int wantv, int sort, double* d) {
  const int p = std::min(m + 1, n);
  const int last = p - 1;
  int k = p - 1;   // last unconverged value
  const int budget = kMaxSweeps * p;
  int sweeps = 0;
  while (k >= 0) {
    if (sweeps >= budget) return k;
    // Find the first negligible superdiagonal entry below k.
    int l;
    for (l = k - 1; l >= 0; --l) {
      const double test = std::fabs(s[l]) + std::fabs(s[l + 1]);
      if (test + std::fabs(e[l]) == test) {
        e[l] = 0;
        break;
      }
    }
    int kase;
    if (l == k - 1) {
      kase = 4;
    } else {
      int ls;
      for (ls = k; ls > l; --ls) {
        double test = 0;
        if (ls != k) test += std::fabs(e[ls]);
        if (ls != l + 1) test += std::fabs(e[ls - 1]);
        if (test + std::fabs(s[ls]) == test) {
          s[ls] = 0;
          break;
        }
      }
      if (ls == l) {
        kase = 3;
      } else if (ls == k) {
        kase = 1;
      } else {
        kase = 2;
        l = ls;
      }
    }
    ++l;   // first index of the unreduced block

    double c, sn;
    switch (kase) {
      case 1: {   // s[k] negligible: chase e[k-1] away from the right
        double f = e[k - 1];
        e[k - 1] = 0;
        for (int j = k - 1; j >= l; --j) {
          s[j] = givens_rotation(s[j], f, &c, &sn);
          if (j != l) {
            f = -sn * e[j - 1];
            e[j - 1] = c * e[j - 1];
          }
          if (wantv) rotateColumns(v, n, j, k, c, sn);
        }
        break;
      }
      case 2: {   // s[l-1] negligible: split, chase e[l-1] away from the left
        double f = e[l - 1];
        e[l - 1] = 0;
        for (int j = l; j <= k; ++j) {
          s[j] = givens_rotation(s[j], f, &c, &sn);
          f = -sn * e[j];
          e[j] = c * e[j];
          if (wantu) rotateColumns(u, m, j, l - 1, c, sn);
          if (wantd) rotatePair(d, j, l - 1, c, sn);
        }
        break;
      }
      case 3: {   // one implicitly shifted QR sweep over l..k
        const double scale = std::max({std::fabs(s[k]), std::fabs(s[k - 1]), std::fabs(e[k - 1]),
                                       std::fabs(s[l]), std::fabs(e[l])});
        const double sk = s[k] / scale, sk1 = s[k - 1] / scale, ek1 = e[k - 1] / scale;
        const double sl = s[l] / scale, el = e[l] / scale;
        const double b = ((sk1 + sk) * (sk1 - sk) + ek1 * ek1) * 0.5;
        const double cc = (sk * ek1) * (sk * ek1);
        double shift = 0;
        if (b != 0 || cc != 0) {
          shift = std::sqrt(b * b + cc);
          if (b < 0) shift = -shift;
          shift = cc / (b + shift);
        }
        double f = (sl + sk) * (sl - sk) + shift;
        double g = sl * el;
        for (int j = l; j < k; ++j) {
          f = givens_rotation(f, g, &c, &sn);
          if (j != l) e[j - 1] = f;
          f = c * s[j] + sn * e[j];
          e[j] = c * e[j] - sn * s[j];
          g = sn * s[j + 1];
          s[j + 1] = c * s[j + 1];
          if (wantv) rotateColumns(v, n, j, j + 1, c, sn);
          f = givens_rotation(f, g, &c, &sn);
          s[j] = f;
          f = c * e[j] + sn * s[j + 1];
          s[j + 1] = -sn * e[j] + c * s[j + 1];
          g = sn * e[j + 1];
          e[j + 1] = c * e[j + 1];
          if (wantu && j + 1 < ncu) rotateColumns(u, m, j, j + 1, c, sn);
          if (wantd && j + 1 < m) rotatePair(d, j, j + 1, c, sn);
        }
        e[k - 1] = f;
        ++sweeps;
        break;
      }
      default: {   // s[l] converged: make it non-negative, then sort it into place
        if (s[l] < 0) {
          s[l] = -s[l];
          if (wantv)
            for (int i = 0; i < n; ++i) v[i][l] = -v[i][l];
        }
        if (sort) {
          while (l < last && s[l] < s[l + 1]) {
            std::swap(s[l], s[l + 1]);
            if (wantv && l + 1 < n) swapColumns(v, n, l, l + 1);
            if (wantu && l + 1 < ncu) swapColumns(u, m, l, l + 1);
            if (wantd && l + 1 < m) std::swap(d[l], d[l + 1]);
            ++l;
          }
        }
        --k;
        break;
      }
    }
  }
  return 0;
}

int SVDM(double** x, int m, int n, double* s, double* e, double** u, double** v, double* work,
         int job, int sort, double* d) {
  if (m < 1 || n < 1) return 0;
  svd_bidiagonalize(x, m, n, s, e, u, v, work, job, d);
  return svd_qr_iterate(m, n, s_ncu, s, e, v, u, s_wantD, s_wantU, s_wantV, sort, d);
}

int orthonormalize3(double** a) {
  double** x = new_Dmatrix(3, 3, 0);
  double** u = new_Dmatrix(3, 3, 1);
  double** v = new_Dmatrix(3, 3, 1);
  double s[3], e[3], work[3];
  copy_Dmatrix(3, 3, a, x);
  const int info = SVDM(x, 3, 3, s, e, u, v, work, 11, 0, nullptr);
  if (info == 0) mat_mat_t_mult(3, 3, 3, u, v, a);
  for (double** mtx : {x, u, v}) {
    delete[] mtx[0];
    delete[] mtx;
  }
  return info == 0 ? 1 : 0;
}

void svd_apply_u(int k, int m, double** x, double* d) {
  k = std::min(k, m - 2);
  for (int i = k - 1; i >= 0; --i) {
    if (x[i][i] == 0) continue;
    double t = 0;
    for (int r = i; r < m; ++r) t += x[r][i] * d[r];
    t = -t / x[i][i];
    for (int r = i; r < m; ++r) d[r] += t * x[r][i];
  }
}

namespace {
double* s_quotients = nullptr;
int s_quotientCount = 0;
}  // namespace

double svd_solve(int n, double** v, const double* s, const double* c, double* x, double tol) {
  if (n < 1) return 0;
  if (n != s_quotientCount) {
    resize_Dvector(&s_quotients, n);
    s_quotientCount = n;
  }
  int r = 0;
  while (r < n && s[r] > tol) {
    s_quotients[r] = c[r] / s[r];
    ++r;
  }
  for (int i = 0; i < n; ++i) {
    double t = 0;
    for (int j = 0; j < r; ++j) t += v[i][j] * s_quotients[j];
    x[i] = t;
  }
  double rest = 0;
  for (int i = r; i < n; ++i) rest += c[i] * c[i];
  return rest;
}

void free_svd_solve_workspace() {
  free_Dvector(&s_quotients);
  s_quotientCount = 0;
}
