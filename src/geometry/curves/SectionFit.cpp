#include "geometry/curves/SectionFit.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/curves/CurveDistance.h"
#include "geometry/curves/CurveRegularise.h"
#include "geometry/curves/EndTrim.h"
#include "geometry/curves/FitFrame.h"
#include "geometry/curves/FitOptions.h"
#include "geometry/curves/Interpolation.h"
#include "geometry/curves/PointReduction.h"
#include "geometry/curves/SplineCurve.h"
#include "geometry/curves/TrustRegion.h"

namespace {

struct SectionState {
  bool rotationMade = false;
  double rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double* rotRows[3] = {rotation[0], rotation[1], rotation[2]};
  double centroid[3] = {0, 0, 0};
  std::vector<double> cx, cy, cz, params, vars, trial, block;
  double* separateZ = nullptr;   // handed to the caller's z slot
} g_sec;

}  // namespace

int sectfit_release() {
  const int hadZ = g_sec.separateZ ? 1 : 0;
  g_sec.separateZ = nullptr;   // the caller frees the last one
  for (auto* v : {&g_sec.cx, &g_sec.cy, &g_sec.cz, &g_sec.params, &g_sec.vars, &g_sec.trial, &g_sec.block})
    std::vector<double>().swap(*v);
  g_sec.rotationMade = false;
  curvfit_work_free();
  return hadZ;
}

