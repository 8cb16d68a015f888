#include "geometry/curves/CurveDistance.h"

#include <cmath>
#include <cstdio>

#include "geometry/curves/SplineCurve.h"
#include "geometry/numeric/bspline.h"

namespace {

CurvdstSettings g_s;

struct Stats {
  int smallest = 1 << 30, largest = 0, calls = 0;
  long sum = 0;
  void add(int k) {
    if (k < smallest) smallest = k;
    if (k > largest) largest = k;
    ++calls;
    sum += k;
  }
} g_stats, g_recStats;

double g_cachedTol = -1, g_sqrtTol = 0;

// The curve behind curvdst: either a control block or a curve record.
struct CurveView {
  const double* ctrl = nullptr;
  int n = 0;
  const double* knots = nullptr;
  int dim = 2;
  const SplineCurve* rec = nullptr;

  void point(double t, double* out) const {
    if (rec) {
      curve_eval(rec, t, out);
      return;
    }
    const int N = n + 1;
    const int periodic = g_s.closed;
    if (dim == 3)
      bspline_eval3(n, ctrl, ctrl + N, ctrl + 2 * N, knots, &t, &out[0], &out[1], &out[2], periodic);
    else
      bspline_eval2(n, ctrl, ctrl + N, knots, &t, &out[0], &out[1], periodic);
  }
  void tangent(double t, double* out) const {
    if (rec) {
      curve_tangent(rec, t, out);
      return;
    }
    const int N = n + 1;
    if (dim == 3)
      bspline_deriv3(ctrl, ctrl + N, ctrl + 2 * N, n, knots, t, out);
    else
      bspline_deriv2(ctrl, ctrl + N, n, knots, t, out);
  }
};

double distance(int dim, const double* a, const double* b) {
  double s = 0;
  for (int c = 0; c < dim; ++c) s += (a[c] - b[c]) * (a[c] - b[c]);
  return std::sqrt(s);
}

double norm(int dim, const double* a) {
  double s = 0;
  for (int c = 0; c < dim; ++c) s += a[c] * a[c];
  return std::sqrt(s);
}

bool atOpenEnd(double t, double g) {
  return (t == g_s.tStart && g >= -1e-14) || (t == g_s.tEnd && g <= 1e-14);
}

double search(const CurveView& cv, const double* P, double* F, double t0, double* tOut, int closed, Stats& stats) {
  const int dim = cv.dim;
  double t = closed ? curvdst_wrap(t0) : t0;
  *tOut = t;
  cv.point(t, F);
  double d = distance(dim, P, F);
  if (d < 2e-15) {
    stats.add(0);
    return d;
  }
  if (g_s.tol != g_cachedTol) {
    g_cachedTol = g_s.tol;
    g_sqrtTol = std::sqrt(g_s.tol);
  }
  double T[3] = {0, 0, 0};
  cv.tangent(t, T);
  double tau = norm(dim, T);
  if (tau == 0) {
    std::fputs("Warning, zero tangent in curvdst.\n", stderr);
    tau = 1e-10;
  }
  double g = orthogonality(F, dim, P, T);
  if ((!closed && atOpenEnd(t, g)) || std::fabs(g) < 0.1 * g_sqrtTol) {
    stats.add(0);
    return d;
  }
  double h = g_s.step0;
  double dTrial = d;
  int k = 1;
  for (; k <= g_s.maxIter; ++k) {
    double mu = 0;
    for (int c = 0; c < dim; ++c) mu += (P[c] - F[c]) * T[c];
    mu /= tau;
    if (std::fabs(mu) >= h) mu = mu > 0 ? h : -h;
    double dt = mu / tau;
    if (!closed) {
      if (t + dt > g_s.tEnd) dt = g_s.tEnd - t;
      if (t + dt < g_s.tStart) dt = g_s.tStart - t;
    }
    double Flin[3];
    for (int c = 0; c < dim; ++c) Flin[c] = F[c] + dt * T[c];
    const double dLin = distance(dim, P, Flin);
    double tn = t + dt;
    if (closed) tn = curvdst_wrap(tn);
    double Fn[3] = {0, 0, 0};
    cv.point(tn, Fn);
    dTrial = distance(dim, P, Fn);
    if (std::fabs(dLin - d) <= 0.01 * g_s.tol) {
      *tOut = tn;
      for (int c = 0; c < dim; ++c) F[c] = Fn[c];
      stats.add(k);
      return dTrial;
    }
    const double rho = (dTrial * dTrial - d * d) / (dLin * dLin - d * d);
    if (rho >= g_s.acceptRatio) {
      for (int c = 0; c < dim; ++c) F[c] = Fn[c];
      t = tn;
      *tOut = tn;
      cv.tangent(t, T);
      tau = norm(dim, T);
      if (tau == 0) {
        std::fputs("Warning, zero tangent in curvdst.\n", stderr);
        tau = 1;
      }
      g = orthogonality(F, dim, P, T);
      if ((!closed && atOpenEnd(t, g)) || std::fabs(g) < 0.1 * g_sqrtTol ||
          (std::fabs(g) < g_sqrtTol && (std::fabs(dTrial - d) <= g_s.tol * d || dTrial < 0.01 * g_s.tol))) {
        stats.add(k);
        return dTrial;
      }
      d = dTrial;
      if (rho > g_s.expandRatio) h *= g_s.grow;
    } else {
      h *= g_s.shrinkStep;
    }
  }
  stats.add(g_s.maxIter);
  // The limit ended the search: report the distance of the foot point kept, so that
  // the distance always belongs to the returned foot point and parameter.
  return distance(dim, P, F);
}

}  // namespace

