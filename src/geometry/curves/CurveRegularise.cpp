#include "geometry/curves/CurveRegularise.h"

#include <cmath>
#include <vector>

#include "geometry/curves/CurveDistance.h"
#include "geometry/curves/FitOptions.h"
#include "geometry/curves/SparseMatrix.h"
#include "geometry/curves/VectorKernels.h"

namespace {

double g_weight = 0;
std::vector<double> g_model, g_u, g_phaseOne, g_knotStep;

void ensure(std::vector<double>& v, int n) {
  if (static_cast<int>(v.size()) < n) v.assign(n, 0.0);
}

// Sum of squares of r + J u over the data rows.
double modelSse(int dataCount, int varCount, double** J, SparseMatrix* Js, const double* r, const double* u,
                int sparse) {
  ensure(g_model, dataCount);
  double* m = g_model.data();
  if (sparse) {
    for (int i = 0; i < dataCount; ++i) m[i] = r[i];
    sp_mult_add(Js, u, m, dataCount);
  } else {
    for (int i = 0; i < dataCount; ++i) {
      double v = r[i];
      for (int j = 0; j < varCount; ++j) v += J[i][j] * u[j];
      m[i] = v;
    }
  }
  double s = 0;
  for (int i = 0; i < dataCount; ++i) s += m[i] * m[i];
  return s;
}

struct KnotRange {
  int count;   // interior knots
  double lo, hi;
};

KnotRange knotRange() {
  const FitOptions& o = fit_options();
  const int N = o.lastIndex + 1;
  return {N - 4, o.knotVector[3] + 1e-6, o.knotVector[N] - 1e-6};
}

}  // namespace

void monotone_clamp(int n, double* v, double lo, double hi) {
  int a = 0;
  while (a < n && v[a] <= lo) v[a++] = lo;
  int b = n - 1;
  while (b >= a && v[b] >= hi) v[b--] = hi;
  for (int i = a + 1; i <= b;) {
    if (v[i] >= v[i - 1]) {
      ++i;
      continue;
    }
    const int g = i - 1;
    double sum = v[g] + v[i];
    int count = 2;
    int j = i + 1;
    while (j <= b && v[j] < sum / count) {
      sum += v[j];
      ++count;
      ++j;
    }
    for (int k = g; k < j; ++k) v[k] = sum / count;
    i = j;
  }
}

double curvreg(int offset, int dim, double** J, const double* x, double* r, double dataSSE, int first, int) {
  const FitOptions& o = fit_options();
  const int K = o.lastIndex + 1 - 3 * curvdst_closed();
  double S = 0;
  for (int c = 0; c < dim; ++c)
    for (int j = 0; j + 1 < K; ++j) {
      double d = x[c * K + j + 1] - x[c * K + j];
      if (j == 0 || j == K - 2) d *= 2;
      r[offset + c * (K - 1) + j] = d;
      S += d * d;
    }
  // With all differences zero the weight cannot be derived; it is set once there are any.
  if (S > 0 && (first || 1.6 * dataSSE < g_weight * g_weight * S || g_weight == 0)) {
    g_weight = std::sqrt(1.6 * dataSSE / S);
    if (J) {
      for (int c = 0; c < dim; ++c)
        for (int j = 0; j + 1 < K; ++j) {
          const double f = (j == 0 || j == K - 2) ? 2 : 1;
          double* row = J[offset + c * (K - 1) + j];
          row[c * K + j] = -g_weight * f;
          row[c * K + j + 1] = g_weight * f;
        }
    }
  } else if (S == 0 && first) {
    g_weight = 0;
  }
  for (int c = 0; c < dim; ++c)
    for (int j = 0; j + 1 < K; ++j) r[offset + c * (K - 1) + j] *= g_weight;
  return g_weight * g_weight * S;
}

void curvproj(int dataCount, int varCount, int, double* xTrial, const double* x, double** J, SparseMatrix* Js,
              const double* g, const double* s, const double* r, double F, double delta, double* pred,
              double* stepNorm, int sparse) {
  if (!fit_options().optimiseKnots) return;
  const KnotRange kr = knotRange();
  if (kr.count <= 0) return;
  double* knots = xTrial + varCount - kr.count;
  bool feasible = knots[0] >= kr.lo && knots[kr.count - 1] <= kr.hi;
  for (int i = 1; feasible && i < kr.count; ++i)
    if (knots[i] < knots[i - 1]) feasible = false;
  if (feasible) return;
  ensure(g_u, varCount);
  ensure(g_phaseOne, varCount);
  double* u = g_u.data();
  auto project = [&](double scale, const double* dir) {
    for (int j = 0; j < varCount; ++j) xTrial[j] = x[j] - scale * dir[j];
    monotone_clamp(kr.count, knots, kr.lo, kr.hi);
    for (int j = 0; j < varCount; ++j) u[j] = xTrial[j] - x[j];
  };
  double f = 1;
  bool phaseTwo = false;
  for (int it = 0; it < 20; ++it) {
    project(f, g);
    const double t = vdot(varCount, u, g);
    const double norm = vnorm(varCount, u);
    *stepNorm = norm;
    const double C = modelSse(dataCount, varCount, J, Js, r, u, sparse);
    *pred = C - F;
    if (norm <= delta && C - F < 0.4 * t) {
      phaseTwo = true;
      break;
    }
    f /= 2;
  }
  if (!phaseTwo) return;
  for (int j = 0; j < varCount; ++j) g_phaseOne[j] = xTrial[j];
  double alpha = 1;
  for (int it = 0; it < 16; ++it) {
    project(alpha, s);
    const double F2 = modelSse(dataCount, varCount, J, Js, r, u, sparse);
    if (F2 - F <= 0.4 * *pred) {
      *pred = F2 - F;
      *stepNorm = vnorm(varCount, u);
      return;
    }
    alpha /= 2;
  }
  // No backtracked step qualified: keep the phase-one point its prediction belongs to.
  for (int j = 0; j < varCount; ++j) xTrial[j] = g_phaseOne[j];
}

double curvgrad(int varCount, int, const double* g, const double* x) {
  const FitOptions& o = fit_options();
  if (!o.optimiseKnots || o.lastIndex <= 3) return vnorm(varCount, g);
  const KnotRange kr = knotRange();
  const int ctrl = varCount - kr.count;
  ensure(g_knotStep, kr.count);
  double* w = g_knotStep.data();
  for (int k = 0; k < kr.count; ++k) w[k] = x[ctrl + k] - g[ctrl + k];
  monotone_clamp(kr.count, w, kr.lo, kr.hi);
  double sum = 0;
  for (int j = 0; j < ctrl; ++j) sum += g[j] * g[j];
  for (int k = 0; k < kr.count; ++k) {
    const double d = w[k] - x[ctrl + k];
    sum += d * d;
  }
  return std::sqrt(sum);
}

void curvfit_work_alloc(int dataCount, int varCount, int lastIndex) {
  ensure(g_model, dataCount);
  ensure(g_u, varCount);
  ensure(g_phaseOne, varCount);
  ensure(g_knotStep, lastIndex > 3 ? lastIndex : 1);
}

void curvfit_work_free() {
  std::vector<double>().swap(g_model);
  std::vector<double>().swap(g_u);
  std::vector<double>().swap(g_phaseOne);
  std::vector<double>().swap(g_knotStep);
}
