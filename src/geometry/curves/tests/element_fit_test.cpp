#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/CylConeFit.h"
#include "geometry/curves/ElementCallbacks.h"
#include "geometry/curves/EllipseSlotFit.h"
#include "geometry/curves/ImplicitFoot.h"
#include "geometry/curves/PointLinePlane.h"
#include "geometry/curves/QpSolver.h"
#include "geometry/numeric/element_fit.h"

namespace {

struct Rows {
  std::vector<std::vector<double>> data;
  std::vector<double*> ptrs;
  void add(std::vector<double> r) { data.push_back(std::move(r)); }
  double** p() {
    ptrs.clear();
    for (auto& r : data) ptrs.push_back(r.data());
    return ptrs.data();
  }
};

// Points on a cylinder of radius r about the axis through c along unit a.
Rows cylinderPoints(const double* c, const double* a, double r, int rings, int perRing, double coneSlope = 0) {
  double u[3] = {-a[1], a[0], 0};
  if (std::hypot(u[0], u[1]) < 1e-9) u[0] = 1, u[1] = 0;
  const double ul = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  for (double& v : u) v /= ul;
  double w[3];
  vcross3(w, a, u);
  Rows rows;
  for (int k = 0; k < rings; ++k) {
    const double h = -4 + 8.0 * k / (rings - 1);
    const double radius = r + coneSlope * h;
    for (int j = 0; j < perRing; ++j) {
      const double t = 2 * M_PI * (j + 0.3 * k) / perRing;
      std::vector<double> p(3);
      for (int i = 0; i < 3; ++i) p[i] = c[i] + h * a[i] + radius * (std::cos(t) * u[i] + std::sin(t) * w[i]);
      rows.add(p);
    }
  }
  return rows;
}

double ellipseF(const double* p, const double* q, double* g) { return ellipse_gradient(p, q, g); }

}  // namespace

TEST(PointLinePlane, IntersectionsAndClosestPoints) {
  const double plane[4] = {0, 0, 1, -1};
  const double p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0}, p2[3] = {1, 1, 2};
  double out[3] = {9, 9, 9};
  testing::internal::CaptureStderr();
  EXPECT_EQ(int_line_plane(out, p0, p1, plane), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "int_line_plane(): no intersection?\n");
  EXPECT_EQ(out[0], 0);
  ASSERT_NE(int_line_plane(out, p0, p2, plane), nullptr);
  EXPECT_NEAR(out[2], 1, 1e-15);
  double zero[4] = {0, 0, 0, 3}, scaled[4] = {0, 0, 2, 4};
  EXPECT_EQ(plane_normalise(zero), nullptr);
  ASSERT_NE(plane_normalise(scaled), nullptr);
  EXPECT_EQ(scaled[2], 1);
  EXPECT_EQ(scaled[3], 4);
  struct Case {
    double p2[3], d2[3];
    int result;
    double o1[3], o2[3];
  };
  const double origin[3] = {0, 0, 0}, xAxis[3] = {1, 0, 0};
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}, 2, {0, 0, 0}, {0, 0, 1}},
      {{0, 0, 0}, {0, 1, 0}, 1, {0, 0, 0}, {0, 0, 0}},
      {{0, 5, 0}, {2, 0, 0}, 0, {0, 0, 0}, {0, 5, 0}},
  };
  for (const auto& c : cases) {
    double o1[3], o2[3];
    EXPECT_EQ(line_line_closest(o1, o2, origin, xAxis, c.p2, c.d2), c.result);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(o1[i], c.o1[i], 1e-12);
      EXPECT_NEAR(o2[i], c.o2[i], 1e-12);
    }
  }
  double a[3], b[3], dist = 0;
  const double lp[3] = {0, 0, 1}, ld[3] = {0, 1, 0};
  axis_line_closest(origin, xAxis, lp, ld, a, b, &dist);
  EXPECT_NEAR(dist, 1, 1e-12);
}

