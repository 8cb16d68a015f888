// Vector best fits of the best-fit engine (method 1).

#include "geometry/numeric/vectorfit.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "geometry/numeric/alloc.h"
#include "geometry/numeric/bestfit_workspace.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/levmq.h"
#include "geometry/numeric/lsq_rank.h"
#include "geometry/numeric/qr.h"
#include "geometry/numeric/rigidfit.h"

namespace {

// Stores of the vector fits, requested per call and released at its end.
struct VectorFitStores {
  BfMatrix W1, W2, W3, Rq, work, D[3], J;
  BfDVector P, r, rt, qt, s, D3, c;
};

VectorFitStores& stores() {
  static VectorFitStores st;
  return st;
}

void releaseStores() {
  VectorFitStores& st = stores();
  for (BfMatrix* m : {&st.W1, &st.W2, &st.W3, &st.Rq, &st.work, &st.D[0], &st.D[1], &st.D[2], &st.J})
    release_matrix(m);
  for (BfDVector* v : {&st.P, &st.r, &st.rt, &st.qt, &st.s, &st.D3, &st.c}) {
    free_Dvector(&v->p);
    v->n = 0;
  }
}

void setIdentity(int d, double** M) {
  for (int i = 0; i < d; ++i)
    for (int j = 0; j < d; ++j) M[i][j] = i == j ? 1 : 0;
}

void resetMotion(BestFitWorkspace& ws) {
  for (int i = 0; i < 3; ++i) {
    ws.t[i] = 0;
    for (int j = 0; j < 3; ++j) ws.R[i][j] = i == j ? 1 : 0;
  }
}

// Saves V and scales row k by sqrt(w_k) (0 for a weight that is not positive).
void saveAndScaleVectors(BestFitWorkspace& ws) {
  copy_Dmatrix(ws.m, 3, ws.V.p, ws.savedV.p);
  for (int k = 0; k < ws.m; ++k) {
    const double f = ws.w.p[k] > 0 ? std::sqrt(ws.w.p[k]) : 0;
    for (int j = 0; j < 3; ++j) ws.V.p[k][j] *= f;
  }
}

void restore(BestFitWorkspace& ws) {
  VectorFitStores& st = stores();
  copy_Dmatrix(ws.m, 3, st.W1.p, ws.Y.p);
  copy_Dmatrix(ws.m, 3, ws.savedV.p, ws.V.p);
}

// Least squares by pivoted QR without the rank warning.
int qr_rank_quiet(int m, int n, double** A, double* b, double* rss) { return lsq_qr_solve(m, n, A, b, 1e-8, rss); }

void matVec(int d, double** M, const double* x, double* y) {
  for (int i = 0; i < d; ++i) {
    double s = 0;
    for (int j = 0; j < d; ++j) s += M[i][j] * x[j];
    y[i] = s;
  }
}

}  // namespace

int vector_translation_solve(int d, double** Y0, double** X0, double** V, double** Rm, double** T, double* c,
                             double* rms, int mode) {
  BestFitWorkspace& ws = bf_workspace();
  const int m = ws.m;
  for (int k = 0; k < m; ++k) {
    matVec(d, Rm, Y0[k], T[k]);
    c[k] = vec_dot(d, V[k], T[k]) - vec_dot(d, V[k], X0[k]);
  }
  double rss = 0;
  lsq_rank_solve(mode, m, d, stores().W3.p, c, 1e-8, &rss);
  for (int k = 0; k < m; ++k)
    for (int j = 0; j < d; ++j) T[k][j] -= c[j];
  *rms = std::sqrt(rss / m);
  return 1;
}

int vector_fit_translation(int d) {
  BestFitWorkspace& ws = bf_workspace();
  VectorFitStores& st = stores();
  const int m = ws.m;
  ensure_matrix(m, 3, &st.W1);
  ensure_matrix(m, 3, &st.W2);
  ensure_matrix(m, 3, &st.W3);
  ensure_dvector(m, &st.c);
  ensure_matrix(3, 3, &st.Rq);
  setIdentity(3, st.Rq.p);
  saveAndScaleVectors(ws);
  resetMotion(ws);
  copy_Dmatrix(m, 3, ws.Y.p, ws.T.p);
  copy_Dmatrix(m, 3, ws.V.p, st.W3.p);
  copy_Dmatrix(m, 3, ws.Y.p, st.W1.p);
  copy_Dmatrix(m, 3, ws.X.p, st.W2.p);
  double rms = 0;
  vector_translation_solve(d, st.W1.p, st.W2.p, ws.V.p, st.Rq.p, ws.T.p, st.c.p, &rms, 1);
  for (int j = 0; j < d; ++j) ws.t[j] = -st.c.p[j];
  restore(ws);
  releaseStores();
  return 1;
}

