#include "geometry/numeric/levmq.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "geometry/numeric/alloc.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/lsq_rank.h"
#include "geometry/numeric/qr.h"
#include "geometry/numeric/rigidfit.h"

namespace {

void noStepHook(const double*) {}

struct LmSettings {
  int maxIterations = 200;
  double gradientTol = 1e-4;
  double changeTol = 5e-5;
  double lambda0 = 1e-6;
  double radius = 0.001;
  double shrink = 0.5;
  double acceptRatio = 0.2;
  double expandRatio = 0.8;
  LmEvaluate evaluate = rigid_fit_eval;
  LmStepHook hook = noStepHook;
};

LmSettings& settings() {
  static LmSettings s;
  return s;
}

// Work areas of lm_minimize, kept between runs of the same size.
struct LmWork {
  int m = 0, n = 0;
  double* r = nullptr;
  double** J = nullptr;
  double* g = nullptr;
  double* s = nullptr;
};

LmWork& lmWork() {
  static LmWork w;
  return w;
}

void ensureLmWork(int m, int n) {
  LmWork& w = lmWork();
  if (w.J && w.m == m && w.n == n) return;
  free_Dvector(&w.r);
  free_Dmatrix(&w.J);
  free_Dvector(&w.g);
  free_Dvector(&w.s);
  w.r = calloc_Dvector(m);
  w.J = calloc_Dmatrix(m, n);
  w.g = calloc_Dvector(n);
  w.s = calloc_Dvector(n);
  w.m = m;
  w.n = n;
}

void ensureLevmqWork(LevmqInstance& inst, int n) {
  if (inst.order == n && inst.JtJ) return;
  levmq_release(inst);
  inst.JtJ = calloc_Dtrimatrix(n);
  inst.W = calloc_Dtrimatrix(n);
  inst.w = calloc_Dvector(n);
  inst.order = n;
}

// One pass over the rows; every entry still sums its products in row order.
void formJtJ(int m, int n, double** J, double** JtJ) {
  for (int a = 0; a < n; ++a)
    for (int b = 0; b <= a; ++b) JtJ[a][b] = 0;
  for (int row = 0; row < m; ++row) {
    const double* r = J[row];
    for (int a = 0; a < n; ++a) {
      const double ra = r[a];
      double* out = JtJ[a];
      for (int b = 0; b <= a; ++b) out[b] += ra * r[b];
    }
  }
}

struct DampedQrWork {
  int rows = 0, cols = 0;
  double** A = nullptr;
  double* b = nullptr;
  double* g = nullptr;
  int gn = 0;
};

DampedQrWork& qrWork() {
  static DampedQrWork w;
  return w;
}

}  // namespace

void lm_set_defaults() { settings() = LmSettings{}; }

void lm_set_tolerances(double gradientTol, double changeTol) {
  settings().gradientTol = gradientTol;
  settings().changeTol = changeTol;
}

void lm_get_tolerances(double* gradientTol, double* changeTol) {
  *gradientTol = settings().gradientTol;
  *changeTol = settings().changeTol;
}

void lm_set_start(double lambda0, double radius) {
  settings().lambda0 = lambda0;
  settings().radius = radius;
}

void lm_set_max_iterations(int maxIterations) { settings().maxIterations = maxIterations; }
void lm_set_evaluation(LmEvaluate evaluate) { settings().evaluate = evaluate; }
void lm_set_step_hook(LmStepHook hook) { settings().hook = hook ? hook : noStepHook; }

double lm_gradient_measure(int m, int n, double** J, const double* r, double* g) {
  mat_t_vec_mult(m, n, J, r, g);
  return 2 * vec_norm(n, g) / std::sqrt(static_cast<double>(m)) / (vec_norm(m, r) + 1);
}

