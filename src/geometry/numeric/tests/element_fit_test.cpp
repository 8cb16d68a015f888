// Geometric element fitting, the cylinder and cone model, the element-fit
// minimiser and the direct ellipse fit.

#include "geometry/numeric/element_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/numeric/conic.h"
#include "geometry/numeric/cylcone.h"
#include "geometry/numeric/eigen.h"
#include "geometry/numeric/element_lm.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/pointfit.h"
#include "geometry/numeric/pointset.h"
#include "geometry/numeric/tests/numeric_test_util.h"

namespace {

// --- The curve code's services, as small as the element fits need them here. ---

void freeIndexes(const FitElement* e, std::vector<int>& idx) {
  idx.clear();
  for (int i = 0; i < e->nparams && i < 7; ++i)
    if (e->freeFlags[i] && !(e->type == 6 && i == 6)) idx.push_back(i);
}

void unpack(const double* packed, double* full) {
  const FitElement* e = current_fit_element();
  std::vector<int> idx;
  freeIndexes(e, idx);
  for (int i = 0; i < 8; ++i) full[i] = e->params[i];
  for (size_t k = 0; k < idx.size(); ++k) full[idx[k]] = packed[k];
}

double residuals(ElementDistance dist, int m, int d, const double* packed, double** points, double**,
                 double** foot) {
  double p[8];
  unpack(packed, p);
  double s = 0;
  for (int k = 0; k < m; ++k) {
    const double r = dist(8, d, p, points[k], nullptr, foot ? foot[k] : nullptr, foot ? 1 : 0);
    s += r * r;
  }
  return s;
}

void jacobian(ElementDerivative deriv, int m, int d, double** points, double** foot, const double* packed, double* r,
              double*, double* row, double** J) {
  double p[8];
  unpack(packed, p);
  std::vector<int> idx;
  freeIndexes(current_fit_element(), idx);
  for (int k = 0; k < m; ++k) {
    r[k] = deriv(d, 8, points[k], foot ? foot[k] : nullptr, p, row);
    for (size_t j = 0; j < idx.size(); ++j) J[k][j] = row[idx[j]];
  }
}

int nonlinearDriver(int n, FitElement* e, double** points, double** foot, double* sse, double*, int, int) {
  if (e->type != 5 && e->type != 6) return -1;
  double mean[3];
  mat_column_means(n, 3, points, mean);
  subtract_from_columns(n, 3, mean, points);
  if (!cone_cylinder_start(n, e, points, foot, nullptr, 2)) return -1;
  std::vector<int> idx;
  freeIndexes(e, idx);
  std::vector<double> x(8), xt(8);   // the axis sign in slot 7
  for (size_t k = 0; k < idx.size(); ++k) x[k] = e->params[idx[k]];
  x[7] = e->params[7];
  int free[8] = {1, 1, 1, 1, 1, 1, 1, 0};
  double lambda = 0, g = 0;
  const int it = element_lm_minimize(n, static_cast<int>(idx.size()), 3, free, points, e->type, x.data(), xt.data(),
                                     sse, &lambda, &g);
  for (size_t k = 0; k < idx.size(); ++k) e->params[idx[k]] = x[k];
  e->params[7] = x[7];
  double point[3], axis[3];
  axis_and_point_in_frame(e->params, point, axis, mean, nullptr);
  unpermute_points(n, points);
  add_to_columns(n, 3, mean, points);
  reset_axis_permutation(2);
  for (int j = 0; j < 3; ++j) e->params[j] = point[j];
  e->params[3] = axis[0];
  e->params[4] = axis[1];
  e->params[7] = axis[2] < 0 ? -1 : 1;
  return it;
}

double lineDirection(int n, int d, double** P, double* dir, const int*) {
  if (d == 3) return fit_line_points(n, P, dir);
  double angle = 0;
  const double s = principal_axis2(n, P, &angle);
  dir[0] = std::cos(angle);
  dir[1] = std::sin(angle);
  return s;
}

double planeNormal(int n, double** P, double* normal, const int*) { return fit_plane_points(n, P, normal); }

void orientLine(int d, int n, double* p, double** points) {
  double s = 0;
  for (int j = 0; j < d; ++j) s += p[d + j] * (points[n - 1][j] - points[0][j]);
  if (s < 0)
    for (int j = 0; j < d; ++j) p[d + j] = -p[d + j];
}

class ElementFit : public testing::Test {
 protected:
  void SetUp() override {
    CElementFitServices sv;
    sv.fit_line_direction = lineDirection;
    sv.fit_plane_normal = planeNormal;
    sv.orient_line_direction = orientLine;
    sv.element_residuals = residuals;
    sv.element_jacobian = jacobian;
    sv.fit_nonlinear_element = nonlinearDriver;
    ElementFitServices() = sv;
  }
  void TearDown() override { ElementFitServices() = CElementFitServices{}; }

