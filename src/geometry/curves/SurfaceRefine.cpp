#include "geometry/curves/SurfaceRefine.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "geometry/curves/DenseKernels.h"
#include "geometry/curves/FitOptions.h"
#include "geometry/curves/LmStep.h"
#include "geometry/curves/TrustRegion.h"
#include "geometry/curves/VectorKernels.h"
#include "geometry/numeric/bspline.h"
#include "geometry/numeric/curve_ops.h"
#include "geometry/numeric/kernels.h"

namespace {

ProjSettings g_ps;
long g_projSum = 0, g_projCount = 0;
double g_wu = 0, g_wv = 0;

// Row pointers into whichever flat net is evaluated.
struct EvalRows {
  const double* net = nullptr;
  int uLast = -1, vLast = -1;
  std::vector<double*> rows[3];
  void bind(const double* flat, int uL, int vL) {
    if (flat == net && uL == uLast && vL == vLast) return;
    net = flat;
    uLast = uL;
    vLast = vL;
    const int U = uL + 1, V = vL + 1;
    for (int c = 0; c < 3; ++c) {
      rows[c].resize(U);
      for (int i = 0; i < U; ++i) rows[c][i] = const_cast<double*>(flat) + static_cast<size_t>(c) * U * V + i * V;
    }
  }
} g_eval;

std::vector<double> g_candidates;   // (u, v) of each point from the last evaluation
int g_rememberedCount = -1;

void evalPoint(double u, double v, double* S) {
  const FitOptions& o = fit_options();
  bspline_surf_eval3(o.uLastIndex, o.vLastIndex, g_eval.rows[0].data(), g_eval.rows[1].data(), g_eval.rows[2].data(),
                     o.uKnots, o.vKnots, &u, &v, &S[0], &S[1], &S[2], 0);
}

void evalDerivs(double u, double v, double* Su, double* Sv) {
  const FitOptions& o = fit_options();
  double d[3][2];
  double* rows[3] = {d[0], d[1], d[2]};
  bspline_surf_deriv3(o.uLastIndex, o.vLastIndex, g_eval.rows[0].data(), g_eval.rows[1].data(),
                      g_eval.rows[2].data(), o.uKnots, o.vKnots, u, v, rows, 0);
  for (int c = 0; c < 3; ++c) {
    Su[c] = d[c][0];
    Sv[c] = d[c][1];
  }
}

double clampTo(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }

double stationarity(double u, double v, const double* g) {
  const double du = clampTo(u + 2 * g[0], g_ps.uMin, g_ps.uMax) - u;
  const double dv = clampTo(v + 2 * g[1], g_ps.vMin, g_ps.vMax) - v;
  return std::hypot(du, dv);
}

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool inRect(double u, double v) { return u >= g_ps.uMin && u <= g_ps.uMax && v >= g_ps.vMin && v <= g_ps.vMax; }

// One trust-region step in the parameter rectangle. 0 with a trial and the model's
// distance, 1 when no step fits.
int surfstep(const double* P, const double* S, const double* Su, const double* Sv, double r, double u, double v,
             double* tu, double* tv, double* model) {
  double A0[2] = {Su[0], Sv[0]}, A1[2] = {Su[1], Sv[1]}, A2[2] = {Su[2], Sv[2]};
  double* A[3] = {A0, A1, A2};
  double b[3] = {P[0] - S[0], P[1] - S[1], P[2] - S[2]};
  double rss = 0;
  lsqr_pivot(3, 2, A, b, g_ps.rankTolerance, &rss);
  const double du = b[0], dv = b[1];
  auto disp = [&](double a, double c, double* out) {
    for (int k = 0; k < 3; ++k) out[k] = Su[k] * a + Sv[k] * c;
  };
  auto distanceTo = [&](double a, double c) {
    double m[3];
    disp(a, c, m);
    double s = 0;
    for (int k = 0; k < 3; ++k) s += (P[k] - S[k] - m[k]) * (P[k] - S[k] - m[k]);
    return std::sqrt(s);
  };
  auto residual = [&](double a, double c) {
    double m[3];
    disp(du - a, dv - c, m);
    return dot3(m, m);
  };
  double full[3];
  disp(du, dv, full);
  const double w = std::sqrt(dot3(full, full));
  const double t = w == 0 ? 0 : std::fmin(1, r / w);
  if (inRect(u + t * du, v + t * dv)) {
    *tu = u + t * du;
    *tv = v + t * dv;
    *model = distanceTo(t * du, t * dv);
    return 0;
  }
  const double SuSv = dot3(Su, Sv), SuSu = dot3(Su, Su), SvSv = dot3(Sv, Sv);
  bool haveU = false, haveV = false;
  double uBound = 0, vBound = 0, cu[2] = {0, 0}, cv[2] = {0, 0};
  if (u + du < g_ps.uMin || u + du > g_ps.uMax) {
    haveU = true;
    uBound = u + du < g_ps.uMin ? g_ps.uMin : g_ps.uMax;
    cu[0] = uBound - u;
    cu[1] = clampTo(v + dv + (SuSv != 0 && SvSv != 0 ? SuSv * (u + du - uBound) / SvSv : 0), g_ps.vMin, g_ps.vMax) - v;
  }
  if (v + dv < g_ps.vMin || v + dv > g_ps.vMax) {
    haveV = true;
    vBound = v + dv < g_ps.vMin ? g_ps.vMin : g_ps.vMax;
    cv[1] = vBound - v;
    cv[0] = clampTo(u + du + (SuSv != 0 && SuSu != 0 ? SuSv * (v + dv - vBound) / SuSu : 0), g_ps.uMin, g_ps.uMax) - u;
  }
  double chosen[2];
  if (haveU && (!haveV || residual(cu[0], cu[1]) <= residual(cv[0], cv[1]))) {
    chosen[0] = cu[0];
    chosen[1] = cu[1];
  } else {
    chosen[0] = cv[0];
    chosen[1] = cv[1];
  }
  double cd[3];
  disp(chosen[0], chosen[1], cd);
  if (std::sqrt(dot3(cd, cd)) > r) {
    // Cut along the bound lines to the radius.
    bool gotU = false, gotV = false;
    double bestU[2] = {0, 0}, bestV[2] = {0, 0};
    if (haveU) {
      const double fixed = uBound - u;
      double r1 = 0, r2 = 0;
      const int n = quadratic_roots(SvSv, 2 * SuSv * fixed, SuSu * fixed * fixed - r * r, &r1, &r2);
      const double roots[2] = {r1, r2};
      for (int k = 0; k < n; ++k) {
        const double x = roots[k];
        if (v + x < g_ps.vMin || v + x > g_ps.vMax) continue;
        if (!gotU || residual(fixed, x) < residual(bestU[0], bestU[1])) {
          bestU[0] = fixed;
          bestU[1] = x;
          gotU = true;
        }
      }
    }
    if (haveV) {
      const double fixed = vBound - v;
      double r1 = 0, r2 = 0;
      const int n = quadratic_roots(SuSu, 2 * SuSv * fixed, SvSv * fixed * fixed - r * r, &r1, &r2);
      const double roots[2] = {r1, r2};
      for (int k = 0; k < n; ++k) {
        const double x = roots[k];
        if (u + x < g_ps.uMin || u + x > g_ps.uMax) continue;
        if (!gotV || residual(x, fixed) < residual(bestV[0], bestV[1])) {
          bestV[0] = x;
          bestV[1] = fixed;
          gotV = true;
        }
      }
    }
    if (!gotU && !gotV) {
      *tu = u;
      *tv = v;
      return 1;
    }
    if (gotU && (!gotV || residual(bestU[0], bestU[1]) <= residual(bestV[0], bestV[1]))) {
      chosen[0] = bestU[0];
      chosen[1] = bestU[1];
    } else {
      chosen[0] = bestV[0];
      chosen[1] = bestV[1];
    }
  }
  *tu = u + chosen[0];
  *tv = v + chosen[1];
  *model = distanceTo(chosen[0], chosen[1]);
  return 0;
}

void recordSteps(int steps) {
  if (steps < g_ps.minIter) g_ps.minIter = steps;
  if (steps > g_ps.maxIterSeen) g_ps.maxIterSeen = steps;
  g_projSum += steps;
  ++g_projCount;
  g_ps.meanIter = static_cast<int>(g_projSum / g_projCount);
}

void zeroRows(int rows, int cols, double** J) {
  for (int i = 0; i < rows; ++i) std::memset(J[i], 0, cols * sizeof(double));
}

void surfjac(int pointCount, double** points, double** footPoints, const double* dists, double** J) {
  const FitOptions& o = fit_options();
  const int U = o.uLastIndex + 1, V = o.vLastIndex + 1;
  zeroRows(pointCount, 3 * U * V, J);
  for (int i = 0; i < pointCount; ++i) {
    const double d = dists[i];
    if (d <= 2e-15) continue;
    const double u = clampTo(o.surfaceParams[i][0], g_ps.uMin, g_ps.uMax);
    const double v = clampTo(o.surfaceParams[i][1], g_ps.vMin, g_ps.vMax);
    const int su = u <= g_ps.uMin ? 3 : (u >= g_ps.uMax ? o.uLastIndex : find_span(o.uKnots, u, 3, U));
    const int sv = v <= g_ps.vMin ? 3 : (v >= g_ps.vMax ? o.vLastIndex : find_span(o.vKnots, v, 3, V));
    double Nu[4], Nv[4];
    bspline_basis(o.uKnots, su, u, Nu);
    bspline_basis(o.vKnots, sv, v, Nv);
    for (int c = 0; c < 3; ++c) {
      const double g = (footPoints[i][c] - points[i][c]) / d;
      for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
          J[i][static_cast<size_t>(c) * U * V + (su - 3 + a) * V + (sv - 3 + b)] = g * Nu[a] * Nv[b];
    }
  }
}

}  // namespace

