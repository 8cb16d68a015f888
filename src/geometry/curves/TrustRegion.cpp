#include "geometry/curves/TrustRegion.h"

#include <cmath>
#include <vector>

#include "geometry/curves/CurveObjective.h"
#include "geometry/curves/CurveRegularise.h"
#include "geometry/curves/CurveStage.h"
#include "geometry/curves/LmStep.h"
#include "geometry/curves/SparseMatrix.h"
#include "geometry/curves/VectorKernels.h"

namespace {

TrSettings g_settings;
TrCallbacks g_callbacks;
int g_dim = 3;

struct TrStorage {
  int m = -1, n = -1;
  bool sparse = false;
  std::vector<double> r, g, s, D;
  std::vector<double> denseBlock;
  std::vector<double*> denseRows;
  SparseMatrix* Js = nullptr;
  double sqrtM = 1;
} g_st;

void ensureStorage(int m, int n, int sparse) {
  const bool sizeChanged = m != g_st.m || n != g_st.n || (sparse != 0) != g_st.sparse;
  if (!sizeChanged) return;
  if (sparse) {
    sp_free(&g_st.Js);
    g_st.Js = sp_new(m, n, jacnnz(m, g_dim), 0);
    std::vector<double>().swap(g_st.denseBlock);
    std::vector<double*>().swap(g_st.denseRows);
  } else {
    sp_free(&g_st.Js);
    g_st.denseBlock.assign(static_cast<size_t>(m) * n, 0.0);
    g_st.denseRows.resize(m);
    for (int i = 0; i < m; ++i) g_st.denseRows[i] = g_st.denseBlock.data() + static_cast<size_t>(i) * n;
  }
  g_st.r.assign(m, 0.0);
  if (n != g_st.n) {
    g_st.g.assign(n, 0.0);
    g_st.s.assign(n, 0.0);
    g_st.D.assign(n, 1.0);
  }
  g_st.m = m;
  g_st.n = n;
  g_st.sparse = sparse != 0;
  g_st.sqrtM = std::sqrt(static_cast<double>(m));
}

double regularisation(int dataCount, const double* x, double dataSSE, int first, int sparse, int regCount) {
  if (regCount <= 0) return 0;
  if (sparse) return curvregres_value();
  if (!g_callbacks.regulariser) return 0;
  return g_callbacks.regulariser(dataCount, g_dim, g_st.denseRows.data(), x, g_st.r.data(), dataSSE, first, 0);
}

}  // namespace

TrSettings& trmin_settings() { return g_settings; }
TrCallbacks& trmin_callbacks() { return g_callbacks; }

void trmin_preset_curve() {
  g_settings = {200, 1e-5, 1e-4, 1e-10, 0.001, 0.5};
  g_callbacks = {curvobj, curvreg, curvproj, curvgrad};
}

void trmin_preset_plain() { g_settings = {200, 5e-5, 1e-4, 1e-6, 0.001, 0.5}; }
void trmin_preset_fine() { g_settings = {200, 1e-5, 1e-4, 1e-10, 0.001, 0.5}; }

void trmin_set_tolerances(double gtol, double ftol) {
  g_settings.gtol = gtol;
  g_settings.ftol = ftol;
}

void trmin_set_start(double lambda0, double delta) {
  g_settings.lambda0 = lambda0;
  g_settings.delta = delta;
}

void trmin_set_callbacks(TrStepHook stepHook, TrGradMeasure gradMeasure, TrRegulariser regulariser,
                         TrObjective objective) {
  g_callbacks = {objective, regulariser, stepHook, gradMeasure};
}

int trmin_dimension() { return g_dim; }

double vec_norm(int n, const void*, const double* x) { return vnorm(n, x); }

double trmin_plain_grad(int varCount, int, const double* g, const double*) { return vnorm(varCount, g); }

double gradmeas(int m, int varCount, int ctrlVarCount, double** J, SparseMatrix* Js, const double* r,
                const double* x, double* g, int sparse) {
  if (sparse) {
    sp_tmult(Js, r, g, m);
  } else {
    for (int j = 0; j < varCount; ++j) g[j] = 0;
    for (int i = 0; i < m; ++i) {
      const double ri = r[i];
      if (ri == 0) continue;
      const double* row = J[i];
      for (int j = 0; j < varCount; ++j) g[j] += row[j] * ri;
    }
  }
  const double G = g_callbacks.gradMeasure ? g_callbacks.gradMeasure(varCount, ctrlVarCount, g, x)
                                           : vnorm(varCount, g);
  const double sm = m == g_st.m ? g_st.sqrtM : std::sqrt(static_cast<double>(m));
  return 2 * G / ((vnorm(m, r) + 1) * sm);
}

