#include "geometry/numeric/element_lm.h"

#include <algorithm>
#include <cmath>

#include "geometry/numeric/alloc.h"
#include "geometry/numeric/element_fit.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/levmq.h"

namespace {

struct ElementWork {
  // Least-squares work, sized by m points and n parameters.
  int m = 0, n = 0;
  double* r = nullptr;
  double** J = nullptr;   // jRows x jCols: the points by the parameters fitted
  int jRows = 0, jCols = 0;
  double* g = nullptr;
  double* s = nullptr;
  double* row = nullptr;
  // Projection work, sized by m and the dimension d.
  int pm = 0, pd = 0;
  double** foot = nullptr;
  double** second = nullptr;
  double** rotation = nullptr;
  // Cached sqrt(M) of the gradient measure, and the squared Frobenius norm of J that
  // the gradient measure found.
  int lastM = -1;
  double rootM = 1;
  double jacobianNorm2 = 0;
  double** normalFor = nullptr;   // the Jacobian whose J^T J the gradient measure left in levmq
};

ElementWork& work() {
  static ElementWork w;
  return w;
}

void free_lm_work() {
  ElementWork& w = work();
  free_Dvector(&w.r);
  free_Dmatrix(&w.J);
  w.jRows = w.jCols = 0;
  free_Dvector(&w.g);
  free_Dvector(&w.s);
  free_Dvector(&w.row);
  w.m = w.n = 0;
}

// The Jacobian is sized by the minimiser to the parameters it fits (see ensureJacobian);
// the vectors here by the element's parameter count.
void alloc_lm_work(int n, int m) {
  ElementWork& w = work();
  free_Dmatrix(&w.J);
  w.jRows = w.jCols = 0;
  if (n != w.n || !w.g) {
    free_Dvector(&w.g);
    free_Dvector(&w.s);
    free_Dvector(&w.row);
    w.g = calloc_Dvector(n);
    w.s = calloc_Dvector(n);
    w.row = calloc_Dvector(8);
  }
  if (m != w.m || !w.r) {
    free_Dvector(&w.r);
    w.r = calloc_Dvector(m);
  }
  w.m = m;
  w.n = n;
}

void alloc_projection_work(int m, const FitElement* e) {
  ElementWork& w = work();
  if (!w.rotation) {
    w.rotation = calloc_Dmatrix(3, 3);
    for (int i = 0; i < 3; ++i) w.rotation[i][i] = 1;
  }
  const int d = e->dimension;
  if (d == w.pd && m == w.pm && w.foot) return;
  free_Dmatrix(&w.foot);
  free_Dmatrix(&w.second);
  w.foot = calloc_Dmatrix(m, d);
  // Cones and cylinders permute their points in place: no work matrix for it.
  if (e->type != 11) w.second = calloc_Dmatrix(m, d);
  w.pm = m;
  w.pd = d;
}

void free_projection_work() {
  ElementWork& w = work();
  free_Dmatrix(&w.foot);
  free_Dmatrix(&w.second);
  w.pm = w.pd = 0;
}

}  // namespace

double** element_fit_rotation() {
  ElementWork& w = work();
  if (!w.rotation) {
    w.rotation = calloc_Dmatrix(3, 3);
    for (int i = 0; i < 3; ++i) w.rotation[i][i] = 1;
  }
  return w.rotation;
}

void element_fit_free_rotation() { free_Dmatrix(&work().rotation); }
double** element_fit_foot_work() { return work().foot; }

void element_fit_setup(int m, FitElement* e) {
  if (!e) return;
  switch (e->type) {
    case 11:
      if (ElementFitServices().ellipse_setup) ElementFitServices().ellipse_setup();
      [[fallthrough]];
    case 5:
    case 6:
    case 9:
      alloc_projection_work(m, e);
      break;
    case 0:
      break;
    default:
      return;
  }
  alloc_lm_work(e->nparams, m);
  LevmqInstance& inst = levmq_element_instance();
  inst.lambdaMin = 1e-12;
  inst.beta = 0.75;
}

void element_fit_release(FitElement* e) {
  if (!e || (e->type != 5 && e->type != 6 && e->type != 9 && e->type != 11)) return;
  free_lm_work();
  free_projection_work();
  levmq_release(levmq_element_instance());
}