ProjSettings& surfproj_settings() { return g_ps; }

void surfproj_preset(int closed) {
  const ProjSettings keep = g_ps;
  g_ps = ProjSettings();
  g_ps.uMin = keep.uMin;
  g_ps.uMax = keep.uMax;
  g_ps.vMin = keep.vMin;
  g_ps.vMax = keep.vMax;
  g_ps.radius0 = keep.radius0;
  g_ps.closed = closed;
  g_projSum = 0;
  g_projCount = 0;
}

void surfproj_set_tol(double tolerance) { g_ps.tolerance = tolerance; }
void surfproj_set_closed(int closed) { g_ps.closed = closed; }

void surfproj_stats(int* fewest, int* most, int* mean) {
  *fewest = g_ps.minIter;
  *most = g_ps.maxIterSeen;
  *mean = g_ps.meanIter;
}

double surfproj(const double*, int, const double* P, double* foot, const double* start, double* paramsOut) {
  double u = start[0], v = start[1];
  double S[3];
  evalPoint(u, v, S);
  double d = vdist(3, P, S);
  paramsOut[0] = u;
  paramsOut[1] = v;
  for (int c = 0; c < 3; ++c) foot[c] = S[c];
  if (d < 2e-15) {
    recordSteps(0);
    return d;
  }
  double Su[3], Sv[3], diff[3], g[2];
  auto gradient = [&]() {
    evalDerivs(u, v, Su, Sv);
    for (int c = 0; c < 3; ++c) diff[c] = P[c] - S[c];
    g[0] = dot3(Su, diff);
    g[1] = dot3(Sv, diff);
    return stationarity(u, v, g);
  };
  if (gradient() < g_ps.tolerance) {
    recordSteps(0);
    return d;
  }
  double r = g_ps.radius0;
  int steps = 0;
  for (int k = 1; k <= g_ps.maxIter; ++k) {
    steps = k;
    double tu = u, tv = v, m = d;
    surfstep(P, S, Su, Sv, r, u, v, &tu, &tv, &m);
    double St[3];
    evalPoint(tu, tv, St);
    const double dt = vdist(3, P, St);
    const bool take = std::fabs(m - d) <= 0.01 * g_ps.tolerance * d;
    const double rho = (m * m - d * d) != 0 ? (dt * dt - d * d) / (m * m - d * d) : 0;
    if (take || rho >= g_ps.acceptRatio) {
      u = tu;
      v = tv;
      for (int c = 0; c < 3; ++c) S[c] = St[c];
      paramsOut[0] = u;
      paramsOut[1] = v;
      for (int c = 0; c < 3; ++c) foot[c] = S[c];
      const double previous = d;
      d = dt;
      if (take) break;
      if (gradient() < g_ps.tolerance || std::fabs(dt - previous) <= g_ps.tolerance * previous ||
          dt < 0.01 * g_ps.tolerance)
        break;
      if (rho > g_ps.expandRatio) r *= g_ps.expand;
    } else {
      r *= g_ps.shrink;
    }
  }
  recordSteps(steps);
  // The distance of the foot point handed out, so that residual and foot agree.
  return d;
}

