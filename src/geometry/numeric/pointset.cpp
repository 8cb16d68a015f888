#include "geometry/numeric/pointset.h"

#include <cmath>
#include <cstdint>

#include "geometry/numeric/kernels.h"
#include "geometry/numeric/pointfit.h"
#include "platform/crt/Rand.h"

// One pass over the rows. Adding a zero changes nothing but the sign of a zero
// entry, which is kept as it was.
void add_to_columns(int rows, int cols, const double* v, double** A) {
  for (int r = 0; r < rows; ++r)
    for (int j = 0; j < cols; ++j)
      if (v[j] != 0) A[r][j] += v[j];
}

void subtract_from_columns(int rows, int cols, const double* v, double** A) {
  for (int r = 0; r < rows; ++r)
    for (int j = 0; j < cols; ++j)
      if (v[j] != 0) A[r][j] -= v[j];
}

double axis_angle_to_z(const double* nrm, double* axis) {
  double c = nrm[2];
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  const double ax[3] = {nrm[1], -nrm[0], 0};
  const double len = std::hypot(ax[0], ax[1]);
  if (len < 1e-12) {
    for (int i = 0; i < 3; ++i) axis[i] = nrm[i];
    return 0;
  }
  for (int i = 0; i < 3; ++i) axis[i] = ax[i] / len;
  return std::acos(c);
}

void axis_angle_matrix(const double* a, double angle, double R[3][3]) {
  const double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
  const double cross[3][3] = {{0, -a[2], a[1]}, {a[2], 0, -a[0]}, {-a[1], a[0], 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) R[i][j] = (i == j ? c : 0) + s * cross[i][j] + k * a[i] * a[j];
}

void rotate_points2(int rows, double** P, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  for (int r = 0; r < rows; ++r) {
    const double x = P[r][0], y = P[r][1];
    P[r][0] = c * x - s * y;
    P[r][1] = s * x + c * y;
  }
}

void transform_points(int rows, int dim, const double M[3][3], double** P) {
  const int d = dim == 3 ? 3 : 2;
  for (int r = 0; r < rows; ++r) {
    double q[3] = {0, 0, 0};
    for (int i = 0; i < d; ++i)
      for (int j = 0; j < d; ++j) q[i] += M[i][j] * P[r][j];
    for (int i = 0; i < d; ++i) P[r][i] = q[i];
  }
}

void transform_points_t(int rows, int dim, const double M[3][3], double** P) {
  const int d = dim == 3 ? 3 : 2;
  for (int r = 0; r < rows; ++r) {
    double q[3] = {0, 0, 0};
    for (int i = 0; i < d; ++i)
      for (int j = 0; j < d; ++j) q[i] += M[j][i] * P[r][j];
    for (int i = 0; i < d; ++i) P[r][i] = q[i];
  }
}

void mat_vec_inplace(int n, double** M, double* x) {
  double t[16];
  if (n < 1 || n > 16) return;
  mat_vec_mult(n, n, M, x, t);
  vec_copy(n, t, x);
}

void to_frame_point(int dim, double* p, const double* origin, const double M[3][3], double s) {
  if (dim == 3) {
    const double v[3] = {p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]};
    for (int i = 0; i < 3; ++i) p[i] = M[i][0] * v[0] + M[i][1] * v[1] + M[i][2] * v[2];
  } else {
    p[0] -= origin[0];
    p[1] -= origin[1];
  }
  if (s != 1)
    for (int i = 0; i < (dim == 3 ? 3 : 2); ++i) p[i] /= s;
}

void to_frame_points(int rows, int dim, double** P, const double* origin, const double M[3][3], double s) {
  for (int r = 0; r < rows; ++r) to_frame_point(dim, P[r], origin, M, s);
}

void from_frame_point(int dim, double* p, const double* origin, const double M[3][3], double s) {
  const int d = dim == 3 ? 3 : 2;
  if (s != 1)
    for (int i = 0; i < d; ++i) p[i] *= s;
  if (dim == 3) {
    const double v[3] = {p[0], p[1], p[2]};
    for (int i = 0; i < 3; ++i) p[i] = M[0][i] * v[0] + M[1][i] * v[1] + M[2][i] * v[2];
  }
  for (int i = 0; i < d; ++i) p[i] += origin[i];
}

void from_frame_points(int rows, int dim, double** P, const double* origin, const double M[3][3], double s) {
  for (int r = 0; r < rows; ++r) from_frame_point(dim, P[r], origin, M, s);
}

// The runtime's sequence from seed 1, run on a state of its own: equal data get equal
// jitter, and the program's random sequence is neither reseeded nor advanced.
void add_noise(int rows, double** P, int cols, double amplitude) {
  std::uint32_t seed = 1;
  for (int r = 0; r < rows; ++r)
    for (int j = 0; j < cols; ++j) P[r][j] += amplitude * crt_rand_r(&seed) / 32767.0;
}

double circle_3points(int dim, double** P, double* centre, double* normal) {
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  const int d = dim == 3 ? 3 : 2;
  for (int i = 0; i < d; ++i) {
    a[i] = P[1][i] - P[0][i];
    b[i] = P[2][i] - P[0][i];
  }
  if (dim == 3) {
    cross3(a, b, normal);
    const double g = vec_norm(3, normal);
    if (!(g > 1e-14)) return -1;
    const double aa = vec_dot(3, a, a), bb = vec_dot(3, b, b), ab = vec_dot(3, a, b);
    const double f1 = bb * (aa - ab) / (2 * g * g), f2 = aa * (bb - ab) / (2 * g * g);
    double off[3];
    for (int i = 0; i < 3; ++i) {
      off[i] = f1 * a[i] + f2 * b[i];
      centre[i] = P[0][i] + off[i];
      normal[i] /= g;
    }
    return vec_norm(3, off);
  }
  normal[0] = normal[1] = 0;
  normal[2] = 1;
  const double D = a[0] * b[1] - b[0] * a[1];
  if (!(std::fabs(D) > 1e-14)) return -1;
  const double t = (P[1][0] * P[1][0] + P[1][1] * P[1][1] - P[0][0] * P[0][0] - P[0][1] * P[0][1]) / 2;
  const double o = (P[2][0] * P[2][0] + P[2][1] * P[2][1] - P[0][0] * P[0][0] - P[0][1] * P[0][1]) / 2;
  centre[0] = (b[1] * t - a[1] * o) / D;
  centre[1] = (a[0] * o - b[0] * t) / D;
  return std::hypot(P[1][0] - centre[0], P[1][1] - centre[1]);
}

double normalize_points(int rows, int dim, double** P, double* mean, double* normal, double R[3][3]) {
  const int cols = dim == 3 ? 3 : 2;
  add_noise(rows, P, cols, 1e-10);
  mat_column_means(rows, cols, P, mean);
  subtract_from_columns(rows, cols, mean, P);
  if (dim != 3) return 0;
  const double residual = fit_plane_points(rows, P, normal);
  double axis[3];
  const double angle = axis_angle_to_z(normal, axis);
  axis_angle_matrix(axis, angle, R);
  transform_points(rows, 3, R, P);
  return rows > 5 ? std::sqrt(residual / (rows - 5)) : residual;
}

void denormalize_points(int rows, int dim, double** P, const double* mean, const double R[3][3]) {
  if (dim == 3) transform_points_t(rows, 3, R, P);
  add_to_columns(rows, dim == 3 ? 3 : 2, mean, P);
  free_plane_fit_workspace();
}