int vector_fit_levmq(int d) {
  BestFitWorkspace& ws = bf_workspace();
  VectorFitStores& st = stores();
  const int m = ws.m;
  if (m <= 1) return 0;
  const int p = d == 3 ? 3 : 1;
  ensure_matrix(m, 3, &st.W1);
  ensure_matrix(m, 3, &st.W2);
  ensure_matrix(m, 3, &st.W3);
  ensure_matrix(3, 3, &st.Rq);
  ensure_matrix(3, 3, &st.work);
  ensure_dvector(m > 3 ? m : 3, &st.P);
  saveAndScaleVectors(ws);
  rigid_fit_set_sizes(m, d, p);
  rigid_fit_alloc();
  rigid_fit_set_data(ws.Y.p, ws.T.p, ws.X.p, ws.V.p, st.W1.p, st.W2.p, st.W3.p, st.Rq.p);
  double q[3] = {0, 0, 0}, gradient = 0, rms = 0;
  const int result = fit_rigid_levmq(ws.w.p, q, st.P.p, nullptr, &gradient, &rms);
  resetMotion(ws);
  for (int i = 0; i < d; ++i) {
    for (int j = 0; j < d; ++j) ws.R[i][j] = st.Rq.p[i][j];
    ws.t[i] = st.P.p[i];
  }
  // The driver centres both sets; the copies it made give them back.
  copy_Dmatrix(m, 3, st.W2.p, ws.X.p);
  restore(ws);
  releaseStores();
  return result;
}

int rotation_residuals(int d, int m, const double* q, double* r, double* rss) {
  BestFitWorkspace& ws = bf_workspace();
  VectorFitStores& st = stores();
  if (!Qfunc(d, q, st.Rq.p)) return 0;
  double* z = st.c.p;
  for (int k = 0; k < m; ++k) {
    matVec(d, st.Rq.p, ws.Y.p[k], ws.T.p[k]);
    r[k] = vec_dot(d, ws.V.p[k], ws.T.p[k]) - vec_dot(d, ws.V.p[k], ws.X.p[k]);
    z[k] = r[k];
  }
  // The best common offset along the vectors, from the factorisation of W3.
  lsq_rank_solve(0, m, d, st.W3.p, z, 1e-8, rss);
  for (int k = 0; k < m; ++k) r[k] -= vec_dot(d, ws.V.p[k], z);
  return 1;
}

int rotation_jacobian(int d, int m, int p, const double* q, double** J) {
  BestFitWorkspace& ws = bf_workspace();
  VectorFitStores& st = stores();
  Qfunc(d, q, st.Rq.p);
  cayley_rotation_derivatives(d, q, st.Rq.p, st.D[0].p, st.D[1].p, st.D[2].p);
  double v[3];
  for (int i = 0; i < p; ++i)
    for (int k = 0; k < m; ++k) {
      matVec(d, st.D[i].p, ws.Y.p[k], v);
      J[k][i] = vec_dot(d, ws.V.p[k], v);
    }
  return 1;
}

int trust_region_fit(int d, int m, int p, double* q, double* rss, double* rd, double* lambda, double* gradient) {
  VectorFitStores& st = stores();
  *lambda = 1e-10;
  ensure_matrix(m, 3, &st.J);
  ensure_dvector(3, &st.qt);
  ensure_dvector(3, &st.s);
  ensure_dvector(m, &st.r);
  ensure_dvector(m, &st.rt);
  ensure_dvector(3, &st.D3);
  double** J = st.J.p;
  double* r = st.r.p;
  double* rt = st.rt.p;
  double* D = st.D3.p;
  if (!rotation_residuals(d, m, q, r, rss)) return -1;
  if (!rotation_jacobian(d, m, p, q, J)) return -1;
  double rssOld = *rss;
  double delta = 100;
  double deltaMax = HUGE_VAL;
  int result = 1;
  *gradient = lsq_gradient_measure(m, p, J, r);
  if (*gradient < 1e-8) {
    *lambda = 0;
    *rd = delta * *lambda;
    return result;
  }
  compscale(m, p, J, D);
  scale_columns(m, p, J, D);
  int accepted = 1;
  int i = 0;
  bool stopped = false;
  for (; i < 200; ++i) {
    double len = 0, pred = 0, rssTrial = 0;
    const int f = damped_qr_step(i == 0, m, p, J, r, st.s.p, delta, &len, lambda, &pred, &deltaMax);
    const double change = pred - *rss;
    if (std::fabs(change) < 1e-20) {
      stopped = true;
      break;
    }
    if (accepted == 1 && f == 0) delta = len;
    for (int j = 0; j < p; ++j) st.qt.p[j] = q[j] - st.s.p[j] * D[j];
    // The trial residuals go to their own vector: a rejected step keeps the model
    // of the current point.
    if (!rotation_residuals(d, m, st.qt.p, rt, &rssTrial)) return -1;
    const double rho = (rssOld - rssTrial) / (-change);
    if (rho <= 0.3) {
      accepted = 0;
      delta /= 2;
      continue;
    }
    accepted = 1;
    vec_copy(p, st.qt.p, q);
    vec_copy(m, rt, r);
    *rss = rssTrial;
    if (!rotation_jacobian(d, m, p, q, J)) return -1;
    *gradient = lsq_gradient_measure(m, p, J, r);
    if (*gradient < 1e-8) {
      stopped = true;
      break;
    }
    rssOld = *rss;
    if (rho >= 0.8 && f == 1 && delta < deltaMax) delta *= 2;
  }
  free_damped_qr_work();
  *rd = delta * *lambda;
  if (!stopped) return -1;
  return i + 1;
}