TEST(QpSolver, SolvesBoundsConstraintsAndReportsErrors) {
  const int n = 2;
  double c0[2] = {2, 0}, c1[2] = {0, 2};
  double* C[2] = {c0, c1};
  const double d[2] = {-2, -4};   // minimum at (1, 2)
  double a0[2] = {0, 0};
  double* A[1] = {a0};
  double b[1] = {0};
  double xl[2] = {-1e30, -1e30}, xu[2] = {1e30, 1e30}, x[2], u[5];
  std::vector<double> work(qp_work_length(1, 1, 2));
  int iwork[2] = {1, 0};
  EXPECT_EQ(qp_solve(0, 0, 1, n, n, 4, C, d, A, b, xl, xu, x, u, work.data(), static_cast<int>(work.size()), iwork, 2,
                     1e-12),
            0);
  EXPECT_NEAR(x[0], 1, 1e-12);
  EXPECT_NEAR(x[1], 2, 1e-12);
  // An upper bound of 1 on x2 becomes active with a multiplier at its number M + N + 2.
  xu[1] = 1;
  iwork[0] = 1;
  EXPECT_EQ(qp_solve(0, 0, 1, n, n, 4, C, d, A, b, xl, xu, x, u, work.data(), static_cast<int>(work.size()), iwork, 2,
                     1e-12),
            0);
  EXPECT_NEAR(x[1], 1, 1e-12);
  EXPECT_GT(u[3], 0);
  // Equality x1 + x2 = 1 (as x1 + x2 - 1 = 0).
  xu[1] = 1e30;
  a0[0] = 1;
  a0[1] = 1;
  b[0] = -1;
  iwork[0] = 1;
  EXPECT_EQ(qp_solve(1, 1, 1, n, n, 5, C, d, A, b, xl, xu, x, u, work.data(), static_cast<int>(work.size()), iwork, 2,
                     1e-12),
            0);
  EXPECT_NEAR(x[0] + x[1], 1, 1e-12);
  EXPECT_NEAR(x[1] - x[0], 1, 1e-12);
  // A zero row with a non-zero constant in the equality part is inconsistent.
  a0[0] = a0[1] = 0;
  b[0] = 3;
  iwork[0] = 1;
  EXPECT_EQ(qp_solve(1, 1, 1, n, n, 5, C, d, A, b, xl, xu, x, u, work.data(), static_cast<int>(work.size()), iwork, 2,
                     1e-12),
            11);
  x[0] = 42;
  EXPECT_EQ(qp_solve(1, 1, 1, n, n, 4, C, d, A, b, xl, xu, x, u, work.data(), static_cast<int>(work.size()), iwork, 2,
                     1e-12),
            5);
  EXPECT_EQ(x[0], 42);
  c1[1] = 0;
  iwork[0] = 1;
  qp_solve(0, 0, 1, n, n, 4, C, d, A, b, xl, xu, x, u, work.data(), static_cast<int>(work.size()), iwork, 2, 1e-7);
  EXPECT_EQ(c1[1], 1e-7);
}

TEST(ImplicitFoot, EllipseFootPoints) {
  footpoint_setup(ellipseF);
  const double q[5] = {0, 0, 0, 2, 1};
  const double lo[2] = {-1e30, -1e30}, hi[2] = {1e30, 1e30};
  const double p[2] = {3, 0};
  double foot[2] = {2.5, 0.3};
  EXPECT_NEAR(footpoint_implicit(2, p, foot, q, lo, hi), 1, 1e-9);
  EXPECT_NEAR(foot[0], 2, 1e-4);
  EXPECT_NEAR(foot[1], 0, 1e-4);
  const double on[2] = {0, 1};
  double f2[2] = {0, 1};
  EXPECT_EQ(footpoint_implicit(2, on, f2, q, lo, hi), 0);
  const double centre[2] = {0, 0};
  double f3[2] = {0, 0};
  EXPECT_EQ(footpoint_implicit(2, centre, f3, q, lo, hi), -1);
  const double far[2] = {1.5, 2};
  double f4[2] = {1.5, 2};
  const double dist = footpoint_implicit(2, far, f4, q, lo, hi);
  EXPECT_NEAR(ellipse_implicit(f4, q), 0, 1e-9);
  EXPECT_NEAR(dist, std::hypot(far[0] - f4[0], far[1] - f4[1]), 1e-12);
}

