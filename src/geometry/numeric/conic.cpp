#include "geometry/numeric/conic.h"

#include <cmath>
#include <initializer_list>

#include "geometry/numeric/alloc.h"
#include "geometry/numeric/eigen.h"
#include "geometry/numeric/element_fit.h"
#include "geometry/numeric/element_lm.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/pointset.h"

namespace {

struct ConicWork {
  double** S = nullptr;
  double** K = nullptr;
  double** X = nullptr;
  double** V = nullptr;
  double** M = nullptr;
  double** W = nullptr;
};

ConicWork& work() {
  static ConicWork w;
  return w;
}

void designRow(double x, double y, double* d) {
  d[0] = x * x;
  d[1] = x * y;
  d[2] = y * y;
  d[3] = x;
  d[4] = y;
  d[5] = 1;
}

// Data on an exact conic make the scatter matrix singular: the conic is then its
// null vector, scaled to 4AC - B^2 = 1. Returns false when that vector is no ellipse.
bool exactConic(int n, double** points, double* a) {
  ConicWork& w = work();
  mat_zero(6, 6, w.W);
  double d[6];
  for (int k = 0; k < n; ++k) {
    designRow(points[k][0], points[k][1], d);
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) w.W[i][j] += d[i] * d[j];
  }
  double lambda[6];
  sym_eigen(6, w.W, w.V, lambda, 1);
  for (int i = 0; i < 6; ++i) a[i] = w.V[i][5];
  const double c = 4 * a[0] * a[2] - a[1] * a[1];
  if (!(c > 0)) return false;
  const double s = 1 / std::sqrt(c);
  for (int i = 0; i < 6; ++i) a[i] *= s;
  return true;
}

double algebraicRms(int n, double** points, const double* a) {
  double s = 0, d[6];
  for (int k = 0; k < n; ++k) {
    designRow(points[k][0], points[k][1], d);
    const double r = vec_dot(6, a, d);
    s += r * r;
  }
  return std::sqrt(s / n);
}

}  // namespace

void alloc_conic_work() {
  ConicWork& w = work();
  if (w.S) return;
  for (double*** m : {&w.S, &w.K, &w.X, &w.V, &w.M, &w.W}) *m = calloc_Dmatrix(6, 6);
}

void free_conic_work() {
  ConicWork& w = work();
  for (double*** m : {&w.S, &w.K, &w.X, &w.V, &w.M, &w.W}) free_Dmatrix(m);
}

bool conic_work_allocated() { return work().S != nullptr; }

double fit_conic(int n, double** points, double* coefficients) {
  const bool own = !conic_work_allocated();
  if (own) alloc_conic_work();
  ConicWork& w = work();
  mat_zero(6, 6, w.S);
  double d[6];
  for (int k = 0; k < n; ++k) {
    designRow(points[k][0], points[k][1], d);
    for (int i = 0; i < 6; ++i)
      for (int j = i; j < 6; ++j) w.S[j][i] += d[i] * d[j];
  }
  mat_zero(6, 6, w.K);
  w.K[0][2] = w.K[2][0] = 2;
  w.K[1][1] = -1;
  double a[6];
  double rms = -1;
  bool singular = cholesky_decomp(6, w.S) != 0;
  for (int i = 0; i < 6 && !singular; ++i) singular = !(w.S[i][i] > 1e-150);
  if (singular) {
    if (n > 0 && exactConic(n, points, a)) rms = algebraicRms(n, points, a);
  } else {
    chol_forward_solve(6, w.S, w.X, w.K);     // X = L^-1 K
    chol_forward_solve_t(6, w.S, w.M, w.X);   // M = L^-1 X^T = L^-1 K L^-T
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < i; ++j) w.M[j][i] = w.M[i][j];
    double lambda[6];
    sym_eigen(6, w.M, w.V, lambda, 1);
    const double mu = lambda[0];
    if (mu > 0) {
      const double s = 1 / std::sqrt(mu);
      for (int i = 5; i >= 0; --i) {
        double v = w.V[i][0] * s;
        for (int k = i + 1; k < 6; ++k) v -= w.S[k][i] * a[k];
        a[i] = v / w.S[i][i];
      }
      rms = mu > 1e10 ? algebraicRms(n, points, a) : s / std::sqrt(static_cast<double>(n));
    }
  }
  if (rms >= 0) {
    // The eigenvector's sign is free; an ellipse is reported with A + C > 0.
    if (a[0] + a[2] < 0)
      for (double& x : a) x = -x;
    for (int i = 0; i < 6; ++i) coefficients[i] = a[i];
  }
  if (own) free_conic_work();
  return rms;
}