double surfobj(int pointCount, int, int, int, double** points, double** footPoints, int, double* net,
               double* variables, double* residuals, double** J, SparseMatrix*, int action, int) {
  FitOptions& o = fit_options();
  const int U = o.uLastIndex + 1, V = o.vLastIndex + 1;
  if (pointCount != g_rememberedCount) {
    g_candidates.assign(2 * static_cast<size_t>(pointCount), 0.0);
    g_rememberedCount = pointCount;
  }
  if (action / 1000 % 10) {
    g_ps.radius0 = std::fmax(0.1 * (pointCount > 1 ? o.surfaceParams[1][0] : 0), 0.05);
    g_ps.uMin = o.uKnots[3];
    g_ps.uMax = o.uKnots[o.uLastIndex + 1];
    g_ps.vMin = o.vKnots[3];
    g_ps.vMax = o.vKnots[o.vLastIndex + 1];
  }
  double sum = 0;
  if (action / 100 % 10) {
    if (net != variables) std::memcpy(net, variables, sizeof(double) * 3 * U * V);
    g_eval.bind(net, o.uLastIndex, o.vLastIndex);
    for (int i = 0; i < pointCount; ++i) {
      residuals[i] = surfproj(net, 3, points[i], footPoints[i], o.surfaceParams[i], &g_candidates[2 * i]);
      sum += residuals[i] * residuals[i];
    }
  }
  if (action / 10 % 10)
    for (int i = 0; i < pointCount; ++i) {
      o.surfaceParams[i][0] = g_candidates[2 * i];
      o.surfaceParams[i][1] = g_candidates[2 * i + 1];
    }
  if (action % 10) surfjac(pointCount, points, footPoints, residuals, J);
  return sum;
}