int trmin(int dataCount, int varCount, int regCount, int dim, double** points, double** footPoints,
          int ctrlVarCount, double* aux, double* x, double* xTrial, double* outDataSSE, double* lambda,
          double* outGradMeasure, int sparse) {
  TrSettings& st = g_settings;
  *lambda = st.lambda0;
  const int m = dataCount + regCount;
  g_dim = dim;
  ensureStorage(m, varCount, sparse);
  if (sparse && !g_st.Js) return -1;
  double** J = sparse ? nullptr : g_st.denseRows.data();
  SparseMatrix* Js = g_st.Js;
  double* r = g_st.r.data();
  double* g = g_st.g.data();
  double* s = g_st.s.data();
  auto objective = [&](double* at, int mode) {
    return g_callbacks.objective(dataCount, varCount, regCount, dim, points, footPoints, ctrlVarCount, aux, at, r, J,
                                 Js, mode, sparse);
  };

  double F = objective(x, 1111);
  *outDataSSE = F;
  F += regularisation(dataCount, x, F, 1, sparse, regCount);
  double G = gradmeas(m, varCount, ctrlVarCount, J, Js, r, x, g, sparse);
  *outGradMeasure = G;
  const double rms = std::sqrt(F / m);
  if (st.delta <= rms) st.delta = rms;
  if (G < st.gtol) return 0;

  bool newJacobian = true;
  for (int n = 1; n <= st.maxIter; ++n) {
    double stepNorm = 0, p = 0;
    int status;
    if (sparse)
      status = sparselm(varCount, Js, g, s, g_st.D.data(), st.delta, &stepNorm, lambda, &p, newJacobian, n == 1);
    else
      status = lmstep(m, varCount, J, g, s, nullptr, st.delta, &stepNorm, lambda, &p, newJacobian, n == 1);
    // A step search that did not settle (254) is a failed step like a zero pivot.
    if (status == -2 || status == 254) return -1;
    for (int j = 0; j < varCount; ++j) xTrial[j] = x[j] - s[j];
    if (g_callbacks.stepHook)
      g_callbacks.stepHook(dataCount, varCount, ctrlVarCount, xTrial, x, J, Js, g, s, r, F, st.delta, &p, &stepNorm,
                           sparse);
    const double Fdata = objective(xTrial, 100);
    const double Fnew = Fdata + regularisation(dataCount, xTrial, Fdata, 0, sparse, regCount);
    if (std::fabs(p) < st.gtol * st.gtol) return -1;
    double rho = (F - Fnew) / std::fabs(p);
    if (rho > 0 && p > 0) rho = -rho;
    if (rho >= 0.0001) {
      for (int j = 0; j < varCount; ++j) x[j] = xTrial[j];
      objective(x, 11);
      const double D = std::fabs(F - Fnew);
      F = Fnew;
      *outDataSSE = Fdata;
      G = gradmeas(m, varCount, ctrlVarCount, J, Js, r, x, g, sparse);
      *outGradMeasure = G;
      if (G < st.gtol || D < st.ftol || Fnew < st.ftol) return n;
      if (rho >= 0.99 || status == 0) st.delta = std::fmax(st.delta, 3.5 * stepNorm);
      newJacobian = true;
    } else {
      if (rho > 0) {
        const double D = std::fabs(F - Fnew);
        if (D < st.ftol || Fnew < st.ftol) {
          for (int j = 0; j < varCount; ++j) x[j] = xTrial[j];
          objective(x, 10);
          *outDataSSE = Fdata;
          return n;
        }
        st.delta *= st.shrink;
      } else {
        st.delta *= 0.25;
      }
      newJacobian = false;
    }
  }
  return -1;
}

void trmin_release(int sparse) {
  if (sparse) sp_free(&g_st.Js);
  sp_free(&g_st.Js);
  std::vector<double>().swap(g_st.r);
  std::vector<double>().swap(g_st.g);
  std::vector<double>().swap(g_st.s);
  std::vector<double>().swap(g_st.D);
  std::vector<double>().swap(g_st.denseBlock);
  std::vector<double*>().swap(g_st.denseRows);
  g_st.m = g_st.n = -1;
}
