#include "geometry/curves/CurveObjective.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/curves/CurveDistance.h"
#include "geometry/curves/CurveStage.h"
#include "geometry/curves/FitOptions.h"
#include "geometry/curves/SparseMatrix.h"
#include "geometry/numeric/bspline.h"

namespace {

std::vector<double> g_work;   // trial foot-point parameters
double g_lastSse = 0;

// A value with its derivatives with respect to the six knots s-2 .. s+3.
struct Dual {
  double v = 0;
  double d[6] = {0, 0, 0, 0, 0, 0};
};

Dual add(const Dual& a, const Dual& b) {
  Dual r;
  r.v = a.v + b.v;
  for (int i = 0; i < 6; ++i) r.d[i] = a.d[i] + b.d[i];
  return r;
}

Dual mul(const Dual& a, const Dual& b) {
  Dual r;
  r.v = a.v * b.v;
  for (int i = 0; i < 6; ++i) r.d[i] = a.d[i] * b.v + a.v * b.d[i];
  return r;
}

Dual div(const Dual& a, const Dual& b) {
  Dual r;
  if (b.v == 0) return r;
  r.v = a.v / b.v;
  for (int i = 0; i < 6; ++i) r.d[i] = (a.d[i] * b.v - a.v * b.d[i]) / (b.v * b.v);
  return r;
}

// The span of a parameter and the parameter to evaluate at (clamped on open curves).
int spanOf(double* t, int lastIndex, const double* knots, int closed) {
  const CurvdstSettings& s = curvdst_settings();
  const int N = lastIndex + 1;
  if (!closed) {
    if (*t >= s.tEnd) {
      *t = s.tEnd;
      return N - 1;
    }
    if (*t <= s.tStart) {
      *t = s.tStart;
      return 3;
    }
  }
  return find_span(knots, *t, 3, N);
}

void buildClosedControl(int dim, int N, const double* x, double* full) {
  const int K = N - 3;
  for (int c = 0; c < dim; ++c) {
    for (int i = 0; i < K; ++i) full[c * N + i] = x[c * K + i];
    for (int i = 0; i < 3; ++i) full[c * N + K + i] = x[c * K + i];
  }
}

void extendPeriodic(double* k, int N) {
  const double p = k[N] - k[3];
  for (int i = 0; i < 3; ++i) {
    k[2 - i] = k[N - 1 - i] - p;
    k[N + 1 + i] = k[4 + i] + p;
  }
}

void initialise(int dataCount, const double* knots, int N) {
  if (static_cast<int>(g_work.size()) != dataCount) g_work.assign(dataCount, 0.0);
  const double* params = fit_options().pointParams;
  const double step0 = std::fmax(0.1 * (dataCount > 1 ? params[1] : 0), 0.05);
  curvdst_set_range(knots[3], knots[N], step0);
}

double evaluate(int dataCount, int dim, double** points, double** footPoints, const double* ctrl, int N,
                const double* knots, double* r, int closed) {
  const double* params = fit_options().pointParams;
  double sum = 0;
  for (int i = 0; i < dataCount; ++i) {
    r[i] = curvdst(ctrl, N - 1, knots, dim, points[i], footPoints[i], params[i], &g_work[i], closed);
    sum += r[i] * r[i];
  }
  g_lastSse = sum;
  return sum;
}

void acceptParams(int dataCount) {
  double* params = fit_options().pointParams;
  for (int i = 0; i < dataCount; ++i) params[i] = g_work[i];
}

void zeroRows(int rows, int cols, double** J) {
  for (int i = 0; i < rows; ++i) std::memset(J[i], 0, cols * sizeof(double));
}

}  // namespace

double curvobj_last_sse() { return g_lastSse; }

void curvobj_release() { std::vector<double>().swap(g_work); }

