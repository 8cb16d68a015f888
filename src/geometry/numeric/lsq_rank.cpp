#include "geometry/numeric/lsq_rank.h"

#include <cmath>
#include <cstdio>

#include "geometry/numeric/bestfit_workspace.h"
#include "geometry/numeric/qr.h"

namespace {

// The factorisation record kept between a factorising call and later solves.
struct RankFactorisation {
  int rank = 0;
  BfDVector beta, rdiag, x;
  BfIVector perm;
};

RankFactorisation& record() {
  static RankFactorisation r;
  return r;
}

}  // namespace

int lsq_rank_solve(int mode, int m, int n, double** A, double* b, double tol, double* rss) {
  RankFactorisation& f = record();
  if (mode != 0) {
    ensure_dvector(n, &f.beta);
    ensure_dvector(n, &f.rdiag);
    ensure_dvector(n, &f.x);
    ensure_ivector(n, &f.perm);
    f.rank = qr_pivot(m, n, A, f.beta.p, f.rdiag.p, f.perm.p, tol);
    const int full = m < n ? m : n;
    if (f.rank < full) std::printf("Warning: rank-deficient   rank = %d   eps = %le\n", f.rank, tol);
    if (mode < 0) return f.rank;
  }
  const int rank = f.rank;
  qr_apply_qt(rank, m, A, f.beta.p, b);
  qr_back_solve(A, f.rdiag.p, rank, f.x.p, b);
  for (int i = rank; i < n; ++i) f.x.p[i] = 0;
  double s = 0;
  for (int i = rank; i < m; ++i) s += b[i] * b[i];
  if (rss) *rss = s;
  for (int j = 0; j < n; ++j) b[f.perm.p[j]] = f.x.p[j];
  return rank;
}

void lsq_rank_factors(const double** beta, const double** rdiag, const int** perm, int* rank) {
  RankFactorisation& f = record();
  *beta = f.beta.p;
  *rdiag = f.rdiag.p;
  *perm = f.perm.p;
  *rank = f.rank;
}

int Qfunc(int d, const double* q, double** R) {
  if (d == 2) {
    const double c = std::cos(q[0]), s = std::sin(q[0]);
    R[0][0] = c;
    R[0][1] = -s;
    R[1][0] = s;
    R[1][1] = c;
    return 1;
  }
  if (d != 3) {
    std::fputs("Qfunc must have 2 or 3 coordinates.", stdout);
    return 0;
  }
  const double a = q[0], b = q[1], c = q[2];
  const double a2 = a * a, b2 = b * b, c2 = c * c;
  const double g = 1 / (1 + (a2 + b2 + c2) / 4);
  R[0][0] = g * (1 + (a2 - b2 - c2) / 4);
  R[0][1] = g * (a * b / 2 - c);
  R[0][2] = g * (b + a * c / 2);
  R[1][0] = g * (c + a * b / 2);
  R[1][1] = g * (1 + (b2 - a2 - c2) / 4);
  R[1][2] = g * (b * c / 2 - a);
  R[2][0] = g * (a * c / 2 - b);
  R[2][1] = g * (a + b * c / 2);
  R[2][2] = g * (1 + (c2 - a2 - b2) / 4);
  return 1;
}

void compscale(int m, int n, double** J, double* D) {
  for (int i = 0; i < n; ++i) {
    double s = 0;
    for (int j = 0; j < m; ++j) s += J[j][i] * J[j][i];
    if (s < 1e-16) {
      std::fputs("Column too small in compscale\n", stderr);
      s = 1e-16;
    }
    D[i] = 1 / std::sqrt(s);
  }
}

void scale_columns(int m, int n, double** J, const double* D) {
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) J[j][i] *= D[i];
}

double blas_norm(int n, const double* x) {
  constexpr double kSmall = 8.232e-11;
  constexpr double kBig = 1.304e19;
  if (n < 1) return 0;
  int i = 0;
  while (i < n && x[i] == 0) ++i;
  if (i == n) return 0;
  const double hitest = kBig / n;
  double sum = 0, xmax = 0;
  bool scaled = true;   // a scaled phase (small or big) is active
  // Small phase: entries at most kSmall, the sum scaled by the largest so far.
  for (; i < n; ++i) {
    const double a = std::fabs(x[i]);
    if (a > kSmall) break;
    if (a == 0) continue;
    if (a > xmax) {
      sum = xmax > 0 ? 1 + sum * (xmax / a) * (xmax / a) : 1;
      xmax = a;
    } else {
      sum += (a / xmax) * (a / xmax);
    }
  }
  if (i == n) return xmax * std::sqrt(sum);
  // Mid phase: plain squares until an entry is too big for them.
  sum = sum * xmax * xmax;
  scaled = false;
  for (; i < n; ++i) {
    const double a = std::fabs(x[i]);
    if (a > hitest) break;
    sum += a * a;
  }
  if (i == n) return std::sqrt(sum);
  // Big phase: rescale by the first big entry, then by the running largest.
  xmax = std::fabs(x[i]);
  sum = sum / xmax / xmax + 1;
  scaled = true;
  for (++i; i < n; ++i) {
    const double a = std::fabs(x[i]);
    if (a > xmax) {
      sum = 1 + sum * (xmax / a) * (xmax / a);
      xmax = a;
    } else if (a != 0) {
      sum += (a / xmax) * (a / xmax);
    }
  }
  return scaled ? xmax * std::sqrt(sum) : std::sqrt(sum);
}

double dsquare(double x) { return x * x; }

int dsign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

double dsign_transfer(double x, double y) { return y < 0 ? -std::fabs(x) : std::fabs(x); }

int dsign_tol(double x) { return x > 1e-12 ? 1 : (x < -1e-12 ? -1 : 0); }
