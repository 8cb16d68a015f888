#include "geometry/curves/FitFrame.h"

#include <cmath>

#include "geometry/numeric/kernels.h"
#include "geometry/numeric/pointfit.h"
#include "platform/crt/Rand.h"

namespace {

double g_orientRef[3] = {0, 0, 1};

}  // namespace

double* fit_orient_ref() { return g_orientRef; }

double fit_axis_to_z(const double* n, double* k) {
  k[0] = n[1];
  k[1] = -n[0];
  k[2] = 0;
  const double a = std::fabs(k[0]), b = std::fabs(k[1]);
  const double mx = a > b ? a : b, mn = a > b ? b : a;
  const double len = mx == 0 ? 0 : mx * std::sqrt(1 + (mn / mx) * (mn / mx));
  if (len < 1e-12) return 0;
  k[0] /= len;
  k[1] /= len;
  double c = n[2];
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  return std::acos(c);
}

void fit_axis_matrix(const double* k, double t, double** R) {
  const double c = std::cos(t), s = std::sin(t), v = 1 - c;
  R[0][0] = c + v * k[0] * k[0];
  R[0][1] = v * k[0] * k[1] - s * k[2];
  R[0][2] = v * k[0] * k[2] + s * k[1];
  R[1][0] = v * k[0] * k[1] + s * k[2];
  R[1][1] = c + v * k[1] * k[1];
  R[1][2] = v * k[1] * k[2] - s * k[0];
  R[2][0] = v * k[0] * k[2] - s * k[1];
  R[2][1] = v * k[1] * k[2] + s * k[0];
  R[2][2] = c + v * k[2] * k[2];
}

double fitnorm(int count, int dim, double** P, double* normalOut, double* centroid, double** R, int* orientFlag,
               double* scale) {
  mat_column_means(count, dim, P, centroid);
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < dim; ++c) P[i][c] -= centroid[c];
  double residual = 0;
  if (dim == 3) {
    double n[3] = {0, 0, 1};
    residual = fit_plane_points(count, P, n);
    if (residual < 0) {
      residual = 0;
      n[0] = 0;
      n[1] = 0;
      n[2] = 1;
    }
    if (orientFlag && *orientFlag == 1) {
      const double c = n[0] * g_orientRef[0] + n[1] * g_orientRef[1] + n[2] * g_orientRef[2];
      if (std::fabs(c) < 0.8) *orientFlag = -1;
      if (c < 0)
        for (double& v : n) v = -v;
    }
    if (normalOut)
      for (int c = 0; c < 3; ++c) normalOut[c] = n[c];
    double k[3];
    const double angle = fit_axis_to_z(n, k);
    if (angle == 0) {
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) R[i][j] = i == j ? 1 : 0;
    } else {
      fit_axis_matrix(k, angle, R);
    }
    for (int i = 0; i < count; ++i) {
      double q[3];
      for (int r = 0; r < 3; ++r) q[r] = R[r][0] * P[i][0] + R[r][1] * P[i][1] + R[r][2] * P[i][2];
      for (int r = 0; r < 3; ++r) P[i][r] = q[r];
    }
  }
  if (*scale == 1) return residual;
  double a = 0;
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < dim; ++c) a = std::fmax(a, std::fabs(P[i][c]));
  if (a > 2) {
    *scale = a / 2;
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < dim; ++c) P[i][c] /= *scale;
    return residual / (*scale * *scale);
  }
  *scale = 1;
  return residual;
}

void fitdenorm(int count, int dim, double** P, const double* centroid, double** R, double scale) {
  for (int i = 0; i < count; ++i) {
    if (scale != 1)
      for (int c = 0; c < dim; ++c) P[i][c] *= scale;
    if (dim == 3) {
      double q[3];
      for (int r = 0; r < 3; ++r) q[r] = R[0][r] * P[i][0] + R[1][r] * P[i][1] + R[2][r] * P[i][2];
      for (int r = 0; r < 3; ++r) P[i][r] = q[r];
    }
    for (int c = 0; c < dim; ++c) P[i][c] += centroid[c];
  }
}

