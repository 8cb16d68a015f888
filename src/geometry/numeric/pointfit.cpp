#include "geometry/numeric/pointfit.h"

#include <cmath>

#include "geometry/numeric/alloc.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/eigen.h"

namespace {
double** s_points = nullptr;   // rows x 3 workspace kept for the callers that size it
double* s_work = nullptr;
double** s_v = nullptr;        // principal directions as columns, largest spread first
double s_sv[3];                // root sums of squares along them
int s_rows = 0;

// Principal directions of the rows about the origin: the eigenvectors of the scatter
// matrix (one pass over the points), then the sums of squares along them summed again
// from the points, which keeps small residuals exact. The same directions and values
// as the singular value decomposition of the points, in a fraction of its time.
int decompose(int rows, double** P, int firstSum = 0) {
  if (!s_v) s_v = calloc_Dmatrix(3, 3);
  double S[3][3] = {};
  for (int i = 0; i < rows; ++i) {
    const double x = P[i][0], y = P[i][1], z = P[i][2];
    S[0][0] += x * x;
    S[0][1] += x * y;
    S[0][2] += x * z;
    S[1][1] += y * y;
    S[1][2] += y * z;
    S[2][2] += z * z;
  }
  S[1][0] = S[0][1];
  S[2][0] = S[0][2];
  S[2][1] = S[1][2];
  double* rowsS[3] = {S[0], S[1], S[2]};
  double lambda[3];
  sym_eigen(3, rowsS, s_v, lambda, 1);
  for (double v : lambda)
    if (!std::isfinite(v)) return 0;
  // Only the sums a caller reads (from firstSum on) go through the points again; the
  // others are taken from the eigenvalues.
  double sum[3] = {0, 0, 0};
  for (int i = 0; i < rows; ++i)
    for (int k = firstSum; k < 3; ++k) {
      const double t = s_v[0][k] * P[i][0] + s_v[1][k] * P[i][1] + s_v[2][k] * P[i][2];
      sum[k] += t * t;
    }
  for (int k = 0; k < 3; ++k) s_sv[k] = std::sqrt(k < firstSum ? std::fmax(lambda[k], 0.0) : sum[k]);
  return 1;
}
}  // namespace

void plane_fit_workspace(int rows) {
  if (rows < 1) rows = 1;
  resize_Dvector(&s_work, rows);
  if (!s_points) s_points = calloc_Dmatrix(rows, 3);
  else resize_Dmatrix(&s_points, s_rows, 3, rows, 3);
  if (!s_v) s_v = calloc_Dmatrix(3, 3);
  s_rows = rows;
}

void free_plane_fit_workspace() {
  free_Dvector(&s_work);
  free_Dmatrix(&s_points);
  free_Dmatrix(&s_v);
  s_rows = 0;
}

double fit_plane_points(int rows, double** P, double* normal) {
  if (rows < 2) return -1;
  if (rows == 2) {
    normal[0] = P[1][1] - P[0][1];
    normal[1] = P[0][0] - P[1][0];
    normal[2] = 0;
    vec_normalize(2, normal);
    return 0;
  }
  if (!decompose(rows, P, 2)) return -1;
  for (int i = 0; i < 3; ++i) normal[i] = s_v[i][2];
  // With fewer rows than columns the third value is not computed: it is 0.
  const double s2 = rows >= 3 ? s_sv[2] : 0;
  return s2 * s2;
}

double fit_line_points(int rows, double** P, double* dir) {
  if (rows < 1) return -1;
  if (!decompose(rows, P, 1)) return -1;
  for (int i = 0; i < 3; ++i) dir[i] = s_v[i][0];
  const double s1 = rows >= 2 ? s_sv[1] : 0;
  const double s2 = rows >= 3 ? s_sv[2] : 0;
  return s1 * s1 + s2 * s2;
}

int fit_frame_points(int rows, double** P, double* dir, double* normal, double* second, double* lineResidual,
                     double* planeResidual) {
  if (rows <= 2) return 1;
  if (!decompose(rows, P)) return -1;
  for (int i = 0; i < 3; ++i) {
    dir[i] = s_v[i][0];
    second[i] = s_v[i][1];
    normal[i] = s_v[i][2];
  }
  *lineResidual = s_sv[1] * s_sv[1] + s_sv[2] * s_sv[2];
  *planeResidual = s_sv[2] * s_sv[2];
  return 0;
}

double principal_axis2(int rows, double** P, double* angle) {
  double S = 0, C = 0;
  for (int r = 0; r < rows; ++r) {
    S += P[r][0] * P[r][0] - P[r][1] * P[r][1];
    C += P[r][0] * P[r][1];
  }
  const double a = S == 0 ? M_PI / 4 : std::atan2(2 * C / S, 1) / 2;
  const double b = a + M_PI / 2;
  auto residual = [&](double ang) {
    const double sn = std::sin(ang), cs = std::cos(ang);
    double t = 0;
    for (int r = 0; r < rows; ++r) {
      const double d = P[r][0] * sn - P[r][1] * cs;
      t += d * d;
    }
    return t;
  };
  const double ra = residual(a), rb = residual(b);
  if (rb < ra) {
    *angle = b;
    return rb;
  }
  *angle = a;
  return ra;
}

double project_to_plane(void*, void*, const double* plane, const double* q, void*, double* out, int flag) {
  const double t = (q[0] - plane[0]) * plane[3] + (q[1] - plane[1]) * plane[4] + (q[2] - plane[2]) * plane[5];
  if (flag)
    for (int i = 0; i < 3; ++i) out[i] = q[i] - t * plane[3 + i];
  return t;
}

double project_to_plane3(const double* point, const double* normal, const double* q, double* out, int flag) {
  const double plane[6] = {point[0], point[1], point[2], normal[0], normal[1], normal[2]};
  return std::fabs(project_to_plane(nullptr, nullptr, plane, q, nullptr, out, flag));
}

double point_line_distance(int dim, const double* line, const double* q, double* out, int flag) {
  if (dim > 3) dim = 3;
  double v[3] = {0, 0, 0};
  for (int i = 0; i < dim; ++i) v[i] = q[i] - line[i];
  const double f = vec_dot(dim, v, line + dim);
  const double h = vec_norm(dim, v);
  if (flag == 1)
    for (int i = 0; i < dim; ++i) out[i] = line[i] + f * line[dim + i];
  const double sq = (h - f) * (h + f);
  return sq > 0 ? std::sqrt(sq) : 0;   // rounding may leave a tiny negative
}

double point_line_distance3(void*, int dim, const double* line, const double* q, void*, double* out, int flag) {
  return point_line_distance(dim, line, q, out, flag);
}