double surfreg(int firstRow, int, double** J, const double* net, double* r, double dataSum, int first, int) {
  const FitOptions& o = fit_options();
  const int uL = o.uLastIndex, vL = o.vLastIndex, U = uL + 1, V = vL + 1;
  const int perV = U * vL, perU = uL * V;
  double Ev = 0, Eu = 0;
  auto at = [&](int c, int i, int j) { return static_cast<size_t>(c) * U * V + i * V + j; };
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i <= uL; ++i)
      for (int j = 0; j < vL; ++j) {
        double d = net[at(c, i, j + 1)] - net[at(c, i, j)];
        if (j == 0 || j == vL - 1) d *= 2;
        r[firstRow + c * perV + i * vL + j] = d;
        Ev += d * d;
      }
    for (int i = 0; i < uL; ++i)
      for (int j = 0; j <= vL; ++j) {
        double d = net[at(c, i + 1, j)] - net[at(c, i, j)];
        if (j == 0 || j == vL) d *= 2;
        r[firstRow + 3 * perV + c * perU + i * V + j] = d;
        Eu += d * d;
      }
  }
  const bool newV = Ev > 0 && (first || g_wv * g_wv * Ev > 1.67 * dataSum);
  const bool newU = Eu > 0 && (first || g_wu * g_wu * Eu > 0.33 * dataSum);
  if (newV) g_wv = std::sqrt(1.67 * dataSum / Ev);
  if (newU) g_wu = std::sqrt(0.33 * dataSum / Eu);
  if (J) {
    for (int c = 0; c < 3; ++c) {
      if (newV)
        for (int i = 0; i <= uL; ++i)
          for (int j = 0; j < vL; ++j) {
            const double f = (j == 0 || j == vL - 1) ? 2 : 1;
            double* row = J[firstRow + c * perV + i * vL + j];
            row[at(c, i, j)] = -g_wv * f;
            row[at(c, i, j + 1)] = g_wv * f;
          }
      if (newU)
        for (int i = 0; i < uL; ++i)
          for (int j = 0; j <= vL; ++j) {
            const double f = (j == 0 || j == vL) ? 2 : 1;
            double* row = J[firstRow + 3 * perV + c * perU + i * V + j];
            row[at(c, i, j)] = -g_wu * f;
            row[at(c, i + 1, j)] = g_wu * f;
          }
    }
  }
  for (int k = 0; k < 3 * perV; ++k) r[firstRow + k] *= g_wv;
  for (int k = 0; k < 3 * perU; ++k) r[firstRow + 3 * perV + k] *= g_wu;
  return g_wu * g_wu * Eu + g_wv * g_wv * Ev;
}

