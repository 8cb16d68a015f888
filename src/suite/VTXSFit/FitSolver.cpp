#include "suite/VTXSFit/FitSolver.h"

#include <cmath>

namespace sfit {
namespace {

// Normal equations J^T W J and J^T W r at the model's state; returns the sum of squares.
double Accumulate(const FitModel& m, const FitData& d, const double* w, double A[kMaxParams][kMaxParams],
                  double* g) {
  const int np = m.ParamCount(), rows = m.RowsPerPoint();
  for (int i = 0; i < np; ++i) {
    g[i] = 0.0;
    for (int j = 0; j < np; ++j) A[i][j] = 0.0;
  }
  double sse = 0.0;
  double p[3], r[2], J[2][kMaxParams];
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    const double wi = w ? w[i] : 1.0;
    d.Point(i, p);
    m.Eval(p, d.Offset(i), r, J);
    for (int k = 0; k < rows; ++k) {
      sse += wi * r[k] * r[k];
      for (int a = 0; a < np; ++a) {
        const double ja = wi * J[k][a];
        if (ja == 0.0) continue;
        g[a] += ja * r[k];
        for (int b = a; b < np; ++b) A[a][b] += ja * J[k][b];
      }
    }
  }
  for (int a = 0; a < np; ++a)
    for (int b = 0; b < a; ++b) A[a][b] = A[b][a];
  return sse;
}

}  // namespace

double SumSquares(const FitModel& m, const FitData& d, const double* w) {
  double sse = 0.0, p[3], r[2];
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    m.Eval(p, d.Offset(i), r, nullptr);
    for (int k = 0; k < m.RowsPerPoint(); ++k) sse += (w ? w[i] : 1.0) * r[k] * r[k];
  }
  return sse;
}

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
      if (lambda > 1e20 || (accepted && ++rejected >= 4)) break;
    }
  }
  return std::isfinite(sse) ? sse : -1.0;
}

ResidualStats Residuals(const FitModel& m, const FitData& d) {
  ResidualStats st;
  double p[3], r[2], worst = -1.0;
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    m.Eval(p, d.Offset(i), r, nullptr);
    // A line in space has two residual rows: its signed offset row carries the side.
    double v = r[0];
    if (m.RowsPerPoint() == 2) v = std::copysign(std::hypot(r[0], r[1]), r[0]);
    if (st.count == 0 || v > st.largest) st.largest = v;
    if (st.count == 0 || v < st.smallest) st.smallest = v;
    st.sumSquares += v * v;
    if (std::fabs(v) > worst) {
      worst = std::fabs(v);
      st.worst = i;
    }
    ++st.count;
  }
  return st;
}

double SolveMinimax(FitModel& m, const FitData& d, const bool* freeMask, double* w) {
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
  // Lawson: each pass multiplies the weights by |residual|, which drives the
  // weighted least-squares solution to the Chebyshev (minimax) solution.
  for (int pass = 0; pass < 400; ++pass) {
    if (SolveLeastSquares(m, d, freeMask, w, 8) < 0.0) break;
    double sum = 0.0, largest = 0.0;
    for (int i = 0; i < d.n; ++i) {
      if (!d.Used(i)) continue;
      d.Point(i, p);
      m.Eval(p, d.Offset(i), r, nullptr);
      double a = std::fabs(r[0]);
      if (m.RowsPerPoint() == 2) a = std::hypot(r[0], r[1]);
      largest = std::fmax(largest, a);
      w[i] *= a;
      sum += w[i];
    }
    if (best < 0.0 || largest < best) {
      best = largest;
      for (int k = 0; k < FitModel::kState; ++k) bestState[k] = m.s[k];
    }
    if (!(sum > 0.0) || !std::isfinite(sum)) break;
    double floor = 0.0;
    for (int i = 0; i < d.n; ++i) {
      w[i] /= sum;
      floor = std::fmax(floor, w[i]);
    }
    // Weights that underflow would drop a point for good; keep them just alive.
    floor *= 1e-12;
    for (int i = 0; i < d.n; ++i)
      if (d.Used(i) && w[i] < floor) w[i] = floor;
    // Stop once the largest residual has not improved for a while.
    if (largest < best * (1.0 - 1e-10)) stale = 0;
    if (++stale > 40) break;
  }
  if (best < 0.0) return -1.0;
  for (int k = 0; k < FitModel::kState; ++k) m.s[k] = bestState[k];
  // Centre the zone on the shape.
  if (m.RowsPerPoint() == 1) {
    const ResidualStats st = Residuals(m, d);
    m.Shift(0.5 * (st.largest + st.smallest));
  }
  const ResidualStats st = Residuals(m, d);
  return st.largest - st.smallest;
}

}  // namespace sfit
