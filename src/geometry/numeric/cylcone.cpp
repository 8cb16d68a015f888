#include "geometry/numeric/cylcone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "geometry/numeric/eigen.h"
#include "geometry/numeric/element_fit.h"
#include "geometry/numeric/element_lm.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/pointfit.h"
#include "geometry/numeric/pointset.h"
#include "geometry/numeric/smallkernels.h"

namespace {

int g_permutation = 2;

// Sets no larger than this get the thorough search for the start axis.
constexpr int kThoroughSearch = 100;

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

// Power sums of the points about their mean, in units of their root-mean-square
// distance from it: the algebraic fits across any axis direction are read from them
// without another pass over the points.
struct PointMoments {
  double mean[3] = {0, 0, 0};
  double scale = 0;
  int n = 0;
  double sum[5][5][5] = {};   // sum[a][b][c] = sum of x^a y^b z^c, a + b + c from 2 to 4
  // The same sums as symmetric tensors: t2[i][j] = sum of y_i y_j, and so on.
  double t2[3][3], t3[3][3][3], t4[3][3][3][3];
};

// Exponents of the monomial y_i y_j ... in the entries of the tensors.
double momentOf(const PointMoments& M, std::initializer_list<int> index) {
  int e[3] = {0, 0, 0};
  for (int i : index) ++e[i];
  return M.sum[e[0]][e[1]][e[2]];
}

void fillTensors(PointMoments& M) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      M.t2[i][j] = momentOf(M, {i, j});
      for (int k = 0; k < 3; ++k) {
        M.t3[i][j][k] = momentOf(M, {i, j, k});
        for (int l = 0; l < 3; ++l) M.t4[i][j][k][l] = momentOf(M, {i, j, k, l});
      }
    }
}

// Contractions of the tensors with direction vectors.
using Mat3 = std::array<std::array<double, 3>, 3>;
using Ten3 = std::array<Mat3, 3>;

Mat3 contract3(const double (&t)[3][3][3], const double* x) {
  Mat3 m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[j][k] += x[i] * t[i][j][k];
  return m;
}

Ten3 contract4(const double (&t)[3][3][3][3], const double* x) {
  Ten3 c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) c[j][k][l] += x[i] * t[i][j][k][l];
  return c;
}

Mat3 contract(const Ten3& t, const double* x) {
  Mat3 m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[j][k] += x[i] * t[i][j][k];
  return m;
}

template <class M>
double form(const M& m, const double* x, const double* y) {
  double s = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s += x[i] * m[i][j] * y[j];
  return s;
}

void collectMoments(int n, double* const* P, PointMoments& M) {
  M.n = n;
  for (int k = 0; k < 3; ++k) M.mean[k] = 0;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) M.mean[k] += P[i][k];
  for (double& v : M.mean) v /= n;
  double s2[6] = {}, s3[10] = {}, s4[15] = {};
  for (int i = 0; i < n; ++i) {
    const double x = P[i][0] - M.mean[0], y = P[i][1] - M.mean[1], z = P[i][2] - M.mean[2];
    const double q[6] = {x * x, x * y, x * z, y * y, y * z, z * z};
    const double c[10] = {x * q[0], x * q[1], x * q[2], x * q[3], x * q[4], x * q[5], y * q[3], y * q[4], y * q[5], z * q[5]};
    for (int k = 0; k < 6; ++k) s2[k] += q[k];
    for (int k = 0; k < 10; ++k) s3[k] += c[k];
    for (int k = 0; k < 10; ++k) s4[k] += x * c[k];
    for (int k = 0; k < 4; ++k) s4[10 + k] += y * c[6 + k];
    s4[14] += z * c[9];
  }
  const double ms = (s2[0] + s2[3] + s2[5]) / n;
  M.scale = std::sqrt(ms);
  if (!(M.scale > 0)) return;
  const double f2 = 1 / ms, f3 = f2 / M.scale, f4 = f2 * f2;
  // Exponents (a, b, c) of the monomials in the order accumulated above.
  static const int e2[6][3] = {{2, 0, 0}, {1, 1, 0}, {1, 0, 1}, {0, 2, 0}, {0, 1, 1}, {0, 0, 2}};
  static const int e3[10][3] = {{3, 0, 0}, {2, 1, 0}, {2, 0, 1}, {1, 2, 0}, {1, 1, 1},
                                {1, 0, 2}, {0, 3, 0}, {0, 2, 1}, {0, 1, 2}, {0, 0, 3}};
  for (int k = 0; k < 6; ++k) M.sum[e2[k][0]][e2[k][1]][e2[k][2]] = s2[k] * f2;
  for (int k = 0; k < 10; ++k) M.sum[e3[k][0]][e3[k][1]][e3[k][2]] = s3[k] * f3;
  for (int k = 0; k < 10; ++k) M.sum[e3[k][0] + 1][e3[k][1]][e3[k][2]] = s4[k] * f4;
  for (int k = 0; k < 4; ++k) M.sum[e3[6 + k][0]][e3[6 + k][1] + 1][e3[6 + k][2]] = s4[10 + k] * f4;
  M.sum[0][0][4] = s4[14] * f4;
  fillTensors(M);
}