double jacobi_rotation_2x2(double* a, double* c, double b, double* cosine, double* sine) {
  double cs = 1, sn = 0;
  if (b != 0) {
    const double theta = (*c - *a) / (2 * b);
    const double t = theta >= 0 ? 1 / (theta + std::sqrt(theta * theta + 1))
                                : -1 / (std::sqrt(theta * theta + 1) - theta);
    cs = 1 / std::sqrt(t * t + 1);
    sn = t * cs;
  }
  const double a0 = *a, c0 = *c;
  *a = c0 * sn * sn + a0 * cs * cs - 2 * b * sn * cs;
  *c = 2 * b * sn * cs + c0 * cs * cs + a0 * sn * sn;
  *cosine = cs;
  *sine = sn;
  return std::atan2(sn, cs);
}

int conic_to_ellipse(double* q) {
  if (q[0] <= 0 || q[2] <= 0) return 1;
  double A = q[0], C = q[2], c, s;
  const double phi = jacobi_rotation_2x2(&A, &C, q[1] / 2, &c, &s);
  const double f = q[4] / 2, g = q[3] / 2;
  const double l = (s * f - g * c) / A;
  const double h = -(f * c + s * g) / C;
  const double cx = c * l + s * h, cy = h * c - s * l;
  const double k = 1 / (h * h * C + A * l * l - q[5]);
  const double ax1 = 1 / std::sqrt(A * k), ax2 = 1 / std::sqrt(C * k);
  if (ax1 < ax2) {
    q[0] = ax2;
    q[1] = ax1;
    q[2] = 1.5707963267948966 - phi;
  } else {
    q[0] = ax1;
    q[1] = ax2;
    q[2] = -phi;
  }
  q[3] = cx;
  q[4] = cy;
  return 0;
}

void circularize_points(int n, double** points, double** foot, int mode) {
  const CElementFitServices& sv = ElementFitServices();
  if (!sv.fit_ellipse_element) return;
  FitElement* e = new_fit_element(11);
  if (!e) return;
  element_fit_setup(n, e);
  double p[5] = {0, 0, 0, 0, 0};
  const int ok = sv.fit_ellipse_element(n, points, foot, p, e->freeFlags, e->openFlags);
  element_fit_release(e);
  free_fit_element(e);
  if (ok < 0 || p[3] <= 0 || p[4] <= 0) return;
  const double alpha = p[2];
  const double q = std::fmin(p[3], p[4]) / std::fmax(p[3], p[4]);
  const double centre[2] = {p[0], p[1]};
  subtract_from_columns(n, 2, centre, points);
  rotate_points2(n, points, -alpha);
  for (int i = 0; i < n; ++i) points[i][0] *= q;
  rotate_points2(n, points, alpha);
  add_to_columns(n, 2, centre, points);
  if (mode == 2) {
    element_fit_free_rotation();
    return;
  }
  double** R = element_fit_rotation();
  const double e2 = std::sqrt(1 - q * q);
  const double u1[3] = {e2 * std::cos(alpha), e2 * std::sin(alpha), q};
  const double u2[3] = {-u1[0], -u1[1], q};
  double m1[3], m2[3];
  mat_vec_mult(3, 3, R, u1, m1);
  mat_vec_mult(3, 3, R, u2, m2);
  const double* u = std::fabs(m1[2]) >= std::fabs(m2[2]) ? m1 : m2;
  double axis[3];
  const double angle = axis_angle_to_z(u, axis);
  double Rz[3][3];
  axis_angle_matrix(axis, angle, Rz);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) R[i][j] = Rz[i][j];
}