double curvobj(int dataCount, int varCount, int regCount, int dim, double** points, double** footPoints,
               int ctrlVarCount, double* aux, double* x, double* r, double** J, SparseMatrix* Js, int mode,
               int sparse) {
  const FitOptions& o = fit_options();
  if (o.optimiseKnots)
    return curvobj_knots(dataCount, varCount, regCount, dim, points, footPoints, ctrlVarCount, aux, x, r, J, Js,
                         mode, sparse);
  const int closed = curvdst_closed();
  const int N = o.lastIndex + 1;
  const double* knots = o.knotVector;
  double* ctrl = closed ? aux + ctrlVarCount : x;
  if (mode / 1000 % 10) initialise(dataCount, knots, N);
  double sum = 0;
  if (mode / 100 % 10) {
    if (closed) buildClosedControl(dim, N, x, ctrl);
    sum = evaluate(dataCount, dim, points, footPoints, ctrl, N, knots, r, closed);
  }
  if (mode / 10 % 10) acceptParams(dataCount);
  if (sparse && o.regularise) curvregres(dataCount, dim, x, r, mode / 1000 % 10, closed);
  if (mode % 10) {
    if (closed) std::memcpy(aux, ctrl, sizeof(double) * dim * N);
    const int K = closed ? N - 3 : N;
    if (sparse) {
      curvjacrows(dataCount, dim, points, footPoints, o.pointParams, o.lastIndex, knots, r, Js, closed, 0);
    } else {
      zeroRows(dataCount, varCount, J);
      curvjac(dataCount, dim, K, points, footPoints, o.lastIndex, knots, r, J, closed);
    }
  }
  return sum;
}

double curvobj_knots(int dataCount, int varCount, int regCount, int dim, double** points, double** footPoints,
                     int ctrlVarCount, double* aux, double* x, double* r, double** J, SparseMatrix* Js, int mode,
                     int sparse) {
  const FitOptions& o = fit_options();
  const int closed = curvdst_closed();
  const int N = o.lastIndex + 1;
  const int K = closed ? N - 3 : N;
  double* knots = o.knotVector;
  double* working = knots + N + 4;
  const double* knotVars = x + dim * K;
  double* ctrl = closed ? aux + ctrlVarCount : x;
  if (mode / 1000 % 10) initialise(dataCount, knots, N);
  double sum = 0;
  if (mode / 100 % 10) {
    for (int i = 0; i < N - 4; ++i) working[4 + i] = knotVars[i];
    if (closed) {
      buildClosedControl(dim, N, x, ctrl);
      extendPeriodic(working, N);
    }
    sum = evaluate(dataCount, dim, points, footPoints, ctrl, N, working, r, closed);
  }
  if (mode / 10 % 10) acceptParams(dataCount);
  if (sparse && o.regularise) curvregres(dataCount, dim, x, r, mode / 1000 % 10, closed);
  if (mode % 10) {
    for (int i = 4; i < N; ++i) knots[i] = working[i];
    if (closed) {
      std::memcpy(aux, ctrl, sizeof(double) * dim * N);
      extendPeriodic(knots, N);
    }
    const double* cp = closed ? aux : x;
    if (sparse) {
      curvjacrows(dataCount, dim, points, footPoints, o.pointParams, o.lastIndex, knots, r, Js, closed, 1, cp);
    } else {
      zeroRows(dataCount, varCount, J);
      curvjac(dataCount, dim, K, points, footPoints, o.lastIndex, knots, r, J, closed);
      curvjac_knots(dataCount, dim, K, points, footPoints, o.lastIndex, knots, r, J, closed, cp, cp + N,
                    dim == 3 ? cp + 2 * N : nullptr);
    }
  }
  return sum;
}

void curvjac(int dataCount, int dim, int K, double** points, double** footPoints, int lastIndex,
             const double* knots, const double* dists, double** J, int closed) {
  const double* params = fit_options().pointParams;
  for (int i = 0; i < dataCount; ++i) {
    const double d = dists[i];
    if (d <= 2e-15) continue;
    double t = params[i];
    const int s = spanOf(&t, lastIndex, knots, closed);
    double Nb[4];
    bspline_basis(knots, s, t, Nb);
    for (int c = 0; c < dim; ++c) {
      const double u = (footPoints[i][c] - points[i][c]) / d;
      const int own = closed ? std::min(4, K - s + 3) : 4;
      for (int k = 0; k < 4; ++k) {
        const int col = k < own ? s - 3 + k : k - own;
        J[i][c * K + col] += u * Nb[k];
      }
    }
  }
}