int vector_fit_rotation(int d, const double* centre) {
  BestFitWorkspace& ws = bf_workspace();
  VectorFitStores& st = stores();
  const int m = ws.m;
  const int p = d == 3 ? 3 : 1;
  ensure_matrix(m, 3, &st.W1);
  ensure_matrix(m, 3, &st.W2);
  ensure_matrix(m, 3, &st.W3);
  ensure_matrix(3, 3, &st.work);
  ensure_matrix(3, 3, &st.Rq);
  ensure_dvector(m, &st.P);
  ensure_dvector(m, &st.c);
  for (int k = 0; k < p; ++k) ensure_matrix(3, 3, &st.D[k]);
  copy_Dmatrix(m, 3, ws.V.p, ws.savedV.p);
  copy_Dmatrix(m, 3, ws.Y.p, st.W1.p);
  copy_Dmatrix(m, 3, ws.X.p, st.W2.p);
  for (int k = 0; k < m; ++k) {
    const double f = ws.w.p[k] > 0 ? std::sqrt(ws.w.p[k]) : 0;
    for (int j = 0; j < 3; ++j) ws.V.p[k][j] *= f;
  }
  copy_Dmatrix(m, 3, ws.V.p, st.W3.p);
  double rss = 0;
  lsq_rank_solve(-1, m, d, st.W3.p, st.P.p, 1e-8, &rss);
  resetMotion(ws);
  const double* cN = centre;
  const double* cM = centre + 3;
  for (int k = 0; k < m; ++k)
    for (int j = 0; j < d; ++j) {
      ws.X.p[k][j] -= cM[j];
      ws.Y.p[k][j] -= cN[j];
    }
  double R0[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  int result = weighted_rigid_fit(d, R0, nullptr, false);
  for (int i = 0; i < d; ++i)
    for (int j = 0; j < d; ++j) ws.R[i][j] = R0[i][j];
  if (result) copy_Dmatrix(m, 3, ws.T.p, ws.Y.p);
  setIdentity(3, st.Rq.p);
  double q[3] = {0, 0, 0}, rd = 0, lambda = 0, gradient = 0;
  const int iterations = result ? trust_region_fit(d, m, p, q, &rss, &rd, &lambda, &gradient) : -1;
  if (iterations < 0) {
    std::printf("No convergence in %d iterations.\n", 200);
    result = 0;
  } else {
    result = Qfunc(d, q, st.Rq.p);
    if (result) {
      double Rt[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
      for (int i = 0; i < d; ++i)
        for (int j = 0; j < d; ++j) {
          double s = 0;
          for (int l = 0; l < d; ++l) s += st.Rq.p[i][l] * R0[l][j];
          Rt[i][j] = s;
        }
      for (int i = 0; i < d; ++i) {
        double s = 0;
        for (int j = 0; j < d; ++j) s += Rt[i][j] * cN[j];
        ws.t[i] = cM[i] - s;
        for (int j = 0; j < d; ++j) ws.R[i][j] = Rt[i][j];
      }
    }
  }
  for (int k = 0; k < m; ++k)
    for (int j = 0; j < d; ++j) ws.X.p[k][j] += cM[j];
  restore(ws);
  releaseStores();
  return result;
}

int vector_centre_positions(int d) {
  BestFitWorkspace& ws = bf_workspace();
  VectorFitStores& st = stores();
  const int m = ws.m;
  ensure_matrix(m, 3, &st.W3);
  ensure_dvector(m > d ? m : d, &st.c);
  int rank = d;
  for (double** P : {ws.Y.p, ws.X.p}) {
    copy_Dmatrix(m, 3, ws.V.p, st.W3.p);
    for (int k = 0; k < m; ++k) st.c.p[k] = vec_dot(d, ws.V.p[k], P[k]);
    double rss = 0;
    rank = qr_rank_quiet(m, d, st.W3.p, st.c.p, &rss);
    for (int k = 0; k < m; ++k)
      for (int j = 0; j < d; ++j) P[k][j] -= st.c.p[j];
  }
  if (rank < d) std::fputs("T does not have full rank\n", stdout);
  releaseStores();
  return rank;
}