int lm_minimize(int m, int n, int user, double* x, double* xt, double* sse, double* lambda, double* gradient) {
  LmSettings& st = settings();
  if (st.maxIterations == 0) return -1;
  *lambda = st.lambda0;
  ensureLmWork(m, n);
  LmWork& w = lmWork();
  double SSE = st.evaluate(user, x, w.r, w.J, 1111);
  *sse = SSE;
  *gradient = lm_gradient_measure(m, n, w.J, w.r, w.g);
  const double rms0 = std::sqrt(SSE / m);
  if (st.radius <= rms0) st.radius = rms0;
  if (*gradient < st.gradientTol) return 1;
  const double predLimit = st.gradientTol * st.gradientTol;
  int recompute = 1;
  for (int it = 1; it <= st.maxIterations; ++it) {
    double len = 0, pred = 0;
    const int stepResult = levmq(levmq_instance(), m, n, w.J, w.g, w.s, st.radius, &len, lambda, &pred, recompute);
    for (int k = 0; k < n; ++k) xt[k] = x[k] - w.s[k];
    st.hook(x);
    const double SSEt = st.evaluate(user, xt, w.r, w.J, 100);
    auto acceptFinal = [&]() {
      vec_copy(n, xt, x);
      st.evaluate(user, x, w.r, w.J, 10);
      *sse = SSEt;
    };
    if (std::fabs(pred) <= predLimit) {
      if (SSEt < SSE) {
        acceptFinal();
        *gradient = lm_gradient_measure(m, n, w.J, w.r, w.g);
      }
      return 1;
    }
    double rho = (SSE - SSEt) / std::fabs(pred);
    if (rho > 0 && pred > 0) rho = -rho;
    if (rho < st.acceptRatio) {
      if (rho > 0 && (std::fabs(SSE - SSEt) < st.changeTol || SSEt < st.changeTol)) {
        acceptFinal();
        return 1;
      }
      st.radius *= st.shrink;
      recompute = 0;
      continue;
    }
    vec_copy(n, xt, x);
    st.evaluate(user, x, w.r, w.J, 11);
    *sse = SSEt;
    *gradient = lm_gradient_measure(m, n, w.J, w.r, w.g);
    if (*gradient < st.gradientTol || std::fabs(SSE - SSEt) < st.changeTol || SSEt < st.changeTol) return 1;
    if (rho > st.expandRatio || stepResult == 0) st.radius = std::max(st.radius, 3 * len);
    SSE = SSEt;
    recompute = 1;
  }
  return 0;
}

LevmqInstance& levmq_instance() {
  static LevmqInstance inst;
  return inst;
}

LevmqInstance& levmq_element_instance() {
  static LevmqInstance inst{0.75, 1e-12, true};
  return inst;
}

void levmq_set_defaults() {
  levmq_instance().beta = 0.75;
  levmq_instance().lambdaMin = 1e-10;
}

void levmq_release(LevmqInstance& inst) {
  free_Dmatrix(&inst.JtJ);
  free_Dmatrix(&inst.W);
  free_Dvector(&inst.w);
  inst.order = 0;
}

double** levmq_normal_matrix(LevmqInstance& inst, int n) {
  ensureLevmqWork(inst, n);
  return inst.JtJ;
}

int levmq(LevmqInstance& inst, int m, int n, double** J, const double* g, double* s, double radius, double* length,
          double* lambda, double* pred, int recompute) {
  constexpr double kLambdaMax = 10000;
  if (inst.order != n || !inst.JtJ) {
    ensureLevmqWork(inst, n);
    recompute = 1;
  }
  if (recompute) formJtJ(m, n, J, inst.JtJ);
  const double mid = (1 + inst.beta) * radius / 2;
  int result = 0;
  for (int trial = 0; trial < 30; ++trial) {
    vec_copy(n, g, s);
    copy_Dtrimatrix(n, inst.JtJ, inst.W);
    for (int i = 0; i < n; ++i) inst.W[i][i] += *lambda;
    if (ldlt_solve(n, inst.W, s)) {
      if (inst.toSink) numeric_message(L"Matrix singular.\n");
      else std::fputs("Matrix singular.\n", stdout);
    }
    const double len = vec_norm(n, s);
    *length = len;
    if (*lambda <= inst.lambdaMin && len <= radius) {
      *lambda = inst.lambdaMin;
      result = 0;
      break;
    }
    if (len >= inst.beta * radius) {
      result = 1;
      if (len <= radius) break;
    } else {
      result = -1;
    }
    // Newton step on lambda towards the middle of the band.
    vec_copy(n, s, inst.w);
    ldlt_forward_solve(n, inst.W, inst.w);
    for (int i = 0; i < n; ++i)
      if (inst.W[i][i] > 0) inst.w[i] /= std::sqrt(inst.W[i][i]);
    const double wn = vec_norm(n, inst.w);
    if (wn == 0 || !std::isfinite(wn)) break;
    const double ratio = len / wn;
    *lambda += ratio * ratio * (len / mid - 1);
    if (!(*lambda >= inst.lambdaMin)) *lambda = inst.lambdaMin;
    if (*lambda > kLambdaMax) *lambda = kLambdaMax;
  }
  double p = 0;
  for (int i = 0; i < n; ++i) p += s[i] * (*lambda * s[i] + g[i]);
  *pred = -p;
  return result;
}

