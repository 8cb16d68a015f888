#include "geometry/numeric/rigidfit.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "geometry/numeric/alloc.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/levmq.h"
#include "geometry/numeric/qr.h"
#include "geometry/numeric/svd.h"

namespace {

struct RigidRun {
  int n = 0, d = 3, p = 3;
  double** A = nullptr;
  double** Out = nullptr;
  double** B = nullptr;
  double** N = nullptr;
  double** A0 = nullptr;
  double** B0 = nullptr;
  double** Nmat = nullptr;
  double** R = nullptr;
  // Work areas of the run.
  double* vn = nullptr;
  double* vm = nullptr;
  double** R0 = nullptr;
  double** Rq = nullptr;
  double** dR[3] = {nullptr, nullptr, nullptr};
  double* beta = nullptr;
  double* rdiag = nullptr;
  int32_t* perm = nullptr;
  int rank = 0;             // rank of the factorised Nmat
  double* sol = nullptr;    // max(n, d): right-hand side and solution of a solve
};

RigidRun& run() {
  static RigidRun r;
  return r;
}

// Solves Nmat x ~ v with the factors of the run (factorising when asked); the
// solution lands in v[0..d-1].
double solveTranslation(int refactor, double* v) {
  RigidRun& r = run();
  double rss = 0;
  vec_copy(r.n, v, r.sol);
  lsq_qr_solve_ex(refactor, r.n, r.d, r.Nmat, r.sol, 1e-8, &rss, &r.rank, r.beta, r.rdiag, r.perm);
  vec_copy(r.n > r.d ? r.n : r.d, r.sol, v);
  return rss;
}

void matVec(int d, double** M, const double* x, double* y) {
  for (int i = 0; i < d; ++i) {
    double s = 0;
    for (int j = 0; j < d; ++j) s += M[i][j] * x[j];
    y[i] = s;
  }
}

}  // namespace

void rigid_fit_set_sizes(int n, int d, int p) {
  RigidRun& r = run();
  r.n = n;
  r.d = d;
  r.p = p;
}

void rigid_fit_alloc() {
  RigidRun& r = run();
  rigid_fit_release();
  const int len = r.n > r.d ? r.n : r.d;
  r.vn = calloc_Dvector(len);
  r.vm = calloc_Dvector(len);
  r.sol = calloc_Dvector(len);
  r.R0 = calloc_Dmatrix(r.d, r.d);
  r.Rq = calloc_Dmatrix(r.d, r.d);
  r.dR[0] = calloc_Dmatrix(r.d, r.d);
  if (r.d == 3) {
    r.dR[1] = calloc_Dmatrix(3, 3);
    r.dR[2] = calloc_Dmatrix(3, 3);
  }
  r.beta = calloc_Dvector(r.d);
  r.rdiag = calloc_Dvector(r.d);
  r.perm = calloc_Ivector(r.d);
}

void rigid_fit_release() {
  RigidRun& r = run();
  free_Dvector(&r.vn);
  free_Dvector(&r.vm);
  free_Dvector(&r.sol);
  free_Dmatrix(&r.R0);
  free_Dmatrix(&r.Rq);
  for (auto& m : r.dR) free_Dmatrix(&m);
  free_Dvector(&r.beta);
  free_Dvector(&r.rdiag);
  free_Ivector(&r.perm);
}

void rigid_fit_set_data(double** A, double** Out, double** B, double** N, double** A0, double** B0, double** Nmat,
                        double** R) {
  RigidRun& r = run();
  r.A = A;
  r.Out = Out;
  r.B = B;
  r.N = N;
  r.A0 = A0;
  r.B0 = B0;
  r.Nmat = Nmat;
  r.R = R;
}

double cayley_rotation(int d, const double* q, double** R) {
  if (d != 3) {
    const double c = std::cos(q[0]), s = std::sin(q[0]);
    R[0][0] = c;
    R[0][1] = -s;
    R[1][0] = s;
    R[1][1] = c;
    return 1;
  }
  const double a = q[0], b = q[1], c = q[2];
  const double a2 = a * a, b2 = b * b, c2 = c * c;
  const double s = 1 + (a2 + b2 + c2) / 4;
  const double M[3][3] = {{1 + (a2 - b2 - c2) / 4, a * b / 2 - c, b + a * c / 2},
                          {c + a * b / 2, 1 + (b2 - a2 - c2) / 4, b * c / 2 - a},
                          {a * c / 2 - b, a + b * c / 2, 1 + (c2 - a2 - b2) / 4}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) R[i][j] = M[i][j] / s;
  return s;
}