TEST(ElementCallbacks, SmallSteps) {
  EXPECT_EQ(clamp_abs(5, 2), 2);
  EXPECT_EQ(clamp_abs(-5, 2), -2);
  EXPECT_EQ(clamp_abs(1, 2), 1);
  Rows pts;
  pts.add({3, 0, 0});
  pts.add({0, 0, 0});
  double params[6] = {0, 0, 0, 1, 0, 0};
  line_orient(2, 3, params, pts.p());
  EXPECT_EQ(params[3], -1);
  const int onlyX[8] = {1, 1, 1, 1, 0, 0, 0, 0};
  double dir[3] = {1, 0, 0};
  EXPECT_EQ(line_start_residual(2, 3, pts.p(), dir, onlyX), -1);
  double l0[2] = {1, 0}, l1[2] = {0, 1}, d0[2] = {1, 0}, d1[2] = {0, 1};
  double* lp[2] = {l0, l1};
  double* ld[2] = {d0, d1};
  double out[2] = {7, 7}, rms = 1;
  EXPECT_EQ(lines_nearest_point(2, 2, lp, ld, out, &rms), 0);
  EXPECT_NEAR(out[0], 0, 1e-12);
  EXPECT_NEAR(out[1], 0, 1e-12);
  EXPECT_NEAR(rms, 0, 1e-12);
  double* parallel[2] = {d0, d0};
  out[0] = 7;
  EXPECT_EQ(lines_nearest_point(2, 2, lp, parallel, out, &rms), 1);
  EXPECT_EQ(out[0], 7);
}

TEST(CylConeFit, NormalisationCases) {
  struct Case {
    int type;
    double r, psi, a, b;
    double rOut, psiOut;
    bool reversed;
  };
  const Case cases[] = {
      {6, -5, 0, 0.6, 0, 5, 0, true},
      {5, 1, 3 * M_PI / 4, 0.6, 0, 1, M_PI / 4, false},
      {5, 1, 5 * M_PI / 4, 0.6, 0, 1, M_PI / 4, true},
  };
  for (const auto& c : cases) {
    double q[8] = {0, 0, 0, c.a, c.b, c.r, c.psi, 1};
    cylcone_normalise(0, c.type, q, nullptr, nullptr, 1);
    EXPECT_NEAR(q[5], c.rOut, 1e-12);
    EXPECT_NEAR(q[6], c.psiOut, 1e-12);
    EXPECT_EQ(q[3] < 0, c.reversed);
  }
  double big[8] = {0, 0, 0, 0.8, 0.8, 1, 0, 1};
  cylcone_normalise(0, 6, big, nullptr, nullptr, 0);
  EXPECT_NEAR(big[3] * big[3] + big[4] * big[4], 1, 1e-12);
  double slot[5] = {0, 0, -M_PI / 2, -3, 1};
  slot_normalise(slot);
  EXPECT_NEAR(slot[2], 3 * M_PI / 2, 1e-12);
  EXPECT_EQ(slot[3], 3);
  const double sq[5] = {0, 0, 0, 2, 1}, centre[2] = {0, 0};
  double foot[2];
  EXPECT_EQ(slot_distance(2, sq, centre, centre, foot, 0), 1);
  EXPECT_EQ(slot_distance(2, sq, centre, centre, foot, 1), -1);
}