double element_gradient_measure(int M, int n, const double* r, double* g) {
  ElementWork& w = work();
  // g = J^T r, the squared Frobenius norm of J and the normal matrix J^T J of the
  // damped step in one pass over the rows (each entry summed in row order, as levmq
  // sums it).
  double** N = levmq_normal_matrix(levmq_element_instance(), n);
  for (int a = 0; a < n; ++a)
    for (int b = 0; b <= a; ++b) N[a][b] = 0;
  for (int j = 0; j < n; ++j) g[j] = 0;
  double jj = 0;
  for (int i = 0; i < M; ++i) {
    const double* row = w.J[i];
    const double ri = r[i];
    for (int a = 0; a < n; ++a) {
      const double ra = row[a];
      g[a] += ra * ri;
      jj += ra * ra;
      double* out = N[a];
      for (int b = 0; b <= a; ++b) out[b] += ra * row[b];
    }
  }
  w.normalFor = w.J;
  w.jacobianNorm2 = jj;
  if (M != w.lastM) {
    w.lastM = M;
    w.rootM = std::sqrt(static_cast<double>(M));
  }
  return 2 * vec_norm(n, g) / ((vec_norm(M, r) + 1) * w.rootM);
}

double element_fit_evaluate(int m, int n, int d, const int*, double** points, unsigned, double* r, const double* x,
                            double** J, double** foot, int code) {
  ElementWork& w = work();
  const FitElement* e = current_fit_element();
  const CElementFitServices& sv = ElementFitServices();
  if ((code / 1000) % 10 && (m != w.pm || d != w.pd || !w.foot)) {
    free_Dmatrix(&w.foot);
    w.foot = calloc_Dmatrix(m, d);
    w.pm = m;
    w.pd = d;
  }
  double sse = 0;
  if ((code / 100) % 10 && e && e->distance && sv.element_residuals)
    sse = sv.element_residuals(e->distance, m, d, x, points, foot, w.foot);
  if ((code / 10) % 10 && foot && w.foot) copy_Dmatrix(m, d, w.foot, foot);
  if (code % 10 && e && e->derivative && sv.element_jacobian)
    sv.element_jacobian(e->derivative, m, d, points, w.foot, x, r, w.g, w.row, J);
  (void)n;
  return sse;
}

namespace {

// Root-mean-square distance of the points from their mean: the length against which
// the minimiser judges residuals and steps.
double pointSpread(int m, int d, double* const* points) {
  // One pass about the first point, which lies among the others: no cancellation to
  // speak of however far they are from the origin.
  double sum[3] = {0, 0, 0}, s = 0;
  for (int i = 0; i < m; ++i)
    for (int k = 0; k < d; ++k) {
      const double v = points[i][k] - points[0][k];
      sum[k] += v;
      s += v * v;
    }
  for (int k = 0; k < d; ++k) s -= sum[k] * sum[k] / m;
  return std::sqrt(std::max(s, 0.0) / m);
}

}  // namespace