void cayley_rotation_derivatives(int d, const double* q, double** Rq, double** D0, double** D1, double** D2) {
  if (d != 3) {
    const double c = std::cos(q[0]), s = std::sin(q[0]);
    D0[0][0] = -s;
    D0[0][1] = -c;
    D0[1][0] = c;
    D0[1][1] = -s;
    return;
  }
  const double a = q[0], b = q[1], c = q[2];
  const double s = 1 + (a * a + b * b + c * c) / 4;
  const double K[3][3][3] = {{{a, b, c}, {b, -a, -2}, {c, 2, -a}},
                             {{-b, a, 2}, {a, b, c}, {-2, c, -b}},
                             {{-c, -2, a}, {2, -c, b}, {a, b, c}}};
  double** D[3] = {D0, D1, D2};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) D[k][i][j] = (K[k][i][j] - q[k] * Rq[i][j]) / (2 * s);
}

double project_translation(int first, double** A, double** B, double** N, double** M, double** Out, double* v) {
  RigidRun& r = run();
  const int n = r.n, d = r.d;
  double rss;
  if (first) {
    for (int i = 0; i < n; ++i) v[i] = vec_dot(d, N[i], B[i]);
    solveTranslation(1, v);
    double c[3] = {v[0], d > 1 ? v[1] : 0, d > 2 ? v[2] : 0};
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < d; ++j) B[i][j] -= c[j];
    for (int i = 0; i < n; ++i) v[i] = vec_dot(d, N[i], A[i]) - vec_dot(d, N[i], B[i]);
    rss = solveTranslation(0, v);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < d; ++j) A[i][j] -= v[j];
    return std::sqrt(rss / n);
  }
  for (int i = 0; i < n; ++i) {
    matVec(d, M, A[i], Out[i]);
    v[i] = vec_dot(d, N[i], Out[i]) - vec_dot(d, N[i], B[i]);
  }
  rss = solveTranslation(0, v);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < d; ++j) Out[i][j] -= v[j];
  return std::sqrt(rss / n);
}

double rigid_fit_eval(int d, const double* q, double* r, double** J, int code) {
  RigidRun& run_ = run();
  const int n = run_.n;
  double sse = 0;
  if ((code / 100) % 10) {
    cayley_rotation(d, q, run_.R);
    for (int i = 0; i < n; ++i) {
      matVec(d, run_.R, run_.A[i], run_.Out[i]);
      r[i] = vec_dot(d, run_.N[i], run_.Out[i]) - vec_dot(d, run_.N[i], run_.B[i]);
      run_.vm[i] = r[i];
    }
    sse = solveTranslation(0, run_.vm);
    for (int i = 0; i < n; ++i) r[i] -= vec_dot(d, run_.N[i], run_.vm);
  }
  if (code % 10) {
    cayley_rotation_derivatives(d, q, run_.R, run_.dR[0], run_.dR[1], run_.dR[2]);
    for (int k = 0; k < run_.p; ++k) {
      project_translation(0, run_.A, run_.B, run_.N, run_.dR[k], run_.Out, run_.vn);
      for (int i = 0; i < n; ++i) J[i][k] = vec_dot(d, run_.N[i], run_.Out[i]);
    }
  }
  return sse;
}

int frame_handedness(int d, double** U, double** V) {
  auto det = [d](double** M) {
    if (d == 2) return M[0][0] * M[1][1] - M[0][1] * M[1][0];
    return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
           M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
  };
  const double p = det(U) * det(V);
  return p > 0 ? 1 : (p < 0 ? -1 : 0);
}