TEST(CylConeFit, FitsCylindersAndAxesFromNormals) {
  const double c[3] = {1, -2, 3};
  double a[3] = {0.3, 0.4, std::sqrt(1 - 0.25)};
  Rows rows = cylinderPoints(c, a, 10, 5, 12);
  double result[7];
  ASSERT_EQ(fit_element(6, static_cast<int>(rows.data.size()), rows.p(), nullptr, 3, result, nullptr, nullptr,
                        nullptr, 0, 0, 0, 0, 0),
            FIT_OK);
  EXPECT_NEAR(result[6], 20, 1e-6);
  const double dot = result[3] * a[0] + result[4] * a[1] + result[5] * a[2];
  EXPECT_NEAR(std::fabs(dot), 1, 1e-9);
  // Normals of the cylinder: radial directions.
  Rows normals;
  for (auto& p : rows.data) {
    double v[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
    const double h = v[0] * a[0] + v[1] * a[1] + v[2] * a[2];
    normals.add({v[0] - h * a[0], v[1] - h * a[1], v[2] - h * a[2]});
  }
  double viaNormals[7];
  ASSERT_EQ(fit_element(6, static_cast<int>(rows.data.size()), rows.p(), normals.p(), 3, viaNormals, nullptr, nullptr,
                        nullptr, 0, 0, 0, 0, 1),
            FIT_OK);
  EXPECT_NEAR(viaNormals[6], 20, 1e-6);
  double point[3], axis[3], rms = 1;
  ASSERT_EQ(axis_from_normals(static_cast<int>(rows.data.size()), rows.p(), normals.p(), point, axis, &rms), 0);
  EXPECT_NEAR(rms, 0, 1e-6);
  EXPECT_NEAR(std::fabs(axis[0] * a[0] + axis[1] * a[1] + axis[2] * a[2]), 1, 1e-9);
}

TEST(CylConeFit, FitsCones) {
  const double c[3] = {0, 0, 0};
  const double a[3] = {0, 0, 1};
  Rows rows = cylinderPoints(c, a, 5, 6, 12, 0.2);   // radius 5 + 0.2 h
  double result[7];
  ASSERT_EQ(fit_element(5, static_cast<int>(rows.data.size()), rows.p(), nullptr, 3, result, nullptr, nullptr,
                        nullptr, 0, 0, 0, 0, 0),
            FIT_OK);
  EXPECT_NEAR(result[6], std::atan(0.2), 1e-6);
  EXPECT_NEAR(std::fabs(result[5]), 1, 1e-9);
  // The apex lies on the axis where the radius vanishes: h = -25.
  EXPECT_NEAR(result[2], -25, 1e-4);
}

TEST(CylConeFit, CircleInAPlaneTakesThePlanarPath) {
  Rows rows;
  for (int j = 0; j < 24; ++j) {
    const double t = 2 * M_PI * j / 24;
    rows.add({5 + 3 * std::cos(t), 1 + 3 * std::sin(t), 2});
  }
  double result[7];
  ASSERT_EQ(fit_element(6, 24, rows.p(), nullptr, 3, result, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0), FIT_OK);
  EXPECT_NEAR(std::fabs(result[5]), 1, 1e-9);
  EXPECT_NEAR(result[6], 6, 1e-6);
}

TEST(EllipseSlotFit, FitsEllipsesAndSlots) {
  Rows e;
  for (int j = 0; j < 36; ++j) {
    const double t = 2 * M_PI * j / 36;
    e.add({1 + 4 * std::cos(t), -1 + 2 * std::sin(t)});
  }
  double result[7];
  Rows foot;
  for (int j = 0; j < 36; ++j) foot.add({0, 0});
  ASSERT_EQ(fit_element(11, 36, e.p(), nullptr, 2, result, foot.p(), nullptr, nullptr, 0, 0, 0, 0, 0), FIT_OK);
  EXPECT_NEAR(result[0], 1, 1e-6);
  EXPECT_NEAR(result[1], -1, 1e-6);
  EXPECT_NEAR(std::max(result[3], result[4]), 4, 1e-6);
  EXPECT_NEAR(std::min(result[3], result[4]), 2, 1e-6);
  Rows s;
  for (int j = 0; j <= 10; ++j) {
    s.add({-3 + 0.6 * j, 1.5});
    s.add({-3 + 0.6 * j, -1.5});
  }
  for (int j = 1; j < 10; ++j) {
    const double t = M_PI / 2 + M_PI * j / 10;
    s.add({-3 + 1.5 * std::cos(t), 1.5 * std::sin(t)});
    s.add({3 - 1.5 * std::cos(t), 1.5 * std::sin(t)});
  }
  const int n = static_cast<int>(s.data.size());
  ASSERT_EQ(fit_element(9, n, s.p(), nullptr, 2, result, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0), FIT_OK);
  EXPECT_NEAR(result[3], 3, 1e-4);
  EXPECT_NEAR(result[4], 1.5, 1e-4);
}

TEST(QpSolver, TwoActiveInequalities) {
  // min (x1 - 3)^2 + (x2 - 3)^2 with x1 + x2 <= 2 and x1 - x2 >= 1: (1.5, 0.5).
  double c0[2] = {2, 0}, c1[2] = {0, 2};
  double* C[2] = {c0, c1};
  const double d[2] = {-6, -6};
  double a0[2] = {-1, -1}, a1[2] = {1, -1};
  double* A[2] = {a0, a1};
  const double b[2] = {2, -1};
  const double xl[2] = {-1e30, -1e30}, xu[2] = {1e30, 1e30};
  double x[2], u[6];
  std::vector<double> work(qp_work_length(2, 2, 2));
  int iwork[2] = {1, 0};
  ASSERT_EQ(qp_solve(2, 0, 2, 2, 2, 6, C, d, A, b, xl, xu, x, u, work.data(), static_cast<int>(work.size()), iwork, 2,
                     1e-12),
            0);
  EXPECT_NEAR(x[0], 1.5, 1e-12);
  EXPECT_NEAR(x[1], 0.5, 1e-12);
  EXPECT_NEAR(u[0], 4, 1e-12);
  EXPECT_NEAR(u[1], 1, 1e-12);
  EXPECT_EQ(u[2], 0);
}