  static int fit(unsigned type, TestMatrix& P, int d, double* result) {
    return fit_element(type, P.m, P.p(), nullptr, d, result, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
  }
};

TestMatrix circlePoints(int n, const double* c, double r, double from, double to) {
  TestMatrix P(n, 2);
  for (int i = 0; i < n; ++i) {
    const double a = from + (to - from) * i / (n - 1);
    P[i][0] = c[0] + r * std::cos(a);
    P[i][1] = c[1] + r * std::sin(a);
  }
  return P;
}

// Unit vectors u, v perpendicular to the unit axis a.
void frameOf(const double* a, double* u, double* v) {
  const double t[3] = {std::fabs(a[0]) < 0.9 ? 1.0 : 0.0, std::fabs(a[0]) < 0.9 ? 0.0 : 1.0, 0};
  cross3(a, t, u);
  vec_normalize(3, u);
  cross3(a, u, v);
}

TEST_F(ElementFit, CircleAndSphereExact) {
  const double c[2] = {3, -2};
  for (int n : {3, 12}) {
    TestMatrix P = circlePoints(n, c, 4, 0.2, 0.2 + (n == 3 ? 2.5 : 6.0));
    double res[7];
    ASSERT_EQ(fit(2, P, 2, res), FIT_OK) << n;
    EXPECT_NEAR(res[0], 3, 1e-9);
    EXPECT_NEAR(res[1], -2, 1e-9);
    EXPECT_NEAR(res[2], 4, 1e-9);
  }
  TestMatrix S(20, 3);
  for (int i = 0; i < 20; ++i) {
    const double th = 0.3 + i * 0.37, ph = -1.2 + i * 0.13;
    S[i][0] = 1 + 7 * std::cos(ph) * std::cos(th);
    S[i][1] = 2 + 7 * std::cos(ph) * std::sin(th);
    S[i][2] = -3 + 7 * std::sin(ph);
  }
  double res[7];
  ASSERT_EQ(fit(3, S, 3, res), FIT_OK);
  const double expect[4] = {1, 2, -3, 7};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(res[i], expect[i], 1e-9);
}

TEST_F(ElementFit, NoisyCircleMatchesOrthogonalDistances) {
  const double c[2] = {10, 5};
  TestMatrix P = circlePoints(40, c, 25, 0, 2 * M_PI * 39 / 40);
  for (int i = 0; i < 40; ++i) {
    P[i][0] += 0.01 * std::sin(7.3 * i);
    P[i][1] += 0.01 * std::cos(3.1 * i);
  }
  double res[7];
  ASSERT_EQ(fit(2, P, 2, res), FIT_OK);
  // At the least-squares optimum the orthogonal residuals r_i = |p_i - c| - R sum to 0
  // and are orthogonal to the unit directions (the gradient vanishes).
  double sr = 0, sx = 0, sy = 0;
  for (int i = 0; i < 40; ++i) {
    const double dx = P[i][0] - res[0], dy = P[i][1] - res[1], d = std::hypot(dx, dy);
    const double r = d - res[2];
    sr += r;
    sx += r * dx / d;
    sy += r * dy / d;
  }
  EXPECT_NEAR(sr, 0, 1e-10);
  EXPECT_NEAR(sx, 0, 1e-10);
  EXPECT_NEAR(sy, 0, 1e-10);
  EXPECT_NEAR(res[2], 25, 0.01);
}

TEST_F(ElementFit, LinesAndPlanes) {
  TestMatrix L(5, 2);
  for (int i = 0; i < 5; ++i) {
    L[i][0] = 4 - i;   // listed from right to left
    L[i][1] = 1 + 0.5 * (4 - i);
  }
  double res[7] = {9, 9, 9, 9, 9, 9, 9};
  ASSERT_EQ(fit(4, L, 2, res), FIT_OK);
  EXPECT_NEAR(res[0], 2, 1e-12);
  EXPECT_NEAR(res[1], 2, 1e-12);
  EXPECT_NEAR(res[2], -2 / std::sqrt(5.0), 1e-12);   // from the first towards the last point
  EXPECT_NEAR(res[3], -1 / std::sqrt(5.0), 1e-12);
  EXPECT_EQ(res[4], 0);
  TestMatrix L3(4, 3);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) L3[i][j] = (j + 1) * i + j;
  ASSERT_EQ(fit(4, L3, 3, res), FIT_OK);
  const double n14 = std::sqrt(14.0);
  EXPECT_NEAR(res[3], 1 / n14, 1e-12);
  EXPECT_NEAR(res[4], 2 / n14, 1e-12);
  EXPECT_NEAR(res[5], 3 / n14, 1e-12);
  TestMatrix Pl(6, 3);
  for (int i = 0; i < 6; ++i) {
    Pl[i][0] = i % 3;
    Pl[i][1] = i / 3 + 0.5 * i;
    Pl[i][2] = 2 * Pl[i][0] - Pl[i][1] + 4;   // z = 2x - y + 4
  }
  ASSERT_EQ(fit(7, Pl, 3, res), FIT_OK);
  const double n6 = std::sqrt(6.0);
  const double sgn = res[5] < 0 ? -1 : 1;
  EXPECT_NEAR(sgn * res[3], -2 / n6, 1e-12);
  EXPECT_NEAR(sgn * res[4], 1 / n6, 1e-12);
  EXPECT_NEAR(sgn * res[5], 1 / n6, 1e-12);
}

TEST_F(ElementFit, CylinderExact) {
  const double a[3] = {1 / 3.0, 2 / 3.0, 2 / 3.0}, P0[3] = {1, -2, 3};
  double u[3], v[3];
  frameOf(a, u, v);
  TestMatrix P(30, 3);
  for (int i = 0; i < 30; ++i) {
    const double h = -12 + 0.8 * i, th = 0.7 * i;   // longer than wide: the largest principal axis
    for (int j = 0; j < 3; ++j) P[i][j] = P0[j] + h * a[j] + 5 * (std::cos(th) * u[j] + std::sin(th) * v[j]);
  }
  double res[7];
  ASSERT_EQ(fit(6, P, 3, res), FIT_OK);
  // The element minimiser's stopping rules are relative: exact points converge fully.
  EXPECT_NEAR(res[6], 10, 1e-9);
  const double dot = vec_dot(3, res + 3, a);
  EXPECT_NEAR(std::fabs(dot), 1, 1e-12);
  for (int i = 0; i < 30; ++i) EXPECT_NEAR(point_line_distance(3, res, P[i], nullptr, 0), 5, 1e-9);
}

TEST_F(ElementFit, ConeExact) {
  const double a[3] = {0, 0.6, 0.8}, apex[3] = {2, 1, -1}, theta = 20 * M_PI / 180;
  double u[3], v[3];
  frameOf(a, u, v);
  TestMatrix P(36, 3);
  for (int i = 0; i < 36; ++i) {
    const double h = 2 + 0.5 * i, th = 1.1 * i, r = h * std::tan(theta);
    for (int j = 0; j < 3; ++j) P[i][j] = apex[j] + h * a[j] + r * (std::cos(th) * u[j] + std::sin(th) * v[j]);
  }
  double res[7];
  ASSERT_EQ(fit(5, P, 3, res), FIT_OK);
  EXPECT_NEAR(res[6], theta, 1e-6);
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(res[j], apex[j], 1e-5);
  EXPECT_NEAR(std::fabs(vec_dot(3, res + 3, a)), 1, 1e-10);
}

TEST_F(ElementFit, ErrorCodesLeaveNoNaN) {
  TestMatrix two(2, 2);
  double res[7] = {7, 7, 7, 7, 7, 7, 7};
  EXPECT_EQ(fit(2, two, 2, res), FIT_TOO_FEW_POINTS);
  TestMatrix three(3, 3);
  three[1][0] = 1;
  three[2][1] = 1;
  EXPECT_EQ(fit(3, three, 3, res), FIT_TOO_FEW_FOR_TYPE);
  EXPECT_EQ(fit(8, three, 3, res), FIT_NO_PATH);
  EXPECT_EQ(fit_element(2, 3, three.p(), nullptr, 4, res, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0),
            FIT_BAD_DIMENSION);
  EXPECT_EQ(fit(2, three, 3, res), FIT_BAD_DIMENSION);   // a circle is planar
  // Collinear points: whatever the outcome, no NaN.
  TestMatrix line(5, 2);
  for (int i = 0; i < 5; ++i) line[i][0] = i;
  fit(2, line, 2, res);
  for (double r : res) EXPECT_FALSE(std::isnan(r));
  // Coincident points: a sphere of radius 0 at best, never NaN.
  TestMatrix same(6, 3);
  fit(3, same, 3, res);
  for (double r : res) EXPECT_FALSE(std::isnan(r));
  int flags[8] = {1, 1, 1, 1, 1, 1, 1, 1}, open[8] = {1, 1, 1, 0, 1, 1, 1, 1};
  double given[8] = {0, 0, 0, 0.5, 0, 0, 0, 1};
  TestMatrix P(8, 3);
  EXPECT_EQ(fit_element_constrained(8, 3, P.p(), nullptr, 6, -1, flags, open, given, nullptr, 0, res),
            FIT_HALF_AXIS_GIVEN);
  EXPECT_EQ(fit_element_constrained(8, 3, P.p(), nullptr, 6, 6, flags, open, given, nullptr, 0, res), FIT_BAD_METHOD);
}

TEST_F(ElementFit, NonlinearTypesWithoutCurveServices) {
  ElementFitServices() = CElementFitServices{};
  TestMatrix P(8, 3);
  for (int i = 0; i < 8; ++i) P[i][0] = std::cos(i), P[i][1] = std::sin(i), P[i][2] = i;
  double res[7];
  EXPECT_EQ(fit(6, P, 3, res), FIT_NO_PATH);
  EXPECT_EQ(fit(7, P, 3, res), FIT_NO_PATH);
}

TEST(ConeResult, ZeroHalfAngleApexFarAlongAxis) {
  FitElement* e = new_fit_element(5);
  e->params[3] = 0;
  e->params[4] = 0;
  e->params[7] = 1;
  e->params[5] = 2;
  e->params[6] = 0;
  double res[7];
  element_result(e, res);
  EXPECT_EQ(res[2], -1e30);
  free_fit_element(e);
}

TEST(CylinderConeModel, DistancesAndFootPoints) {
  const double cyl[8] = {0, 0, 0, 0, 0, 5, 0, 1};   // radius 5 along z
  const double p[3] = {7, 0, 3};
  double foot[3];
  EXPECT_NEAR(cylinder_distance(3, cyl, p, foot, 1), 2, 1e-15);
  EXPECT_NEAR(foot[0], 5, 1e-15);
  EXPECT_NEAR(foot[2], 3, 1e-15);
  const double onAxis[3] = {0, 0, 4};
  EXPECT_NEAR(cylinder_distance(3, cyl, onAxis, foot, 1), -5, 1e-15);
  EXPECT_EQ(foot[2], 4);
  EXPECT_EQ(foot[0], 0);
  const double cone0[8] = {0, 0, 0, 0, 0, 5, 0, 1};   // half-angle 0: the same as the cylinder
  const double q[3] = {3, 4, 9};
  EXPECT_NEAR(cone_distance(3, cone0, q, nullptr, 0), cylinder_distance(3, cyl, q, nullptr, 0), 1e-14);
  // A cone's foot point lies on the cone and the point is |distance| from it.
  const double cone[8] = {0.5, -1, 2, 0.3, -0.2, 1.5, 0.4, 1};
  const double r[3] = {3, 2, 5};
  const double d = cone_distance(3, cone, r, foot, 1);
  EXPECT_NEAR(cone_distance(3, cone, foot, nullptr, 0), 0, 1e-12);
  EXPECT_NEAR(vec_distance(3, r, foot), std::fabs(d), 1e-12);
}

TEST(CylinderConeModel, DerivativesMatchDifferences) {
  const double base[8] = {0.5, -1, 2, 0.3, -0.2, 1.5, 0.4, 1};
  const double pts[3][3] = {{3, 2, 5}, {-1, 0.5, 4}, {0.2, -2, -1}};
  for (int type : {5, 6}) {
    for (const auto& pt : pts) {
      double row[8];
      double p[8];
      vec_copy(8, base, p);
      if (type == 6) p[6] = 0;
      // Off the surface too: the rows are the derivatives of the distance itself.
      const double point[3] = {pt[0], pt[1], pt[2]};
      if (type == 5) cone_derivatives(3, point, p, row);
      else cylinder_derivatives(3, point, p, row);
      for (int k = 0; k < 7; ++k) {
        if (type == 6 && k == 6) continue;
        double hi[8], lo[8];
        vec_copy(8, p, hi);
        vec_copy(8, p, lo);
        hi[k] += 1e-6;
        lo[k] -= 1e-6;
        const double fd = type == 5 ? (cone_distance(3, hi, point, nullptr, 0) - cone_distance(3, lo, point, nullptr, 0)) / 2e-6
                                    : (cylinder_distance(3, hi, point, nullptr, 0) - cylinder_distance(3, lo, point, nullptr, 0)) / 2e-6;
        EXPECT_NEAR(row[k], fd, 1e-6) << type << " parameter " << k;
      }
    }
  }
}

TEST(CylinderConeModel, AxisPermutationRoundTrip) {
  const double alongX[3] = {1, 0.1, 0.2}, alongY[3] = {0.1, -1, 0.2}, alongZ[3] = {0.3, 0.3, 1}, tie[3] = {1, 1, 1};
  EXPECT_EQ(choose_axis_permutation(alongX), 0);
  EXPECT_EQ(choose_axis_permutation(alongY), 1);
  EXPECT_EQ(choose_axis_permutation(alongZ), 2);
  EXPECT_EQ(choose_axis_permutation(tie), 2);
  for (int code : {0, 1}) {
    reset_axis_permutation(code);
    double v[3] = {code == 0 ? 5.0 : 1.0, code == 1 ? 5.0 : 2.0, 3};
    permute_vector(v);
    EXPECT_EQ(v[2], 5);   // the dominant component becomes z
    unpermute_vector(v);
    EXPECT_EQ(v[code], 5);
  }
  reset_axis_permutation(2);
  TestMatrix col(3, 3);
  col[1][0] = 1;   // collinear starting points
  col[2][0] = 2;
  FitElement* e = new_fit_element(6);
  EXPECT_EQ(cone_cylinder_start(3, e, col.p(), nullptr, nullptr, 0), 0);
  free_fit_element(e);
}

TEST(ElementMinimiser, PointsOnTheElementNeedNoIteration) {
  CElementFitServices sv;
  sv.element_residuals = residuals;
  sv.element_jacobian = jacobian;
  ElementFitServices() = sv;
  TestMatrix P(10, 3);
  for (int i = 0; i < 10; ++i) {
    P[i][0] = 2 * std::cos(i);
    P[i][1] = 2 * std::sin(i);
    P[i][2] = i;
  }
  FitElement* e = new_fit_element(6);
  e->params[5] = 2;
  e->params[7] = 1;
  element_fit_setup(10, e);
  double x[8] = {0, 0, 0, 0, 0, 2, 0, 1}, xt[8], sse = -1, lambda, g;
  int flags[8] = {1, 1, 1, 1, 1, 1, 0, 0};
  EXPECT_EQ(element_lm_minimize(10, 6, 3, flags, P.p(), 6, x, xt, &sse, &lambda, &g), 0);
  EXPECT_LT(sse, 1e-25);
  EXPECT_EQ(x[5], 2);
  element_fit_release(e);
  free_fit_element(e);
  element_fit_free_rotation();
  ElementFitServices() = CElementFitServices{};
}

TEST(DirectEllipseFit, ExactAndRotatedEllipses) {
  struct Case { double a, b, angle, cx, cy; };
  const Case cases[] = {{2, 1, 0, 0, 0}, {5, 3, 0.6, 10, -4}, {4, 4, 0, 1, 1}, {3, 1.5, -1.2, -2, 7}};
  for (const auto& c : cases) {
    TestMatrix P(16, 2);
    for (int i = 0; i < 16; ++i) {
      const double t = 0.1 + i * 2 * M_PI / 16;
      const double x = c.a * std::cos(t), y = c.b * std::sin(t);
      P[i][0] = c.cx + x * std::cos(c.angle) - y * std::sin(c.angle);
      P[i][1] = c.cy + x * std::sin(c.angle) + y * std::cos(c.angle);
    }
    double q[6];
    const double rms = fit_conic(16, P.p(), q);
    ASSERT_GE(rms, 0) << c.a;
    EXPECT_LT(rms, 1e-9);
    ASSERT_EQ(conic_to_ellipse(q), 0);
    EXPECT_NEAR(q[0], c.a, 1e-9);
    EXPECT_NEAR(q[1], c.b, 1e-9);
    EXPECT_NEAR(q[3], c.cx, 1e-9);
    EXPECT_NEAR(q[4], c.cy, 1e-9);
    if (c.a != c.b) EXPECT_NEAR(std::remainder(q[2] - c.angle, M_PI), 0, 1e-9);
  }
}

TEST(DirectEllipseFit, NoisyEllipseAndNonEllipses) {
  TestMatrix P(60, 2);
  for (int i = 0; i < 60; ++i) {
    const double t = i * 2 * M_PI / 60;
    P[i][0] = 6 * std::cos(t) + 0.01 * std::sin(13.0 * i);
    P[i][1] = 2 * std::sin(t) + 0.01 * std::cos(7.0 * i);
  }
  double q[6];
  ASSERT_GT(fit_conic(60, P.p(), q), 0);
  ASSERT_EQ(conic_to_ellipse(q), 0);
  EXPECT_NEAR(q[0], 6, 0.02);
  EXPECT_NEAR(q[1], 2, 0.02);
  double neg[6] = {-0.25, 0, -1, 0, 0, 1};
  const double copy[6] = {-0.25, 0, -1, 0, 0, 1};
  EXPECT_EQ(conic_to_ellipse(neg), 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(neg[i], copy[i]);
  // Points on a hyperbola fit no ellipse: failure, not NaN.
  TestMatrix H(10, 2);
  for (int i = 0; i < 10; ++i) {
    H[i][0] = std::cosh(0.3 * i - 1.5) * (i % 2 ? 1 : -1);
    H[i][1] = std::sinh(0.3 * i - 1.5);
  }
  const double r = fit_conic(10, H.p(), q);
  EXPECT_FALSE(std::isnan(r));
}

TEST(SymmetricEigen, DecreasingOrderAndVectors) {
  TestMatrix A(3, 3), V(3, 3);
  const double a[3][3] = {{4, 1, 0}, {1, 3, 1}, {0, 1, 2}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) A[i][j] = a[i][j];
  double lambda[3];
  sym_eigen(3, A.p(), V.p(), lambda, 1);
  EXPECT_GT(lambda[0], lambda[1]);
  EXPECT_GT(lambda[1], lambda[2]);
  EXPECT_NEAR(lambda[0] + lambda[1] + lambda[2], 9, 1e-13);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) {
      double s = 0;
      for (int j = 0; j < 3; ++j) s += a[i][j] * V[j][k];
      EXPECT_NEAR(s, lambda[k] * V[i][k], 1e-13);
    }
}

}  // namespace