// The algebraic fit across the axis direction a: the projections q of the points on
// the plane across a and their heights h along it satisfy
//   |q|^2 = 2 c.q + k0 + k1 h + k2 h^2
// (a cylinder: k1 = k2 = 0), solved by least squares from the moments. Returns the
// residual divided by the squared mean radius (about 4 times the sum of squared
// distances), or infinity when the points leave it undetermined.
struct AlgebraicAxis {
  double u[3], v[3];   // the plane across the axis
  double c[2];         // axis offset from the mean along u and v
  double r0, t;        // radius at the mean's height; growth of the radius along a
};

double algebraicFit(const PointMoments& M, const double* a, bool cone, AlgebraicAxis* out) {
  AlgebraicAxis f;
  const double t[3] = {std::fabs(a[0]) < 0.6 ? 1.0 : 0.0, std::fabs(a[0]) < 0.6 ? 0.0 : 1.0, 0};
  cross3(a, t, f.u);
  vec_normalize(3, f.u);
  cross3(a, f.u, f.v);
  const double *U = f.u, *V = f.v, *A = a;
  const double n = M.n;
  const double uu = form(M.t2, U, U), uv = form(M.t2, U, V), vv = form(M.t2, V, V);
  const double sw = uu + vv;
  const Mat3 t3u = contract3(M.t3, U), t3v = contract3(M.t3, V);
  const double wu = form(t3u, U, U) + form(t3u, V, V);
  const double wv = form(t3v, U, U) + form(t3v, V, V);
  const Ten3 t4u = contract4(M.t4, U), t4v = contract4(M.t4, V);
  const Mat3 t4uu = contract(t4u, U), t4vv = contract(t4v, V);
  const double ww = form(t4uu, U, U) + 2 * form(t4uu, V, V) + form(t4vv, V, V);
  const int k = cone ? 5 : 3;
  double N[5][5] = {}, b[5] = {};
  N[0][0] = uu, N[0][1] = N[1][0] = uv, N[1][1] = vv, N[2][2] = n;
  b[0] = wu, b[1] = wv, b[2] = sw;
  if (cone) {
    const double ua = form(M.t2, U, A), va = form(M.t2, V, A), aa = form(M.t2, A, A);
    const Mat3 t3a = contract3(M.t3, A);
    const double uaa = form(t3a, U, A), vaa = form(t3a, V, A), aaa = form(t3a, A, A);
    N[0][3] = N[3][0] = ua, N[1][3] = N[3][1] = va;
    N[0][4] = N[4][0] = uaa, N[1][4] = N[4][1] = vaa;
    N[2][4] = N[4][2] = aa, N[3][3] = aa, N[3][4] = N[4][3] = aaa;
    const Mat3 t4aa = contract(contract4(M.t4, A), A);
    N[4][4] = form(t4aa, A, A);
    b[3] = form(t3a, U, U) + form(t3a, V, V);
    b[4] = form(t4uu, A, A) + form(t4vv, A, A);
  }
  // Cholesky of the normal matrix; a pivot lost to rounding leaves the fit undetermined.
  double L[5][5] = {}, y[5], x[5];
  for (int i = 0; i < k; ++i)
    for (int j = 0; j <= i; ++j) {
      double s = N[i][j];
      for (int m = 0; m < j; ++m) s -= L[i][m] * L[j][m];
      if (i == j) {
        if (!(s > 1e-12 * N[i][i])) return INFINITY;
        L[i][i] = std::sqrt(s);
      } else {
        L[i][j] = s / L[j][j];
      }
    }
  for (int i = 0; i < k; ++i) {
    double s = b[i];
    for (int m = 0; m < i; ++m) s -= L[i][m] * y[m];
    y[i] = s / L[i][i];
  }
  for (int i = k - 1; i >= 0; --i) {
    double s = y[i];
    for (int m = i + 1; m < k; ++m) s -= L[m][i] * x[m];
    x[i] = s / L[i][i];
  }
  double explained = 0;
  for (int i = 0; i < k; ++i) explained += y[i] * y[i];
  const double residual = std::max(ww - explained, 0.0);
  f.c[0] = x[0] / 2;
  f.c[1] = x[1] / 2;
  const double cc = f.c[0] * f.c[0] + f.c[1] * f.c[1];
  f.r0 = std::sqrt(std::max(x[2] + cc, 0.0));
  f.t = 0;
  if (cone && f.r0 > 0) f.t = x[3] / (2 * f.r0);
  const double meanR2 = f.r0 * f.r0 + (cone ? f.t * f.t * N[3][3] / n : 0);
  if (!(meanR2 > 0)) return INFINITY;
  if (out) *out = f;
  return residual / meanR2;
}

