#include "geometry/numeric/cylcone.h"

#include <cmath>

#include "geometry/numeric/element_fit.h"
#include "geometry/numeric/element_lm.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/pointfit.h"
#include "geometry/numeric/pointset.h"
#include "geometry/numeric/smallkernels.h"

namespace {

int g_permutation = 2;

struct AxisGeometry {
  double a[3], u[3];
  double h, D, rho;
};

AxisGeometry geometryOf(const double* p, const double* point) {
  AxisGeometry g;
  unit_axis(p, g.a);
  for (int i = 0; i < 3; ++i) g.u[i] = point[i] - p[i];
  g.h = vec_dot(3, g.u, g.a);
  g.D = vec_norm(3, g.u);
  const double prod = (g.D - g.h) * (g.D + g.h);
  g.rho = prod > 0 ? std::sqrt(prod) : 0;
  return g;
}

// Derivative of the unit axis along ax (k = 0) or ay (k = 1), dotted with v; a zero
// axis z component contributes nothing.
double axisDerivativeDot(const double* a, int k, const double* v) {
  double s = v[k];
  if (a[2] != 0) s -= v[2] * a[k] / a[2];
  return s;
}

// Moves v's coordinates by the permutation (forward) or its inverse.
void applyPermutation(double* v, bool forward) {
  if (g_permutation == 2) return;
  const double x = v[0], y = v[1], z = v[2];
  // Code 0: (x, y, z) -> (y, z, x); code 1: (x, y, z) -> (z, x, y).
  const bool shiftLeft = (g_permutation == 0) == forward;
  if (shiftLeft) {
    v[0] = y;
    v[1] = z;
    v[2] = x;
  } else {
    v[0] = z;
    v[1] = x;
    v[2] = y;
  }
}

}  // namespace

void unit_axis(const double* p, double* a) {
  a[0] = p[3];
  a[1] = p[4];
  const double s = p[3] * p[3] + p[4] * p[4];
  a[2] = (p[7] < 0 ? -1 : 1) * std::sqrt(1 - (s < 1 ? s : 1));
}

double cylinder_distance(int, const double* p, const double* point, double* foot, int flag) {
  const AxisGeometry g = geometryOf(p, point);
  const double R = p[5];
  double k = 0;
  if (R != 0) {
    const double prod = ((g.D - g.h) / R) * ((g.D + g.h) / R);
    k = prod > 0 ? std::sqrt(prod) : 0;
  }
  const double dist = R != 0 ? (k - 1) * R : g.rho;
  if (flag == 1) {
    const double m = k != 0 ? 1 / k - 1 : 0;
    for (int i = 0; i < 3; ++i) foot[i] = point[i] + m * (g.u[i] - g.h * g.a[i]);
  }
  return dist;
}

double cone_distance(int, const double* p, const double* point, double* foot, int flag) {
  const AxisGeometry g = geometryOf(p, point);
  const double c = std::cos(p[6]), s = std::sin(p[6]);
  const double dist = g.rho * c - g.h * s - p[5];
  if (flag == 1) {
    const double f = g.rho != 0 ? 1 - (dist / g.rho) * c : 1;
    const double along = (1 - f) * (g.h + g.rho * std::tan(p[6]));
    for (int i = 0; i < 3; ++i) foot[i] = p[i] + f * g.u[i] + along * g.a[i];
  }
  return dist;
}

void cylinder_derivatives(int, const double* point, const double* p, double* row) {
  const AxisGeometry g = geometryOf(p, point);
  const double R = p[5] != 0 ? p[5] : 1;
  double e[3];
  for (int i = 0; i < 3; ++i) e[i] = (g.u[i] - g.h * g.a[i]) / R;
  for (int i = 0; i < 3; ++i) row[i] = -e[i];
  row[3] = -g.h * axisDerivativeDot(g.a, 0, e);
  row[4] = -g.h * axisDerivativeDot(g.a, 1, e);
  row[5] = -1;
  row[6] = 0;
  row[7] = 0;
}

void cone_derivatives(int, const double* point, const double* p, double* row) {
  const AxisGeometry g = geometryOf(p, point);
  const double rho = g.rho > 0 ? g.rho : 1e-8;
  const double c = std::cos(p[6]), s = std::sin(p[6]);
  double e[3];
  for (int i = 0; i < 3; ++i) e[i] = (g.u[i] - g.h * g.a[i]) / rho;
  for (int i = 0; i < 3; ++i) row[i] = -c * e[i] + s * g.a[i];
  // d rho / d a = -h e, d h / d a = rho e (along the constrained axis directions).
  const double f = -g.h * c - rho * s;
  row[3] = f * axisDerivativeDot(g.a, 0, e);
  row[4] = f * axisDerivativeDot(g.a, 1, e);
  row[5] = -1;
  row[6] = -g.rho * s - g.h * c;
  row[7] = 0;
}

int choose_axis_permutation(const double* a) {
  const double x = std::fabs(a[0]), y = std::fabs(a[1]), z = std::fabs(a[2]);
  if (x > z && x > y) return 0;
  if (z < y && x < y) return 1;
  return 2;
}