double sectfit(SectFitArgs a) {
  FitOptions& o = fit_options();
  if (!g_sec.rotationMade) {
    g_sec.rotationMade = true;
    curvfit_work_alloc(a.count, 33, 33);
  }
  // The separate z array of the previous call is the caller's only until now.
  std::free(g_sec.separateZ);
  g_sec.separateZ = nullptr;
  const int count = a.count;
  const int dim = a.dim == 3 ? 3 : 2;
  double scale = 1;
  int orient = a.orient;
  double Rp = fitnorm(count, dim, a.points, a.normalOut, g_sec.centroid, g_sec.rotRows, &orient, &scale);
  int fitDim = dim;
  if (dim == 3) {
    double zmax = 0;
    for (int i = 0; i < count; ++i) zmax = std::fmax(zmax, std::fabs(a.points[i][2]));
    if (std::sqrt(Rp / count) < 0.01 && zmax < 0.1)
      fitDim = 2;
    else
      Rp = 0;
  }
  const int saveKnots = o.optimiseKnots;
  int b = 0;
  double result = 0;
  auto finish = [&](double r) {
    fitdenorm(count, dim, a.points, g_sec.centroid, g_sec.rotRows, 1);
    if (a.lastOut) *a.lastOut = b;
    o.optimiseKnots = saveKnots;
    return r;
  };
  g_sec.cx.assign(count + 2, 0.0);
  g_sec.cy.assign(count + 2, 0.0);
  g_sec.cz.assign(count + 2, 0.0);
  double* C[3] = {g_sec.cx.data(), g_sec.cy.data(), g_sec.cz.data()};
  const int off = a.closed ? 0 : 1;
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < fitDim; ++c) C[c][i + off] = a.points[i][c];
  if (a.closed)
    for (int c = 0; c < fitDim; ++c) C[c][count] = C[c][0];
  int m;
  const int total = a.closed ? count + 1 : count;
  double* zIn = fitDim == 3 ? C[2] + off : nullptr;
  if (a.mode) {
    m = reducetol(total, fitDim, C[0] + off, C[1] + off, zIn, a.value, a.keptIndex);
  } else {
    double fraction = a.value, tol = 0;
    m = reducefrac(total, fitDim, &fraction, C[0] + off, C[1] + off, zIn, &tol, a.keptIndex);
    a.value = tol;
  }
  if (!a.closed && m >= 1) {
    for (int c = 0; c < fitDim; ++c) {
      C[c][0] = C[c][1];
      C[c][m + 1] = C[c][m];
    }
  }
  b = m + 1;
  if (m < 0 || (!a.closed && b < 3) || (a.closed && b < 5)) return finish(-2);
  o.knotVector = a.knots;
  o.lastIndex = b;
  if (!a.closed && b == 3) o.optimiseKnots = 0;
  const int N = b + 1;
  const int K = a.closed ? N - 3 : N;
  const int varCount = fitDim * K + (o.optimiseKnots ? b - 3 : 0);
  g_sec.vars.assign(varCount + fitDim * N, 0.0);
  g_sec.trial.assign(varCount + fitDim * N, 0.0);
  double* block;
  if (a.closed) {
    g_sec.block.assign(2 * fitDim * N, 0.0);
    block = g_sec.block.data();
  } else {
    block = g_sec.vars.data();
  }
  double* X = block;
  double* Y = block + N;
  double* Z = fitDim == 3 ? block + 2 * N : nullptr;
  if (dim == 3 && fitDim == 2) {
    g_sec.separateZ = static_cast<double*>(std::calloc(N, sizeof(double)));
    Z = g_sec.separateZ;
  }
  if (a.xOut) *a.xOut = X;
  if (a.yOut) *a.yOut = Y;
  if (a.zOut) *a.zOut = dim == 3 ? Z : nullptr;
  if (a.closed) {
    interp_closed(b, fitDim, C[0], C[1], C[2], a.knots + 3, X, Y, fitDim == 3 ? Z : nullptr, 1);
    curve_periodic_end_knots(a.knots, b);
  } else {
    interp_open(b, fitDim, C[0], C[1], C[2], a.knots, X, Y, fitDim == 3 ? Z : nullptr);
  }
  if (o.optimiseKnots) {
    std::memcpy(a.knots + N + 4, a.knots, (N + 4) * sizeof(double));
    for (int i = 4; i < N; ++i) g_sec.vars[fitDim * K + i - 4] = a.knots[i];
  }
  g_sec.params.assign(count + 1, 0.0);
  o.pointParams = g_sec.params.data();
  double* aux;
  int ctrlVarCount;
  if (a.closed) {
    for (int c = 0; c < fitDim; ++c)
      for (int i = 0; i < K; ++i) g_sec.vars[c * K + i] = block[c * N + i];
    assign_params_closed(b, fitDim, a.knots + 3, a.points, g_sec.params.data(), a.keptIndex, count);
    aux = block;
    ctrlVarCount = fitDim * N;
  } else {
    assign_params(b, fitDim, a.knots, a.points, g_sec.params.data(), a.keptIndex);
    aux = a.knots;
    ctrlVarCount = o.optimiseKnots ? fitDim * N : b;
  }
  if (a.value > 0) {
    const int regCount = o.regularise ? (b - 3 * a.closed) * fitDim : 0;
    curvdst_set_closed(a.closed);
    double sse = 0, lambda = 0, grad = 0;
    const int r = trmin(count, varCount, regCount, fitDim, a.points, a.footPoints, ctrlVarCount, aux,
                        g_sec.vars.data(), g_sec.trial.data(), &sse, &lambda, &grad, 0);
    if (a.resultOut) *a.resultOut = r;
    if (r < 0) return finish(r);
    if (a.closed) {
      // The objective refreshes the first half only with a Jacobian; hand out the
      // final points in any case.
      for (int c = 0; c < fitDim; ++c) {
        for (int i = 0; i < K; ++i) block[c * N + i] = g_sec.vars[c * K + i];
        for (int i = 0; i < 3; ++i) block[c * N + K + i] = g_sec.vars[c * K + i];
      }
    } else if (count >= 2) {
      const double* p = g_sec.params.data();
      if (p[0] < p[1]) trim_start(fitDim, a.knots, p[0], X, Y, Z);
      if (p[count - 2] < p[count - 1]) trim_end(fitDim, b, a.knots, p[count - 1], X, Y, Z);
    }
    result = sse + Rp;
  }
  for (int i = 0; i < N; ++i) {
    if (dim == 3) {
      const double p[3] = {X[i], Y[i], fitDim == 2 ? 0 : Z[i]};
      double q[3];
      for (int r = 0; r < 3; ++r)
        q[r] = g_sec.rotation[0][r] * p[0] + g_sec.rotation[1][r] * p[1] + g_sec.rotation[2][r] * p[2];
      X[i] = q[0] + g_sec.centroid[0];
      Y[i] = q[1] + g_sec.centroid[1];
      Z[i] = q[2] + g_sec.centroid[2];
    } else {
      X[i] += g_sec.centroid[0];
      Y[i] += g_sec.centroid[1];
    }
  }
  return finish(result);
}
