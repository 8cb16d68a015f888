#include "geometry/curves/QpSolver.h"

#include <cmath>
#include <vector>

namespace {

// Dual active-set state: J with J J^T = C^-1 rotated so that J^T N = [R; 0] for the
// matrix N of the active normals.
struct DualState {
  int n = 0;
  int q = 0;                         // active constraints
  std::vector<double> J, R;          // n x n, row-major
  std::vector<double> u;             // multipliers of the active constraints
  std::vector<int> active;           // constraint numbers (1-based)
  std::vector<double> sign;          // +1, or -1 for an equality used with its normal flipped
  double& j(int r, int c) { return J[r * n + c]; }
  double& rr(int r, int c) { return R[r * n + c]; }
};

void rotateColumns(DualState& s, int a, int b, double c, double sn) {
  for (int k = 0; k < s.n; ++k) {
    const double x = s.j(k, a), y = s.j(k, b);
    s.j(k, a) = c * x + sn * y;
    s.j(k, b) = -sn * x + c * y;
  }
}

// Adds the constraint with d = J^T normal: rotates d[q+1..] into d[q].
void addConstraint(DualState& s, std::vector<double>& d) {
  for (int k = s.n - 1; k > s.q; --k) {
    const double a = d[k - 1], b = d[k];
    if (b == 0) continue;
    const double h = std::hypot(a, b);
    const double c = a / h, sn = b / h;
    d[k - 1] = h;
    d[k] = 0;
    rotateColumns(s, k - 1, k, c, sn);
  }
  for (int i = 0; i <= s.q; ++i) s.rr(i, s.q) = d[i];
  for (int i = s.q + 1; i < s.n; ++i) s.rr(i, s.q) = 0;
  ++s.q;
}

void dropConstraint(DualState& s, int l) {
  for (int i = l; i + 1 < s.q; ++i) {
    for (int r = 0; r < s.n; ++r) s.rr(r, i) = s.rr(r, i + 1);
    const double a = s.rr(i, i), b = s.rr(i + 1, i);
    if (b != 0) {
      const double h = std::hypot(a, b);
      const double c = a / h, sn = b / h;
      for (int col = i; col + 1 < s.q; ++col) {
        const double x = s.rr(i, col), y = s.rr(i + 1, col);
        s.rr(i, col) = c * x + sn * y;
        s.rr(i + 1, col) = -sn * x + c * y;
      }
      rotateColumns(s, i, i + 1, c, sn);
    }
    s.u[i] = s.u[i + 1];
    s.active[i] = s.active[i + 1];
    s.sign[i] = s.sign[i + 1];
  }
  --s.q;
  for (int r = 0; r < s.n; ++r) s.rr(r, s.q) = 0;
  s.u.resize(s.q);
  s.active.resize(s.q);
  s.sign.resize(s.q);
}

// Cholesky C = L L^T of a full symmetric matrix (lower triangle read); false on a
// pivot below eps.
bool cholesky(int n, std::vector<double>& c, double eps, double* badPivot) {
  for (int k = 0; k < n; ++k) {
    double p = c[k * n + k];
    for (int m = 0; m < k; ++m) p -= c[k * n + m] * c[k * n + m];
    if (p < eps) {
      *badPivot = p;
      return false;
    }
    p = std::sqrt(p);
    c[k * n + k] = p;
    for (int i = k + 1; i < n; ++i) {
      double v = c[i * n + k];
      for (int m = 0; m < k; ++m) v -= c[i * n + m] * c[k * n + m];
      c[i * n + k] = v / p;
    }
  }
  return true;
}

// x and the multipliers afresh from the active set alone: with x = J y the problem is
// min 1/2 |y|^2 + (J^T d)^T y subject to R^T y1 = rhs, so y1 = R^-T rhs, y2 = -J2^T d
// and u = R^-1 (y1 + J1^T d).
void refineFromActiveSet(DualState& s, const std::vector<double>& rhs, const double* d, double* x) {
  const int n = s.n, q = s.q;
  std::vector<double> jd(n), y(n);
  for (int i = 0; i < n; ++i) {
    double v = 0;
    for (int k = 0; k < n; ++k) v += s.j(k, i) * d[k];
    jd[i] = v;
  }
  for (int i = 0; i < q; ++i) {
    double v = rhs[i];
    for (int k = 0; k < i; ++k) v -= s.rr(k, i) * y[k];
    y[i] = v / s.rr(i, i);
  }
  for (int i = q; i < n; ++i) y[i] = -jd[i];
  for (int i = 0; i < n; ++i) {
    double v = 0;
    for (int k = 0; k < n; ++k) v += s.j(i, k) * y[k];
    x[i] = v;
  }
  for (int i = q - 1; i >= 0; --i) {
    double v = y[i] + jd[i];
    for (int k = i + 1; k < q; ++k) v -= s.rr(i, k) * s.u[k];
    s.u[i] = v / s.rr(i, i);
  }
}

}  // namespace