void reset_axis_permutation(int permutation) { g_permutation = permutation; }
int axis_permutation() { return g_permutation; }
void permute_vector(double* v) { applyPermutation(v, true); }
void unpermute_vector(double* v) { applyPermutation(v, false); }

void permute_points(int n, double** points) {
  if (g_permutation == 2) return;
  double** work = element_fit_axis_work();
  for (int i = 0; i < n; ++i) {
    double* dst = work ? work[i] : points[i];
    double v[3] = {points[i][0], points[i][1], points[i][2]};
    permute_vector(v);
    for (int j = 0; j < 3; ++j) dst[j] = v[j];
  }
  if (work) copy_Dmatrix(n, 3, work, points);
}

void unpermute_points(int n, double** points) {
  if (g_permutation == 2) return;
  for (int i = 0; i < n; ++i) unpermute_vector(points[i]);
}

void axis_and_point_in_frame(const double* params, double* axisPoint, double* axis, const double* centre,
                             double** rotation) {
  double a[3];
  unit_axis(params, a);
  double p[3] = {params[0], params[1], params[2]};
  unpermute_vector(a);
  unpermute_vector(p);
  double M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (rotation) {
    mat_t_vec_mult(3, 3, rotation, a, axis);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) M[i][j] = rotation[i][j];
  } else {
    vec_copy(3, a, axis);
  }
  const double zero[3] = {0, 0, 0};
  from_frame_point(3, p, centre ? centre : zero, M, 1);
  vec_copy(3, p, axisPoint);
}

int cone_cylinder_start(int n, FitElement* e, double** points, double** foot, const double* givenAxis, int kind) {
  double C[3], a[3];
  const double r0 = circle_3points(3, points, C, a);
  if (r0 < 0) return 0;
  reset_axis_permutation(2);
  if (kind == 1 || kind == 2 || (kind != 0 && kind != 3)) {
    // Principal axes of the points about their mean.
    double mean[3];
    mat_column_means(n, 3, points, mean);
    subtract_from_columns(n, 3, mean, points);
    double dir[3], normal[3], second[3], lr = 0, pr = 0;
    const int ok = fit_frame_points(n, points, dir, normal, second, &lr, &pr);
    add_to_columns(n, 3, mean, points);
    if (ok == 0) {
      const double* pick = kind == 1 ? normal : kind == 2 ? dir : second;
      vec_copy(3, pick, a);
    }
  }
  const bool cone = e->type == 5;
  double t = 0, theta = 0, q = 1;
  if (!cone) {
    t = vec_dot(3, C, a);
    if (t > 0) {
      for (double& v : a) v = -v;
      t = -t;
    }
  } else {
    if (kind == 3 || e->openFlags[6] == 0) {
      theta = e->params[6];
    } else {
      double hmax = 0;
      for (int i = 3; i < n; ++i) {
        double d[3];
        vec_sub(3, points[i], C, d);
        const double h = std::fabs(vec_dot(3, d, a));
        if (h > hmax) hmax = h;
      }
      double sum = 0;
      int count = 0;
      for (int i = 3; i < n; ++i) {
        double d[3];
        vec_sub(3, points[i], C, d);
        const double h = vec_dot(3, d, a);
        if (!(std::fabs(h) > 0.01 * hmax)) continue;
        double radial[3];
        for (int j = 0; j < 3; ++j) radial[j] = d[j] - h * a[j];
        const double rho = vec_norm(3, radial);
        if ((rho - r0) * h < 0)
          for (double& v : a) v = -v;
        sum += std::atan2(std::fabs(rho - r0), std::fabs(h));
        ++count;
      }
      theta = count ? sum / count : 0;
      e->params[6] = theta;
    }
    q = a[2] < 0 ? -1 : 1;
  }
  if (givenAxis && (e->openFlags[3] == 0 || kind == 3))
    for (int j = 0; j < 3; ++j) a[j] = (cone ? q : 1) * givenAxis[j];
  for (int j = 0; j < 3; ++j)
    if (e->openFlags[j] == 0) C[j] = e->params[j];
  reset_axis_permutation(choose_axis_permutation(a));
  if (axis_permutation() != 2) {
    permute_vector(a);
    permute_vector(C);
    permute_points(n, points);
  }
  e->params[7] = a[2] < 0 ? -1 : 1;
  if (cone) {
    const double R0 = (kind == 3 || e->openFlags[5] == 0) ? e->params[5] : r0;
    const double d = vec_dot(3, C, a);
    for (int j = 0; j < 3; ++j) e->params[j] = C[j] - d * a[j];
    e->params[5] = R0 * std::cos(theta) - d * std::sin(theta);
  } else {
    for (int j = 0; j < 3; ++j) e->params[j] = C[j] - t * a[j];
    if (kind != 3 && e->openFlags[5] != 0) e->params[5] = r0;
  }
  if (foot) copy_Dmatrix(n, 3, points, foot);
  e->params[3] = a[0];
  e->params[4] = a[1];
  return 1;
}