// Unit vector from the spherical angles of a direction on the upper half sphere.
void directionOf(double polar, double azimuth, double* a) {
  a[0] = std::sin(polar) * std::cos(azimuth);
  a[1] = std::sin(polar) * std::sin(azimuth);
  a[2] = std::cos(polar);
}

// Pattern search for the least algebraic residual on the tangent plane of a, down to
// steps of finest rad.
double refineAxis(const PointMoments& M, bool cone, double* a, double value, double finest) {
  double step = 0.05;
  while (step > finest) {
    double u[3], v[3], trial[3];
    const double t[3] = {std::fabs(a[0]) < 0.6 ? 1.0 : 0.0, std::fabs(a[0]) < 0.6 ? 0.0 : 1.0, 0};
    cross3(a, t, u);
    vec_normalize(3, u);
    cross3(a, u, v);
    bool moved = false;
    for (int k = 0; k < 4 && !moved; ++k) {
      const double su = k == 0 ? step : k == 1 ? -step : 0, sv = k == 2 ? step : k == 3 ? -step : 0;
      for (int j = 0; j < 3; ++j) trial[j] = a[j] + su * u[j] + sv * v[j];
      vec_normalize(3, trial);
      const double f = algebraicFit(M, trial, cone, nullptr);
      if (f < value) {
        value = f;
        vec_copy(3, trial, a);
        moved = true;
      }
    }
    if (!moved) step /= 2;
  }
  return value;
}

