#include "suite/VTXSFit/FitSolver.h"

#include <cmath>
#include <vector>

namespace sfit {
namespace {

double Accumulate(const FitModel& m, const FitData& d, const double* w, double A[kMaxParams][kMaxParams],
                  double* g) {
  return m.Accumulate(d, w, A, g);
}

}  // namespace

double SumSquares(const FitModel& m, const FitData& d, const double* w) { return m.SumSquares(d, w); }

double SolveLeastSquares(FitModel& m, const FitData& d, const bool* freeMask, const double* w, int maxIterations) {
  const int np = m.ParamCount();
  double A[kMaxParams][kMaxParams], g[kMaxParams];
  double sse = Accumulate(m, d, w, A, g);
  if (!std::isfinite(sse)) return -1.0;
  double lambda = 1e-6;
  int accepted = 0, rejected = 0;
  for (int it = 0; it < maxIterations; ++it) {
    if (sse == 0.0) break;
    double M[kMaxParams][kMaxParams], dx[kMaxParams];
    // A parameter the residuals do not depend on here (a turn of a circle-like
    // ellipse) is held for this step.
    double largest = 0.0;
    for (int a = 0; a < np; ++a) largest = std::fmax(largest, A[a][a]);
    bool active[kMaxParams];
    for (int a = 0; a < np; ++a) active[a] = freeMask[a] && A[a][a] > 1e-24 * largest;
    for (int a = 0; a < np; ++a) {
      for (int b = 0; b < np; ++b) M[a][b] = (active[a] && active[b]) ? A[a][b] : 0.0;
      if (active[a]) {
        const double diag = A[a][a] > 0.0 ? A[a][a] : 1e-300;
        M[a][a] = A[a][a] + lambda * diag;
        dx[a] = -g[a];
      } else {
        M[a][a] = 1.0;
        dx[a] = 0.0;
      }
    }
    if (!SolveDense(np, M, dx)) {
      if (accepted == 0 && lambda >= 1.0) return -1.0;
      lambda *= 10.0;
      if (lambda > 1e20) break;
      continue;
    }
    // A step that cannot lower the sum by more than rounding ends a converged run
    // without another pass over the points.
    double predicted = 0.0;
    for (int a = 0; a < np; ++a) predicted -= g[a] * dx[a];
    if (accepted && lambda <= 1e-6 && predicted <= 1e-22 * sse) break;
    m.Save();
    m.Step(dx);
    double An[kMaxParams][kMaxParams], gn[kMaxParams];
    const double trial = Accumulate(m, d, w, An, gn);
    if (std::isfinite(trial) && trial <= sse) {
      const double gain = sse - trial;
      sse = trial;
      for (int a = 0; a < np; ++a) {
        g[a] = gn[a];
        for (int b = 0; b < np; ++b) A[a][b] = An[a][b];
      }
      ++accepted;
      rejected = 0;
      lambda = std::fmax(lambda * 0.1, 1e-15);
      if (gain <= 1e-14 * sse) break;
    } else {
      // Past convergence every step is rounding noise: a few refusals in a row end it.
      m.Restore();
      lambda *= 10.0;
      if (lambda > 1e20 || (accepted && ++rejected >= 2)) break;
    }
  }
  return std::isfinite(sse) ? sse : -1.0;
}

namespace {

// Lawson's reweighting for models with two residual rows (a line in space, whose
// distance is not linear in its rows): each pass multiplies the weights by the
// distance, which drives the weighted least-squares solution to the minimax one.
double LawsonMinimax(FitModel& m, const FitData& d, const bool* freeMask, double* w) {
  constexpr int kPasses = 2000;
  int used = 0;
  for (int i = 0; i < d.n; ++i) {
    w[i] = d.Used(i) ? 1.0 : 0.0;
    used += d.Used(i) ? 1 : 0;
  }
  if (used == 0) return -1.0;
  double best = -1.0;
  int stale = 0;
  double bestState[FitModel::kState];
  double p[3], r[2];
  for (int pass = 0; pass < kPasses; ++pass) {
    if (SolveLeastSquares(m, d, freeMask, w, 8) < 0.0) break;
    double sum = 0.0, largest = 0.0;
    for (int i = 0; i < d.n; ++i) {
      if (!d.Used(i)) continue;
      d.Point(i, p);
      m.Eval(p, d.Offset(i), r, nullptr);
      const double a = m.RowsPerPoint() == 2 ? std::hypot(r[0], r[1]) : std::fabs(r[0]);
      largest = std::fmax(largest, a);
      w[i] *= a;
      sum += w[i];
    }
    // Stop once the largest distance has not improved for a while.
    const bool improved = best < 0.0 || largest < best * (1.0 - 1e-12);
    stale = improved ? 0 : stale + 1;
    if (best < 0.0 || largest < best) {
      best = largest;
      for (int k = 0; k < FitModel::kState; ++k) bestState[k] = m.s[k];
    }
    if (stale > 60 || !(sum > 0.0) || !std::isfinite(sum)) break;
    double floor = 0.0;
    for (int i = 0; i < d.n; ++i) {
      w[i] /= sum;
      floor = std::fmax(floor, w[i]);
    }
    // Weights that underflow would drop a point for good; keep them just alive.
    floor *= 1e-12;
    for (int i = 0; i < d.n; ++i)
      if (d.Used(i) && w[i] < floor) w[i] = floor;
  }
  if (best < 0.0) return -1.0;
  for (int k = 0; k < FitModel::kState; ++k) m.s[k] = bestState[k];
  return best;
}

// The linearised minimax step as a linear programme. With residuals r_i, rows J_i
// over the P active parameters, and a box |delta_k| <= D_k (y = delta + D >= 0):
//   min t  subject to  t - J_i y >= r_i - J_i D,  t + J_i y >= -r_i + J_i D,  -y >= -2D.
// Its dual, max b.l subject to M l <= (0, .., 0, 1), l >= 0, starts feasible at l = 0
// and has only P + 1 rows; the revised simplex below solves it and reads y and t
// off the final prices. J holds n rows of P doubles. Returns false when it stalls.
bool MinimaxStep(int n, int P, const double* r, const double* J, const unsigned char* used, const double* D, double* delta,
                 double* t) {
  const int m = P + 1;
  double Binv[kMaxParams + 1][kMaxParams + 1] = {}, xB[kMaxParams + 1], cB[kMaxParams + 1] = {};
  const int columns = 2 * n + P;  // l+ (n), l- (n), the box (P); slacks follow
  for (int k = 0; k < m; ++k) {
    Binv[k][k] = 1.0;
    xB[k] = k == P ? 1.0 : 0.0;
  }
  double scale = 0.0;
  for (int i = 0; i < n; ++i)
    if (used[i]) scale = std::fmax(scale, std::fabs(r[i]));
  const double tol = 1e-13 * (scale + 1e-300);
  auto column = [&](int j, double* a, double* b) {
    if (j < 2 * n) {
      const int i = j % n;
      const double s = j < n ? -1.0 : 1.0;
      const double* row = J + static_cast<size_t>(i) * P;
      double jd = 0.0;
      for (int k = 0; k < P; ++k) {
        a[k] = s * row[k];
        jd += row[k] * D[k];
      }
      a[P] = 1.0;
      *b = j < n ? r[i] - jd : -r[i] + jd;
    } else if (j < columns) {
      const int k = j - 2 * n;
      for (int q = 0; q < m; ++q) a[q] = q == k ? -1.0 : 0.0;
      *b = -2.0 * D[k];
    } else {
      const int k = j - columns;
      for (int q = 0; q < m; ++q) a[q] = q == k ? 1.0 : 0.0;
      *b = 0.0;
    }
  };
  double pi[kMaxParams + 1];
  const int limit = 50 * m + 200;
  int it = 0;
  for (; it < limit; ++it) {
    for (int q = 0; q < m; ++q) {
      pi[q] = 0.0;
      for (int k = 0; k < m; ++k) pi[q] += cB[k] * Binv[k][q];
    }
    // Entering column: the largest reduced gain (Bland's smallest index once the
    // iterations suggest cycling).
    int enter = -1;
    double bestGain = tol;
    const bool bland = it > 20 * m;
    double a[kMaxParams + 1], b;
    for (int j = 0; j < columns + m; ++j) {
      if (j < 2 * n && !used[j % n]) continue;
      column(j, a, &b);
      double gain = b;
      for (int q = 0; q < m; ++q) gain -= pi[q] * a[q];
      if (gain > bestGain) {
        bestGain = gain;
        enter = j;
        if (bland) break;
      }
    }
    if (enter < 0) break;
    column(enter, a, &b);
    double dcol[kMaxParams + 1];
    for (int q = 0; q < m; ++q) {
      dcol[q] = 0.0;
      for (int k = 0; k < m; ++k) dcol[q] += Binv[q][k] * a[k];
    }
    int leave = -1;
    double ratio = 0.0;
    for (int q = 0; q < m; ++q)
      if (dcol[q] > 1e-12 && (leave < 0 || xB[q] / dcol[q] < ratio)) {
        leave = q;
        ratio = xB[q] / dcol[q];
      }
    if (leave < 0) return false;
    const double piv = dcol[leave];
    for (int k = 0; k < m; ++k) Binv[leave][k] /= piv;
    xB[leave] /= piv;
    for (int q = 0; q < m; ++q) {
      if (q == leave || dcol[q] == 0.0) continue;
      for (int k = 0; k < m; ++k) Binv[q][k] -= dcol[q] * Binv[leave][k];
      xB[q] -= dcol[q] * xB[leave];
      if (xB[q] < 0.0) xB[q] = 0.0;
    }
    cB[leave] = b;
  }
  if (it >= limit) return false;
  for (int q = 0; q < m; ++q) {
    pi[q] = 0.0;
    for (int k = 0; k < m; ++k) pi[q] += cB[k] * Binv[k][q];
  }
  for (int k = 0; k < P; ++k) delta[k] = pi[k] - D[k];
  *t = pi[P];
  return std::isfinite(*t);
}

}  // namespace

double SolveMinimax(FitModel& m, const FitData& d, const bool* freeMask, double* w) {
  if (m.RowsPerPoint() != 1) {
    const double best = LawsonMinimax(m, d, freeMask, w);
    if (best < 0.0) return -1.0;
    const ResidualStats st = Residuals(m, d);
    return st.largest - st.smallest;
  }
  // Sequential linear programming in a trust region from the least-squares shape.
  const int np = m.ParamCount();
  int active[kMaxParams], P = 0;
  for (int k = 0; k < np; ++k)
    if (freeMask[k]) active[P++] = k;
  std::vector<double> r(d.n), J(static_cast<size_t>(d.n) * (P > 0 ? P : 1));
  std::vector<unsigned char> used(d.n);
  double p[3], rr[2], Jrow[2][kMaxParams];
  auto largest = [&]() {
    double f = 0.0;
    for (int i = 0; i < d.n; ++i) {
      if (!d.Used(i)) continue;
      d.Point(i, p);
      m.Eval(p, d.Offset(i), rr, nullptr);
      f = std::fmax(f, std::fabs(rr[0]));
    }
    return f;
  };
  double F = largest();
  if (!std::isfinite(F)) return -1.0;
  double radius = 1.0;  // trust region in units of a residual-sized change
  bool first = true;
  for (int it = 0; it < 200 && P > 0 && F > 0.0; ++it) {
    double colScale[kMaxParams] = {};
    for (int i = 0; i < d.n; ++i) {
      used[i] = d.Used(i) ? 1 : 0;
      if (!used[i]) continue;
      d.Point(i, p);
      m.Eval(p, d.Offset(i), rr, Jrow);
      r[i] = rr[0];
      for (int k = 0; k < P; ++k) {
        J[static_cast<size_t>(i) * P + k] = Jrow[0][active[k]];
        colScale[k] += Jrow[0][active[k]] * Jrow[0][active[k]];
      }
    }
    if (first) {
      radius = F;
      first = false;
    }
    double D[kMaxParams], delta[kMaxParams], t;
    for (int k = 0; k < P; ++k) D[k] = colScale[k] > 0.0 ? radius / std::sqrt(colScale[k] / d.n) : 0.0;
    if (!MinimaxStep(d.n, P, r.data(), J.data(), used.data(), D, delta, &t)) break;
    const double predicted = F - t;
    if (!(predicted > 1e-15 * F)) break;
    double step[kMaxParams] = {};
    for (int k = 0; k < P; ++k) step[active[k]] = delta[k];
    m.Save();
    m.Step(step);
    const double Fn = largest();
    const double gain = F - Fn;
    if (std::isfinite(Fn) && gain > 0.01 * predicted) {
      F = Fn;
      if (gain > 0.75 * predicted) radius *= 2.0;
    } else {
      m.Restore();
      radius *= 0.25;
    }
    if (radius < 1e-15 * (F + 1e-300)) break;
  }
  const ResidualStats st = Residuals(m, d);
  return st.largest - st.smallest;
}

}  // namespace sfit