int ldlt_decomp(int n, double** W) {
  std::vector<double> t(n > 0 ? n : 1);
  for (int i = 0; i < n; ++i) {
    double d = W[i][i];
    for (int j = 0; j < i; ++j) {
      t[j] = W[i][j] * W[j][j];
      d -= W[i][j] * t[j];
    }
    W[i][i] = d;
    // A zero pivot is reported on every row, the last included: the solve would
    // otherwise divide by it.
    if (d == 0) return 1;
    for (int k = i + 1; k < n; ++k) {
      double v = W[k][i];
      for (int j = 0; j < i; ++j) v -= W[k][j] * t[j];
      W[k][i] = v / d;
    }
  }
  return 0;
}

void ldlt_forward_solve(int n, double** W, double* b) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i; ++j) b[i] -= W[i][j] * b[j];
}

void ldlt_back_solve(int n, double** W, double* y) {
  for (int i = n - 1; i >= 0; --i)
    for (int k = i + 1; k < n; ++k) y[i] -= W[k][i] * y[k];
}

int ldlt_solve(int n, double** W, double* b) {
  if (ldlt_decomp(n, W)) return 1;
  ldlt_forward_solve(n, W, b);
  for (int i = 0; i < n; ++i) b[i] /= W[i][i];
  ldlt_back_solve(n, W, b);
  return 0;
}

double lsq_gradient_measure(int m, int n, double** J, const double* r) {
  DampedQrWork& w = qrWork();
  if (w.gn < n) {
    free_Dvector(&w.g);
    w.g = calloc_Dvector(n);
    w.gn = n;
  }
  mat_t_vec_mult(m, n, J, r, w.g);
  return vec_norm(n, w.g) / std::sqrt(static_cast<double>(m)) / (vec_norm(m, r) + 1);
}

void build_damped_system(int copy, double** J, int n, int m, double lambda, const double* r, double** A, double* b) {
  if (copy) {
    for (int j = 0; j < m; ++j) {
      vec_copy(n, J[j], A[j]);
      b[j] = r[j];
    }
  }
  for (int i = 0; i < n; ++i) {
    vec_zero(n, A[m + i]);
    b[m + i] = 0;
    A[m + i][i] = std::sqrt(lambda);
  }
}

int damped_qr_step(int first, int m, int n, double** J, const double* r, double* s, double radius, double* length,
                   double* lambda, double* P, double* cap) {
  constexpr double kFloor = 1e-10;
  constexpr int kMaxTrials = 200;   // the length is monotone in lambda; a bound only guards
  DampedQrWork& w = qrWork();
  if (first || !w.A || w.rows < m + n || w.cols < n) {
    free_Dmatrix(&w.A);
    free_Dvector(&w.b);
    w.A = calloc_Dmatrix(m + n, n);
    w.b = calloc_Dvector(m + n);
    w.rows = m + n;
    w.cols = n;
  }
  double e = 2;
  int dir = 0, result = 0;
  double c = 0, len = 0;
  for (int trial = 0; trial < kMaxTrials; ++trial) {
    build_damped_system(1, J, n, m, *lambda, r, w.A, w.b);
    lsq_qr_solve(m + n, n, w.A, w.b, 1e-8, &c);
    len = blas_norm(n, w.b);
    if (*lambda <= kFloor && len <= radius) {
      *lambda = kFloor;
      result = 0;
      if (cap && radius < *cap) *cap = radius;
      break;
    }
    if (len >= 0.5 * radius && len <= radius) {
      result = 1;
      break;
    }
    if (len > radius) {
      if (dir == -1) e /= 2;
      dir = 1;
      *lambda *= e + 1;
    } else {
      if (dir == 1) e /= 2;
      dir = -1;
      *lambda /= e + 1;
    }
  }
  *length = len;
  *P = c - *lambda * len * len;
  vec_copy(n, w.b, s);
  return result;
}

void free_damped_qr_work() {
  DampedQrWork& w = qrWork();
  free_Dmatrix(&w.A);
  free_Dvector(&w.b);
  free_Dvector(&w.g);
  w.rows = w.cols = w.gn = 0;
}