// The axis direction whose algebraic fit leaves the least residual: the seeds (the
// principal axes) and a spread of directions over the half sphere are tried, and the
// best few that lie apart are refined. A thorough search (for small sets, where
// several elements may pass near the points) spreads more directions and refines more.
double searchAxis(const PointMoments& M, bool cone, const double (*seeds)[3], int seedCount, bool thorough,
                  double* best) {
  // The minimiser takes the axis on from a fraction of a degree; small sets, where a
  // near start may still lead elsewhere, are refined further.
  const int spread = thorough ? 600 : 30;   // a Fibonacci spiral over the half sphere
  const int refined = thorough ? 8 : 1;
  const double finest = thorough ? 1e-7 : 1e-4;
  std::vector<std::pair<double, std::array<double, 3>>> tried;
  tried.reserve(spread + seedCount);
  for (int s = 0; s < seedCount; ++s)
    tried.push_back({algebraicFit(M, seeds[s], cone, nullptr), {seeds[s][0], seeds[s][1], seeds[s][2]}});
  const double golden = M_PI * (3 - std::sqrt(5.0));
  for (int i = 0; i < spread; ++i) {
    std::array<double, 3> a;
    directionOf(std::acos(1 - (i + 0.5) / spread), golden * i, a.data());
    tried.push_back({algebraicFit(M, a.data(), cone, nullptr), a});
  }
  std::sort(tried.begin(), tried.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  const double apart = std::cos(3 * std::sqrt(2 * M_PI / spread));
  double bestValue = INFINITY;
  std::vector<std::array<double, 3>> starts;
  for (const auto& [value, a] : tried) {
    if (!std::isfinite(value) || static_cast<int>(starts.size()) == refined) break;
    bool near = false;
    for (const auto& b : starts) near = near || std::fabs(vec_dot(3, a.data(), b.data())) > apart;
    if (near) continue;
    starts.push_back(a);
    double d[3] = {a[0], a[1], a[2]};
    const double f = refineAxis(M, cone, d, value, finest);
    if (f < bestValue) {
      bestValue = f;
      vec_copy(3, d, best);
    }
  }
  return bestValue;
}

}  // namespace

void unit_axis(const double* p, double* a) {
  a[0] = p[3];
  a[1] = p[4];
  const double s = p[3] * p[3] + p[4] * p[4];
  a[2] = (p[7] < 0 ? -1 : 1) * std::sqrt(1 - (s < 1 ? s : 1));
}

CylConeFrame cylcone_frame(int type, const double* p) {
  CylConeFrame f;
  f.cone = type == 5;
  for (int k = 0; k < 3; ++k) f.p0[k] = p[k];
  unit_axis(p, f.a);
  f.p5 = p[5];
  f.c = f.cone ? std::cos(p[6]) : 1;
  f.s = f.cone ? std::sin(p[6]) : 0;
  f.tanTheta = f.cone ? std::tan(p[6]) : 0;
  f.axz = f.a[2] != 0 ? f.a[0] / f.a[2] : 0;
  f.ayz = f.a[2] != 0 ? f.a[1] / f.a[2] : 0;
  return f;
}

double cylcone_distance_row(const CylConeFrame& f, const double* point, double* foot, double* row) {
  const double u[3] = {point[0] - f.p0[0], point[1] - f.p0[1], point[2] - f.p0[2]};
  const double h = u[0] * f.a[0] + u[1] * f.a[1] + u[2] * f.a[2];
  // The radial part itself, not |u|^2 - h^2: its rounding grows only with h / rho.
  const double q[3] = {u[0] - h * f.a[0], u[1] - h * f.a[1], u[2] - h * f.a[2]};
  const double rho = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
  double dist;
  if (!f.cone) {
    const double R = f.p5;
    const double k = R != 0 ? rho / std::fabs(R) : 0;   // rho / R for the usual R > 0
    dist = R != 0 ? (k - 1) * R : rho;
    if (foot) {
      const double m = k != 0 ? 1 / k - 1 : 0;
      for (int i = 0; i < 3; ++i) foot[i] = point[i] + m * q[i];
    }
  } else {
    dist = rho * f.c - h * f.s - f.p5;
    if (foot) {
      const double g = rho != 0 ? 1 - (dist / rho) * f.c : 1;
      const double along = (1 - g) * (h + rho * f.tanTheta);
      for (int i = 0; i < 3; ++i) foot[i] = f.p0[i] + g * u[i] + along * f.a[i];
    }
  }
  if (row) {
    const double inv = 1 / (rho > 0 ? rho : 1e-8);
    const double e[3] = {q[0] * inv, q[1] * inv, q[2] * inv};
    const double ex = e[0] - e[2] * f.axz, ey = e[1] - e[2] * f.ayz;
    const double turn = -h * f.c - (rho > 0 ? rho : 1e-8) * f.s;
    for (int i = 0; i < 3; ++i) row[i] = -f.c * e[i] + f.s * f.a[i];
    row[3] = turn * ex;
    row[4] = turn * ey;
    row[5] = -1;
    row[6] = f.cone ? -rho * f.s - h * f.c : 0;
    row[7] = 0;
  }
  return dist;
}