double weighted_rigid_svd(int n, int d, double** A, double** B, const double* w, double** Out, double* scale,
                          double* t, double** R) {
  double cA[3] = {0, 0, 0}, cB[3] = {0, 0, 0};
  const double W = weighted_column_means(n, d, A, w, cA);
  weighted_column_means(n, d, B, w, cB);
  double** Ac = calloc_Dmatrix(n, d);
  double** Bc = calloc_Dmatrix(n, d);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < d; ++j) {
      Ac[i][j] = A[i][j] - cA[j];
      Bc[i][j] = B[i][j] - cB[j];
    }
  double hBlock[9] = {0}, uBlock[9] = {0}, vBlock[9] = {0};
  double* H[3] = {hBlock, hBlock + d, hBlock + 2 * d};
  double* U[3] = {uBlock, uBlock + d, uBlock + 2 * d};
  double* V[3] = {vBlock, vBlock + d, vBlock + 2 * d};
  for (int i = 0; i < n; ++i)
    for (int a = 0; a < d; ++a)
      for (int b = 0; b < d; ++b) H[a][b] += w[i] * Bc[i][a] * Ac[i][b];
  double sv[4] = {0}, e[3] = {0}, work[3] = {0};
  double rms = 0;
  if (SVDM(H, d, d, sv, e, U, V, work, 11, 0, nullptr) == 0) {
    int k = 0;
    for (int i = 1; i < d; ++i)
      if (sv[i] < sv[k]) k = i;
    const int sgn = frame_handedness(d, U, V);
    for (int i = 0; i < d; ++i) U[i][k] *= sgn;
    for (int i = 0; i < d; ++i)
      for (int j = 0; j < d; ++j) {
        double s = 0;
        for (int l = 0; l < d; ++l) s += U[i][l] * V[j][l];
        R[i][j] = s;
      }
  } else {
    for (int i = 0; i < d; ++i)
      for (int j = 0; j < d; ++j) R[i][j] = i == j ? 1 : 0;
  }
  double S = 0, SA = 0;
  double ra[3];
  for (int i = 0; i < n; ++i) {
    matVec(d, R, Ac[i], ra);
    S += w[i] * vec_dot(d, Bc[i], ra);
    SA += w[i] * vec_dot(d, Ac[i], Ac[i]);
  }
  *scale = (S > 0 && SA != 0) ? S / SA : 1;
  matVec(d, R, cA, ra);
  for (int j = 0; j < d; ++j) t[j] = cB[j] - ra[j];
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    matVec(d, R, Ac[i], ra);
    double ei[3];
    for (int j = 0; j < d; ++j) ei[j] = Bc[i][j] - ra[j];
    for (int j = 0; j < d; ++j) Out[i][j] = B[i][j] - ei[j];
    sum += w[i] * vec_dot(d, ei, ei);
  }
  if (W != 0) rms = std::sqrt(sum / W);
  free_Dmatrix(&Ac);
  free_Dmatrix(&Bc);
  return rms;
}

int check_rigid_optimality(double** R, double** A0, double** Out, double** B0, double** N) {
  RigidRun& r = run();
  const int n = r.n, d = r.d;
  double Vt[3] = {0, 0, 0}, Vr[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    const double u = vec_dot(d, N[i], Out[i]) - vec_dot(d, N[i], B0[i]);
    for (int j = 0; j < d; ++j) Vt[j] += u * N[i][j];
    double g[3] = {0, 0, 0};
    for (int a = 0; a < d; ++a)
      for (int b = 0; b < d; ++b) g[a] += R[b][a] * N[i][b];
    if (d == 3) {
      double c[3];
      cross3(g, A0[i], c);
      for (int j = 0; j < 3; ++j) Vr[j] += u * c[j];
    } else {
      Vr[0] += u * (g[0] * A0[i][1] - g[1] * A0[i][0]);
    }
  }
  double eps, change;
  lm_get_tolerances(&eps, &change);
  const double rootN = std::sqrt(static_cast<double>(n));
  const double nt = vec_norm(d, Vt);
  const double nr = d == 3 ? vec_norm(3, Vr) : std::fabs(Vr[0]);
  std::printf("epsilon = %le\n", eps);
  std::printf("||Vt||/sqrt(n)  = %le\n", nt / rootN);
  std::printf("||Vr||/sqrt(n)  = %le\n", nr / rootN);
  if (nt > eps * rootN) return 1;
  if (nr > std::sqrt(eps) * rootN) return -1;
  return 0;
}

int fit_rigid_levmq(const double* w, double* q, double* T, const double*, double* gradient, double* rms) {
  RigidRun& r = run();
  const int n = r.n, d = r.d, p = r.p;
  lm_set_defaults();
  lm_set_tolerances(1e-7, 1e-9);
  levmq_set_defaults();
  copy_Dmatrix(n, d, r.N, r.Nmat);
  copy_Dmatrix(n, d, r.A, r.A0);
  copy_Dmatrix(n, d, r.B, r.B0);
  for (int k = 0; k < p; ++k) q[k] = 0;
  double scale = 1;
  weighted_rigid_svd(n, d, r.A, r.B, w, r.A, &scale, T, r.R0);
  *rms = project_translation(1, r.A, r.B, r.N, nullptr, nullptr, T);
  double trial[3] = {0, 0, 0}, sse = 0, lambda = 0;
  const int result = lm_minimize(n, p, d, q, trial, &sse, &lambda, gradient);
  cayley_rotation(d, q, r.Rq);
  mat_mult(d, d, d, r.Rq, r.R0, r.R);
  *rms = project_translation(0, r.A0, r.B0, r.N, r.R, r.Out, T);
  for (int j = 0; j < d; ++j) T[j] = -T[j];
  if (check_rigid_optimality(r.R, r.A0, r.Out, r.B0, r.N) != 0)
    std::fputs("Possibly inaccurate result, try smaller EPSILON.\n", stderr);
  rigid_fit_release();
  return result;
}