int element_lm_minimize(int m, int n, int d, const int* flags, double** points, unsigned type, double* x,
                        double* xt, double* sse, double* lambda, double* gradient) {
  // The stopping rules are relative, so that exact data converge to rounding level and
  // noisy data to their minimum at any size and distance from the origin:
  // - the residual vector is orthogonal to the columns of J to within kAngle
  //   (|J^T r| <= kAngle |J| |r|), or
  // - the residuals are at rounding level of the spread L of the points, or
  // - a step changes the sum of squares by no more than kChange of it, or is itself
  //   below kStep of the parameters (lengths in units of L).
  // A rejected step whose change is at rounding level ends the run as converged when
  // the angle is below kRoundingAngle.
  constexpr double kAngle = 1e-10, kChange = 1e-13, kStep = 1e-13, kFloor = 1e-13, kRoundingAngle = 1e-6;
  constexpr double kLambdaMax = 1e10;
  ElementWork& w = work();
  const FitElement* e = current_fit_element();
  if (!w.g || w.m != m || w.n < n) alloc_lm_work(n, m);
  if (!w.J || w.jRows != m || w.jCols != n) {   // no larger than the parameters fitted
    free_Dmatrix(&w.J);
    w.J = calloc_Dmatrix(m, n);
    w.jRows = m;
    w.jCols = n;
  }
  double** foot = w.second ? w.second : w.foot;
  auto hook = [&](double* v, int mode) {
    if (e && e->normalise) e->normalise(m, static_cast<int>(type), v, points, foot, mode);
  };
  auto evaluate = [&](const double* v, int code) {
    return element_fit_evaluate(m, n, d, flags, points, type, w.r, v, w.J, foot, code);
  };
  // Cones and cylinders carry the sign of their axis z component after the free
  // parameters, in slot 7 of the packed vector: it travels with the point.
  const bool carriesSign = (type == 5 || type == 6) && n <= 7;
  auto accept = [&]() {
    vec_copy(n, xt, x);
    if (carriesSign) x[7] = xt[7];
  };
  const double L = std::max(pointSpread(m, d, points), 1e-300);
  const double floorSSE = m * (kFloor * L) * (kFloor * L);
  auto relativeGradient = [&](double SSE) { return vec_norm(n, w.g) / std::sqrt(w.jacobianNorm2 * SSE); };
  auto orthogonal = [&](double SSE) { return vec_norm(n, w.g) <= kAngle * std::sqrt(w.jacobianNorm2 * SSE); };
  *lambda = 0.01;
  int recompute = 1;
  hook(x, 1);
  double SSE = evaluate(x, 1111);
  *sse = SSE;
  *gradient = element_gradient_measure(m, n, w.r, w.g);
  double radius = std::sqrt(SSE / m);
  if (radius < 1e-6 * L) radius = 1e-6 * L;
  if (SSE <= floorSSE || orthogonal(SSE)) return 0;
  for (int i = 1;; ++i) {
    double len = 0, pred = 0;
    // The gradient measure has just summed J^T J with J^T r: levmq takes it as it is.
    const int stepResult = levmq(levmq_element_instance(), m, n, w.J, w.g, w.s, radius, &len, lambda, &pred,
                                 recompute && w.normalFor != w.J);
    w.normalFor = nullptr;
    for (int k = 0; k < n; ++k) xt[k] = x[k] - w.s[k];
    if (carriesSign) xt[7] = x[7];
    hook(xt, 1);
    const double SSEt = evaluate(xt, 100);
    auto acceptFinal = [&]() {
      accept();
      evaluate(x, 10);
      *sse = SSEt;
    };
    const double xNorm = vec_norm(n, x);
    const bool tinyStep = len <= kStep * (xNorm + L);
    if (std::fabs(pred) <= kChange * SSE) {   // nothing left to gain by the model
      if (SSEt < SSE) acceptFinal();
      else *sse = SSE;
      return i;
    }
    double rho = (SSE - SSEt) / std::fabs(pred);
    if (rho > 0 && pred > 0) rho = -rho;
    const double change = std::fabs(SSE - SSEt);
    if (rho >= 0.2) {
      accept();
      evaluate(x, 11);
      SSE = SSEt;
      *sse = SSEt;
      *gradient = element_gradient_measure(m, n, w.r, w.g);
      if (SSE <= floorSSE || orthogonal(SSE) || change <= kChange * SSE || tinyStep) return i;
      if (rho > 0.8 || stepResult == 0) radius = radius > 3 * len ? radius : 3 * len;
      recompute = 1;
    } else if (rho > 0) {
      if (change <= kChange * SSE || SSEt <= floorSSE || tinyStep) {
        acceptFinal();
        return i;
      }
      radius /= 2;
      hook(x, 10);
      recompute = 0;
    } else {
      // A step at rounding level that cannot lower the sum: the minimum is reached.
      if (tinyStep || (change <= kChange * SSE && relativeGradient(SSE) <= kRoundingAngle)) {
        *sse = SSE;
        return i;
      }
      if (*lambda > kLambdaMax) {
        *sse = SSE;
        return -1;
      }
      hook(x, 10);
      radius /= 2;
      recompute = 0;
    }
    if (i + 1 > 100) return -1;
  }
}