int qp_work_length(int M, int MMAX, int NMAX) { return 3 * NMAX * NMAX / 2 + 10 * NMAX + M + MMAX + 1; }

int qp_solve(int M, int ME, int MMAX, int N, int NMAX, int MNN, double** C, const double* d, double** A,
             const double* b, const double* xl, const double* xu, double* x, double* u, double* work, int lwork,
             int* iwork, int liwork, double eps) {
  if (C[NMAX - 1][NMAX - 1] == 0) C[NMAX - 1][NMAX - 1] = eps;
  if (lwork < qp_work_length(M, MMAX, NMAX) || liwork < N || MNN < M + 2 * N) return 5;
  const int n = N;
  // Reciprocal lengths of the general normals; zero rows must be harmless.
  std::vector<double> recip(M, 0.0);
  for (int jj = 0; jj < M; ++jj) {
    double ss = 0;
    for (int i = 0; i < n; ++i) ss += A[jj][i] * A[jj][i];
    if (ss == 0) {
      if ((jj < ME && b[jj] != 0) || (jj >= ME && b[jj] < 0)) return 10 + jj + 1;
      recip[jj] = 0;
    } else {
      recip[jj] = 1 / std::sqrt(ss);
    }
  }
  for (int i = 0; i < M; ++i) work[i] = -b[i];
  // Factor L L^T of C (diagonal raised when needed), or the given R.
  std::vector<double> L(n * n, 0.0);
  if (iwork[0] == 1) {
    std::vector<double> diag(n);
    for (int i = 0; i < n; ++i) diag[i] = C[i][i];
    double delta = 0;
    for (int i = 0; i < n; ++i) delta = std::fmax(delta, eps - C[i][i]);
    for (int i = 0; i < n; ++i)
      for (int k = i + 1; k < n; ++k) {
        const double den = std::fabs(C[i][i] - C[k][k]) + std::fabs(C[i][k]);
        if (den > 0) delta = std::fmax(delta, -std::fmin(C[i][i], C[k][k]) + C[i][k] * C[i][k] / den);
      }
    if (delta > 0) delta *= 2;
    for (int attempt = 0; attempt < 60; ++attempt) {
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k) L[i * n + k] = i == k ? diag[i] + delta : C[i][k];
      double bad = 0;
      if (cholesky(n, L, eps, &bad)) break;
      delta = 2 * (delta + eps - bad);
    }
  } else {
    for (int i = 0; i < n; ++i)
      for (int k = 0; k <= i; ++k) L[i * n + k] = C[k][i];   // L = R^T
  }
  // J = L^-T (upper triangular): C^-1 = J J^T.
  DualState s;
  s.n = n;
  s.J.assign(n * n, 0.0);
  s.R.assign(n * n, 0.0);
  for (int col = 0; col < n; ++col) {
    // Solve L^T y = e_col for column col of J.
    for (int i = n - 1; i >= 0; --i) {
      double v = i == col ? 1 : 0;
      for (int k = i + 1; k < n; ++k) v -= L[k * n + i] * s.j(k, col);
      s.j(i, col) = v / L[i * n + i];
    }
  }
  // Unconstrained minimum x = -C^-1 d = -J J^T d.
  std::vector<double> t(n);
  for (int i = 0; i < n; ++i) {
    double v = 0;
    for (int k = 0; k < n; ++k) v += s.j(k, i) * d[k];
    t[i] = v;
  }
  for (int i = 0; i < n; ++i) {
    double v = 0;
    for (int k = 0; k < n; ++k) v += s.j(i, k) * t[k];
    x[i] = -v;
  }
  auto normalOf = [&](int k, std::vector<double>& np, double* rhs) {
    std::fill(np.begin(), np.end(), 0.0);
    if (k <= M) {
      for (int i = 0; i < n; ++i) np[i] = A[k - 1][i];
      *rhs = -b[k - 1];
    } else if (k <= M + n) {
      np[k - M - 1] = 1;
      *rhs = xl[k - M - 1];
    } else {
      np[k - M - n - 1] = -1;
      *rhs = -xu[k - M - n - 1];
    }
  };
  const int limit = 40 * (M + N);
  int iterations = 0;
  int nextEquality = 0;
  int result = 0;
  bool refined = false;
  int added = 0;
  const int firstCheck = n > 10 ? n : 10;
  std::vector<double> np(n), dv(n), z(n), r(n), xPrev(x, x + n);
  std::vector<double> activeRhs;
  // Ends the search once; the first end refines x and the multipliers from the active
  // set and looks again for violated constraints.
  auto finish = [&]() {
    if (refined) return true;
    refined = true;
    refineFromActiveSet(s, activeRhs, d, x);
    return false;
  };
  for (;;) {
    int p = 0;
    double sgn = 1;
    if (nextEquality < ME) {
      p = nextEquality + 1;
      ++nextEquality;
      if (recip[p - 1] == 0) continue;   // zero row with b = 0
    } else {
      double worst = eps;
      for (int jj = ME; jj < M; ++jj) {
        if (recip[jj] == 0) continue;
        double tt = b[jj], D = std::fabs(b[jj]);
        for (int i = 0; i < n; ++i) {
          tt += A[jj][i] * x[i];
          D += std::fabs(A[jj][i] * x[i]);
        }
        if (!(D + std::fabs(tt) > D && D + 1.5 * std::fabs(tt) > D + std::fabs(tt))) continue;
        const double v = -tt * recip[jj];
        if (v > worst) {
          worst = v;
          p = jj + 1;
        }
      }
      // Lower bounds come before upper bounds in constraint order.
      for (int i = 0; i < n; ++i)
        if (xl[i] - x[i] > worst) {
          worst = xl[i] - x[i];
          p = M + i + 1;
        }
      for (int i = 0; i < n; ++i)
        if (x[i] - xu[i] > worst) {
          worst = x[i] - xu[i];
          p = M + n + i + 1;
        }
      bool already = false;
      for (int a : s.active) already |= a == p;
      if (p == 0 || already) {
        if (finish()) break;
        continue;
      }
      // The objective must keep growing: every third constraint after the first
      // max(10, N), twice its change against the sum of the terms' magnitudes.
      if (++added > firstCheck && (added - firstCheck) % 3 == 0) {
        double sum = 0, mag = 0;
        for (int i = 0; i < n; ++i) {
          double cx = 0;
          for (int k = 0; k < n; ++k) cx += C[i][k] * (x[k] + xPrev[k]);
          const double term = (2 * d[i] + cx) * (x[i] - xPrev[i]);
          sum += term;
          mag += std::fabs(term);
        }
        if (!(mag + sum > mag) || !(mag + 1.5 * sum > mag + sum)) {
          result = 2;
          if (finish()) break;
          refined = true;
          break;
        }
        for (int i = 0; i < n; ++i) xPrev[i] = x[i];
      }
    }
    double rhs = 0;
    normalOf(p, np, &rhs);
    double slack = -rhs;
    for (int i = 0; i < n; ++i) slack += np[i] * x[i];
    if (p <= ME && slack > 0) {
      sgn = -1;
      for (double& v : np) v = -v;
      slack = -slack;
    }
    double uPlus = 0;
    for (;;) {
      if (++iterations > limit) {
        for (int k = 0; k < MNN; ++k) u[k] = 0;
        return 1;
      }
      for (int i = 0; i < n; ++i) {
        double v = 0;
        for (int k = 0; k < n; ++k) v += s.j(k, i) * np[k];
        dv[i] = v;
      }
      double zz = 0, znp = 0;
      for (int i = 0; i < n; ++i) {
        double v = 0;
        for (int k = s.q; k < n; ++k) v += s.j(i, k) * dv[k];
        z[i] = v;
        zz += v * v;
        znp += v * np[i];
      }
      for (int i = s.q - 1; i >= 0; --i) {
        double v = dv[i];
        for (int k = i + 1; k < s.q; ++k) v -= s.rr(i, k) * r[k];
        r[i] = v / s.rr(i, i);
      }
      double t1 = INFINITY;
      int l = -1;
      for (int k = 0; k < s.q; ++k) {
        if (s.active[k] <= ME || r[k] <= 0) continue;
        const double ratio = s.u[k] / r[k];
        if (ratio < t1) {
          t1 = ratio;
          l = k;
        }
      }
      const bool noPrimalStep = zz <= eps * eps || std::fabs(znp) <= eps * eps;
      if (noPrimalStep) {
        if (l < 0) return 10 + p;   // the candidate depends on the active set
        for (int k = 0; k < s.q; ++k) s.u[k] -= t1 * r[k];
        uPlus += t1;
        dropConstraint(s, l);
        activeRhs.erase(activeRhs.begin() + l);
        continue;
      }
      const double t2 = -slack / znp;
      const double step = std::fmin(t1, t2);
      for (int i = 0; i < n; ++i) x[i] += step * z[i];
      for (int k = 0; k < s.q; ++k) s.u[k] -= step * r[k];
      uPlus += step;
      slack += step * znp;
      if (step == t2) {
        addConstraint(s, dv);
        s.u.push_back(uPlus);
        s.active.push_back(p);
        s.sign.push_back(sgn);
        activeRhs.push_back(sgn * rhs);
        break;
      }
      dropConstraint(s, l);
      activeRhs.erase(activeRhs.begin() + l);
    }
  }
  for (int k = 0; k < MNN; ++k) u[k] = 0;
  for (int k = 0; k < s.q; ++k) u[s.active[k] - 1] = s.sign[k] * s.u[k];
  for (int k = 0; k < liwork; ++k) iwork[k] = k < s.q ? s.active[k] : 0;
  return result;
}