double surf_grad(int varCount, int, const double* g, const double*) { return vnorm(varCount, g); }

void surf_trace(int, int, int, double*, const double*, double**, SparseMatrix*, const double*, const double*,
                const double*, double, double, double*, double*, int) {
  std::printf("%s", "");
}

void trmin_preset_surface() {
  TrSettings& s = trmin_settings();
  s = {200, 5e-5, 1e-4, 1e-6, 0.001, 0.5};
  trmin_callbacks() = {surfobj, surfreg, surf_trace, surf_grad};
}

void surfrefine_release() {
  std::vector<double>().swap(g_candidates);
  g_rememberedCount = -1;
}

void surfrefine_release_eval() {
  for (auto& r : g_eval.rows) std::vector<double*>().swap(r);
  g_eval.net = nullptr;
  g_eval.uLast = g_eval.vLast = -1;
}

int surfrefine(int pointCount, int dim, double** points, double** footPoints, int uLast, int vLast, double* uKnots,
               double* vKnots, double** surfaceParams, double* net, double* trialNet, double* variables, double** X,
               double** Y, double** Z, double* outSse, double* outLambda, double* outGrad, int closed, int sparse) {
  FitOptions& o = fit_options();
  o.uLastIndex = uLast;
  o.vLastIndex = vLast;
  o.uKnots = uKnots;
  o.vKnots = vKnots;
  o.surfaceParams = surfaceParams;
  trmin_preset_surface();
  lmstep_preset_loose();
  surfproj_preset(closed);
  trmin_set_start(36, 0.001);
  trmin_set_tolerances(0.0002, 0.00005);
  const int U = uLast + 1, V = vLast + 1;
  const int regCount = o.regulariseSurface ? 3 * (V * uLast + U * vLast) : 0;
  const int varCount = 3 * U * V;
  // Each evaluation copies the variables into the evaluated net; that net is the
  // trial net, which the minimiser rewrites before every use, so the accepted
  // variables are never overwritten by a rejected trial.
  const int result = trmin(pointCount, varCount, regCount, dim, points, footPoints, varCount, trialNet, variables,
                           trialNet, outSse, outLambda, outGrad, sparse);
  if (net != variables) std::memcpy(net, variables, sizeof(double) * varCount);
  if (pointCount > 0) {
    double u0 = surfaceParams[0][0], u1 = u0, v0 = surfaceParams[0][1], v1 = v0;
    for (int i = 1; i < pointCount; ++i) {
      u0 = std::fmin(u0, surfaceParams[i][0]);
      u1 = std::fmax(u1, surfaceParams[i][0]);
      v0 = std::fmin(v0, surfaceParams[i][1]);
      v1 = std::fmax(v1, surfaceParams[i][1]);
    }
    trim_surface_suppress_u(closed);
    trim_surface(uLast, vLast, uKnots, vKnots, u0, v0, u1, v1, X, Y, Z);
  }
  surfrefine_release();
  return result;
}