double cylinder_distance(int, const double* p, const double* point, double* foot, int flag) {
  return cylcone_distance_row(cylcone_frame(6, p), point, flag == 1 ? foot : nullptr, nullptr);
}

double cone_distance(int, const double* p, const double* point, double* foot, int flag) {
  return cylcone_distance_row(cylcone_frame(5, p), point, flag == 1 ? foot : nullptr, nullptr);
}

void cylinder_derivatives(int, const double* point, const double* p, double* row) {
  cylcone_distance_row(cylcone_frame(6, p), point, nullptr, row);
}

void cone_derivatives(int, const double* point, const double* p, double* row) {
  cylcone_distance_row(cylcone_frame(5, p), point, nullptr, row);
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
  for (int i = 0; i < n; ++i) permute_vector(points[i]);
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
  if (n < 3) return 0;
  PointMoments M;
  collectMoments(n, points, M);
  if (!(M.scale > 0)) return 0;
  reset_axis_permutation(2);
  const bool cone = e->type == 5;
  // Principal axes of the points about their mean: largest, middle, smallest spread.
  double S[3][3], Sv[3][3], lambda[3];
  double* Srows[3] = {S[0], S[1], S[2]};
  double* Vrows[3] = {Sv[0], Sv[1], Sv[2]};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      int ex[3] = {0, 0, 0};
      ++ex[i];
      ++ex[j];
      S[i][j] = M.sum[ex[0]][ex[1]][ex[2]];
    }
  sym_eigen(3, Srows, Vrows, lambda, 1);
  double principal[3][3];
  for (int c = 0; c < 3; ++c)
    for (int j = 0; j < 3; ++j) principal[c][j] = Sv[j][c];
  const bool axisGiven = givenAxis && (e->openFlags[3] == 0 || kind == 3);
  double a[3];
  if (axisGiven) {
    vec_copy(3, givenAxis, a);
    vec_normalize(3, a);
  } else if (kind == 0) {
    if (!std::isfinite(searchAxis(M, cone, principal, 3, n <= kThoroughSearch, a))) return 0;
  } else {
    vec_copy(3, principal[kind == 1 ? 2 : kind == 2 ? 0 : 1], a);
  }
  AlgebraicAxis fit;
  if (!std::isfinite(algebraicFit(M, a, cone, &fit))) return 0;
  double C[3];
  for (int j = 0; j < 3; ++j) C[j] = M.mean[j] + M.scale * (fit.c[0] * fit.u[j] + fit.c[1] * fit.v[j]);
  const double r0 = fit.r0 * M.scale;
  double t = 0, theta = 0;
  if (!cone) {
    t = vec_dot(3, C, a);
    if (t > 0) {
      for (double& v : a) v = -v;
      t = -t;
    }
  } else if (kind == 3 || e->openFlags[6] == 0) {
    theta = e->params[6];
  } else {
    // The axis points to where the cone widens.
    if (fit.t < 0)
      for (double& v : a) v = -v;
    theta = std::atan(std::fabs(fit.t));
    e->params[6] = theta;
  }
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
