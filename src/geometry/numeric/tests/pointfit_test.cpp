#include "geometry/numeric/pointfit.h"
#include "geometry/numeric/pointset.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/numeric/tests/numeric_test_util.h"

namespace {

TEST(FitPlanePoints, NormalOfCentredSquare) {
  TestMatrix p(4, 3);
  const double pts[4][3] = {{-.5, -.5, 0}, {.5, -.5, 0}, {-.5, .5, 0}, {.5, .5, 0}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) p[i][j] = pts[i][j];
  double n[3];
  EXPECT_NEAR(fit_plane_points(4, p.p(), n), 0.0, 1e-24);
  EXPECT_NEAR(std::fabs(n[2]), 1.0, 1e-12);
  EXPECT_EQ(fit_plane_points(1, p.p(), n), -1.0);
}

TEST(FitPlanePoints, TiltedPlaneRecovered) {
  // Points on the plane x + 2y + 2z = 0, centred.
  TestMatrix p(9, 3);
  for (int i = 0; i < 9; ++i) {
    const double u = i % 3 - 1.0, v = i / 3 - 1.0;
    p[i][0] = 2 * u;
    p[i][1] = v;
    p[i][2] = -(p[i][0] + 2 * p[i][1]) / 2;
  }
  double n[3];
  EXPECT_NEAR(fit_plane_points(9, p.p(), n), 0.0, 1e-20);
  const double dotn = (n[0] + 2 * n[1] + 2 * n[2]) / 3;
  EXPECT_NEAR(std::fabs(dotn), 1.0, 1e-12);
  free_plane_fit_workspace();
}

TEST(FitLinePoints, DirectionAndFrame) {
  TestMatrix p(5, 3);
  for (int i = 0; i < 5; ++i) {
    p[i][0] = (i - 2) * 1.0;
    p[i][1] = (i - 2) * 2.0;
    p[i][2] = (i - 2) * 2.0;
  }
  double dir[3];
  EXPECT_NEAR(fit_line_points(5, p.p(), dir), 0.0, 1e-20);
  EXPECT_NEAR(std::fabs(dir[0]), 1.0 / 3, 1e-12);
  EXPECT_NEAR(std::fabs(dir[2]), 2.0 / 3, 1e-12);
  double n[3], second[3], lr, pr;
  EXPECT_EQ(fit_frame_points(5, p.p(), dir, n, second, &lr, &pr), 0);
  EXPECT_NEAR(pr, 0.0, 1e-20);
  EXPECT_EQ(fit_frame_points(2, p.p(), dir, n, second, &lr, &pr), 1);
  free_plane_fit_workspace();
}

TEST(PrincipalAxis2, DiagonalLine) {
  TestMatrix p(4, 2);
  for (int i = 0; i < 4; ++i) p[i][0] = p[i][1] = i - 1.5;
  double angle;
  EXPECT_NEAR(principal_axis2(4, p.p(), &angle), 0.0, 1e-24);
  EXPECT_NEAR(angle, M_PI / 4, 1e-12);
}

TEST(Projections, PlaneAndLine) {
  const double line[6] = {0, 0, 0, 1, 0, 0};
  const double q[3] = {0, 1, 0};
  double foot[3];
  EXPECT_DOUBLE_EQ(point_line_distance(3, line, q, foot, 1), 1.0);
  EXPECT_EQ(foot[0], 0.0);
  const double plane[6] = {0, 0, 1, 0, 0, 1}, r[3] = {3, 4, -1};
  EXPECT_DOUBLE_EQ(project_to_plane(nullptr, nullptr, plane, r, nullptr, foot, 1), -2.0);
  EXPECT_DOUBLE_EQ(foot[2], 1.0);
}

TEST(Circle3Points, ThroughThreePoints) {
  TestMatrix p(3, 3);
  const double pts[3][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) p[i][j] = pts[i][j];
  double c[3], n[3];
  EXPECT_NEAR(circle_3points(3, p.p(), c, n), 1.0, 1e-15);
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(c[j], 0.0, 1e-15);
  EXPECT_NEAR(n[2], 1.0, 1e-15);
  EXPECT_NEAR(circle_3points(2, p.p(), c, n), 1.0, 1e-15);
  p[1][1] = 0;
  p[1][0] = 0.5;   // collinear
  EXPECT_EQ(circle_3points(3, p.p(), c, n), -1.0);
  EXPECT_EQ(circle_3points(2, p.p(), c, n), -1.0);
}

TEST(Frames, RoundTripAndAxisAngle) {
  double axis[3];
  const double up[3] = {0, 0, 1}, down[3] = {0, 0, -1};
  EXPECT_EQ(axis_angle_to_z(up, axis), 0.0);
  EXPECT_EQ(axis_angle_to_z(down, axis), 0.0);
  EXPECT_EQ(axis[2], -1.0);
  const double tilted[3] = {0, std::sin(0.4), std::cos(0.4)};
  const double angle = axis_angle_to_z(tilted, axis);
  double R[3][3];
  axis_angle_matrix(axis, angle, R);
  double turned[3];
  for (int i = 0; i < 3; ++i) turned[i] = R[i][0] * tilted[0] + R[i][1] * tilted[1] + R[i][2] * tilted[2];
  EXPECT_NEAR(turned[2], 1.0, 1e-12);

  const double origin[3] = {1, 2, 3};
  double p[3] = {4, -5, 6};
  to_frame_point(3, p, origin, R, 2.5);
  from_frame_point(3, p, origin, R, 2.5);
  EXPECT_NEAR(p[0], 4, 1e-12);
  EXPECT_NEAR(p[1], -5, 1e-12);
  EXPECT_NEAR(p[2], 6, 1e-12);
}

TEST(AddNoise, SameDataSameJitter) {
  TestMatrix a(3, 2), b(3, 2);
  add_noise(3, a.p(), 2, 1e-3);
  add_noise(3, b.p(), 2, 1e-3);
  EXPECT_EQ(a.block, b.block);
  EXPECT_NE(a[0][0], 0.0);
}

}  // namespace