CurvdstSettings& curvdst_settings() { return g_s; }

void curvdst_preset(int closed) {
  const CurvdstSettings keep = g_s;
  g_s = CurvdstSettings();
  g_s.tStart = keep.tStart;
  g_s.tEnd = keep.tEnd;
  g_s.period = keep.period;
  g_s.step0 = keep.step0;
  g_s.closed = closed;
  g_stats = Stats();
  g_recStats = Stats();
}

void curvdst_set_closed(int closed) { g_s.closed = closed; }
int curvdst_closed() { return g_s.closed; }
void curvdst_set_tol(double tol) { g_s.tol = tol; }

void curvdst_set_range(double tStart, double tEnd, double step0) {
  g_s.tStart = tStart;
  g_s.tEnd = tEnd;
  g_s.period = tEnd - tStart;
  g_s.step0 = step0;
}

void curvdst_stats(int* smallest, int* largest, int* average) {
  *smallest = g_stats.calls ? g_stats.smallest : 0;
  *largest = g_stats.largest;
  *average = g_stats.calls ? static_cast<int>(g_stats.sum / g_stats.calls) : 0;
}

double curvdst_wrap(double t) {
  if (g_s.period == 0) return t;
  while (t < g_s.tStart) t += g_s.period;
  while (t >= g_s.tEnd) t -= g_s.period;
  return t;
}

double orthogonality(const double* F, int dim, const double* P, const double* T) {
  double dot = 0;
  for (int c = 0; c < dim; ++c) dot += (P[c] - F[c]) * T[c];
  return -dot / (distance(dim, P, F) * norm(dim, T) + 1e-10);
}

double curvdst(const double* ctrl, int lastIndex, const double* knots, int dim, const double* P, double* F,
               double t0, double* tOut, int closed) {
  CurveView cv;
  cv.ctrl = ctrl;
  cv.n = lastIndex;
  cv.knots = knots;
  cv.dim = dim;
  return search(cv, P, F, t0, tOut, closed, g_stats);
}

double curvdst_rec(const SplineCurve* curve, const double* P, double* F, double t0, double* tOut, int closed) {
  CurveView cv;
  cv.rec = curve;
  cv.n = curve->lastIndex;
  cv.knots = curve->knots;
  cv.dim = curve->dim;
  return search(cv, P, F, t0, tOut, closed, g_recStats);
}