void netdenorm(int uLast, int vLast, double** X, double** Y, double** Z, const double* centroid, double** R,
               double scale) {
  for (int i = 0; i <= uLast; ++i)
    for (int j = 0; j <= vLast; ++j) {
      double p[3] = {X[i][j] * scale, Y[i][j] * scale, Z[i][j] * scale};
      double q[3];
      for (int r = 0; r < 3; ++r) q[r] = R[0][r] * p[0] + R[1][r] * p[1] + R[2][r] * p[2];
      X[i][j] = q[0] + centroid[0];
      Y[i][j] = q[1] + centroid[1];
      Z[i][j] = q[2] + centroid[2];
    }
}

double surfnorm(int count, double** P, double* centroid, double** R, double* scale) {
  int orient = 1;
  const double residual = fitnorm(count, 3, P, nullptr, centroid, R, &orient, scale);
  double o[3];
  for (int r = 0; r < 3; ++r) o[r] = R[r][0] * g_orientRef[0] + R[r][1] * g_orientRef[1] + R[r][2] * g_orientRef[2];
  for (int r = 0; r < 3; ++r) g_orientRef[r] = o[r];
  jitter(count, P, 3, 0);
  return residual;
}

double fitnorm_rms(int count, int dim, double** P, double* normalOut, double* centroid, double** R,
                   int* orientFlag, double* scale) {
  jitter(count, P, dim, 0);
  const double residual = fitnorm(count, dim, P, normalOut, centroid, R, orientFlag, scale);
  return count > 5 ? std::sqrt(residual / (count - 5)) : residual;
}

void fitdenorm_release(int count, int dim, double** P, const double* centroid, double** R, double scale) {
  fitdenorm(count, dim, P, centroid, R, scale);
  free_plane_fit_workspace();
}

void jitter(int count, double** P, int dim, double amplitude) {
  crt_srand(1);
  const double k = amplitude == 0 ? 3.0518509475997194e-15 : amplitude * 3.0518509475997192e-05;
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < dim; ++c) P[i][c] += crt_rand() * k;
}

double fit_circle3(int dim, double** P, double* centre, double* normal) {
  double e1[3] = {0, 0, 0}, e2[3] = {0, 0, 0};
  const int d = dim == 3 ? 3 : 2;
  for (int c = 0; c < d; ++c) {
    e1[c] = P[1][c] - P[0][c];
    e2[c] = P[2][c] - P[0][c];
  }
  if (dim == 3) {
    double n[3];
    cross3(e1, e2, n);
    const double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    if (std::sqrt(nn) <= 1e-14) return -1;
    const double a = vec_dot(3, e1, e1), b = vec_dot(3, e2, e2), ab = vec_dot(3, e1, e2);
    double l[3];
    for (int c = 0; c < 3; ++c) l[c] = (a * (b - ab) * e2[c] + b * (a - ab) * e1[c]) / (2 * nn);
    for (int c = 0; c < 3; ++c) {
      centre[c] = P[0][c] + l[c];
      normal[c] = n[c] / std::sqrt(nn);
    }
    return vec_norm(3, l);
  }
  normal[0] = 0;
  normal[1] = 0;
  normal[2] = 1;
  const double c = e1[0] * e2[1] - e1[1] * e2[0];
  if (std::fabs(c) <= 1e-14) return -1;
  const double m = P[0][0] * P[0][0] + P[0][1] * P[0][1];
  const double o = (P[1][0] * P[1][0] + P[1][1] * P[1][1] - m) / 2;
  const double mp = (P[2][0] * P[2][0] + P[2][1] * P[2][1] - m) / 2;
  centre[0] = (e2[1] * o - e1[1] * mp) / c;
  centre[1] = (e1[0] * mp - e2[0] * o) / c;
  return std::hypot(P[1][0] - centre[0], P[1][1] - centre[1]);
}