void bspl_knot_derivs(const double* knots, int lastIndex, double t, int s, double M[6][4]) {
  Dual left[4], right[4], N[4];
  for (int j = 1; j <= 3; ++j) {
    left[j].v = t - knots[s + 1 - j];
    left[j].d[3 - j] = -1;
    right[j].v = knots[s + j] - t;
    right[j].d[j + 2] = 1;
  }
  N[0].v = 1;
  for (int j = 1; j <= 3; ++j) {
    Dual saved;
    for (int r = 0; r < j; ++r) {
      const Dual q = div(N[r], add(right[r + 1], left[j - r]));
      N[r] = add(saved, mul(right[r + 1], q));
      saved = mul(left[j - r], q);
    }
    N[j] = saved;
  }
  for (int r = 0; r < 6; ++r) {
    const int index = s - 2 + r;
    const bool interior = index >= 4 && index <= lastIndex;
    for (int k = 0; k < 4; ++k) M[r][k] = interior ? N[k].d[r] : 0;
  }
}

namespace {

void pointKnotDerivs(const double* knots, int lastIndex, double t, int s, const double* const* coords, int dim,
                     double out[6][3]) {
  double M[6][4];
  bspl_knot_derivs(knots, lastIndex, t, s, M);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 3; ++c) out[r][c] = 0;
    const int index = s - 2 + r;
    if (index < 4 || index > lastIndex) continue;
    const int k0 = std::max(0, r - 3), k1 = std::min(3, r + 1);
    for (int c = 0; c < dim; ++c)
      for (int k = k0; k <= k1; ++k) out[r][c] += M[r][k] * coords[c][s - 3 + k];
  }
}

}  // namespace

void bspl_point_knot_derivs(const double* knots, int lastIndex, double t, int s, const double* cx,
                            const double* cy, const double* cz, double out[6][3]) {
  const double* coords[3] = {cx, cy, cz};
  pointKnotDerivs(knots, lastIndex, t, s, coords, 3, out);
}

void bspl_point_knot_derivs2(const double* knots, int lastIndex, double t, int s, const double* cx,
                             const double* cy, double out[6][3]) {
  const double* coords[3] = {cx, cy, nullptr};
  pointKnotDerivs(knots, lastIndex, t, s, coords, 2, out);
}

void curvjac_knots(int dataCount, int dim, int K, double** points, double** footPoints, int lastIndex,
                   const double* knots, const double* dists, double** J, int closed, const double* cx,
                   const double* cy, const double* cz) {
  const double* params = fit_options().pointParams;
  const int N = lastIndex + 1;
  const int base = K * dim;
  for (int i = 0; i < dataCount; ++i)
    for (int k = 0; k < N - 4; ++k) J[i][base + k] = 0;
  for (int i = 0; i < dataCount; ++i) {
    const double d = dists[i];
    if (d <= 2e-15) continue;
    double t = params[i];
    const int s = spanOf(&t, lastIndex, knots, closed);
    double dC[6][3];
    if (dim == 3)
      bspl_point_knot_derivs(knots, lastIndex, t, s, cx, cy, cz, dC);
    else
      bspl_point_knot_derivs2(knots, lastIndex, t, s, cx, cy, dC);
    for (int r = 0; r < 6; ++r) {
      const int index = s - 2 + r;
      if (index < 4 || index > lastIndex) continue;
      double v = 0;
      for (int c = 0; c < dim; ++c) v += (footPoints[i][c] - points[i][c]) * dC[r][c];
      J[i][base + index - 4] = v / d;
    }
  }
}
