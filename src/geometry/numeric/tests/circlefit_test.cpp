#include "geometry/numeric/circlefit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/numeric/tests/numeric_test_util.h"

namespace {

// count points on a circle (d = 2) or sphere (d = 3) of centre c and radius R.
TestMatrix pointsOn(int count, int d, const double* c, double R, double noise = 0, unsigned seed = 1) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> n(0, noise > 0 ? noise : 1);
  TestMatrix p(count, d);
  for (int j = 0; j < count; ++j) {
    const double a = 2 * M_PI * j / count + 0.1, b = d == 3 ? std::acos(1 - 2.0 * (j + 0.5) / count) : M_PI / 2;
    const double r = R + (noise > 0 ? n(gen) : 0);
    p[j][0] = c[0] + r * std::sin(b) * std::cos(a);
    p[j][1] = c[1] + r * std::sin(b) * std::sin(a);
    if (d == 3) p[j][2] = c[2] + r * std::cos(b);
  }
  return p;
}

TEST(FitCircleSphere, RecoversExactCircleAndSphere) {
  struct Case { int d, count; double c[3]; double R; };
  const Case cases[] = {{2, 12, {3, -4, 0}, 7.5}, {3, 40, {1, 2, 3}, 12.5}, {2, 4, {0, 0, 0}, 1}};
  for (const auto& cs : cases) {
    TestMatrix p = pointsOn(cs.count, cs.d, cs.c, cs.R);
    double c[3];
    double R = circle_start_estimate(cs.count, cs.d, p.p(), c);
    c[0] += 0.3;   // a start off the answer
    int it = -1;
    const double rms = fit_circle_sphere(cs.count, cs.d, p.p(), c, &R, &it);
    EXPECT_NEAR(rms, 0.0, 1e-9);
    for (int l = 0; l < cs.d; ++l) EXPECT_NEAR(c[l], cs.c[l], 1e-9);
    EXPECT_NEAR(R, cs.R, 1e-9);
    EXPECT_GT(it, 0);
  }
}

TEST(FitCircleSphere, NoisyFitIsOrthogonalDistanceOptimum) {
  const double c0[3] = {5, 5, 0};
  TestMatrix p = pointsOn(50, 2, c0, 10, 0.05, 7);
  double c[3];
  double R = circle_start_estimate(50, 2, p.p(), c);
  int it;
  const double rms = fit_circle_sphere(50, 2, p.p(), c, &R, &it);
  ASSERT_GT(rms, 0);
  // Independent check: the sum of squared orthogonal distances is stationary,
  // so moving any parameter by a small step does not lower it.
  auto sse = [&](double cx, double cy, double r) {
    double s = 0;
    for (int j = 0; j < 50; ++j) {
      const double e = std::hypot(p[j][0] - cx, p[j][1] - cy) - r;
      s += e * e;
    }
    return s;
  };
  const double best = sse(c[0], c[1], R);
  EXPECT_NEAR(std::sqrt(best / 50), rms, 1e-12);
  const double h = 1e-4;
  for (int k = 0; k < 3; ++k)
    for (double sgn : {-1.0, 1.0}) {
      double q[3] = {c[0], c[1], R};
      q[k] += sgn * h;
      EXPECT_GE(sse(q[0], q[1], q[2]), best);
    }
}

TEST(FitCircleSphere, StartOnTheCircleNeedsNoIteration) {
  const double c0[3] = {1, 1, 0};
  TestMatrix p = pointsOn(8, 2, c0, 2);
  double c[3] = {1, 1, 0}, R = 2;
  int it = -1;
  EXPECT_NEAR(fit_circle_sphere(8, 2, p.p(), c, &R, &it), 0.0, 1e-15);
  EXPECT_EQ(it, 0);
}

TEST(FitCircleSphere, DegenerateInput) {
  TestMatrix p(3, 2);
  p[1][0] = 1;
  p[2][0] = 2;   // collinear
  double c[3];
  EXPECT_EQ(circle_start_estimate(3, 2, p.p(), c), -1.0);
  double R = 1;
  int it;
  EXPECT_EQ(fit_circle_sphere(0, 2, p.p(), c, &R, &it), -1.0);
  const int mask[3] = {1, 1, 1};
  double cc[2] = {0, 0};
  R = 1;
  EXPECT_EQ(fit_circle_sphere_masked(2, 2, p.p(), cc, &R, mask, &it), -2.0);
  EXPECT_EQ(R, 1.0);
  // All points coincide: no NaN, either a result or the failure code.
  TestMatrix same(5, 2);
  double c2[2] = {0.5, 0.5};
  R = 1;
  const double rms = fit_circle_sphere(5, 2, same.p(), c2, &R, &it);
  EXPECT_FALSE(std::isnan(rms));
  EXPECT_FALSE(std::isnan(c2[0]) || std::isnan(R));
}

TEST(FitCircleSphereMasked, FixedParameters) {
  const double c0[3] = {2, -1, 0};
  TestMatrix p = pointsOn(10, 2, c0, 3);
  // Radius only: closed form.
  double c[2] = {2, -1}, R = 0;
  int it = -1;
  const int radiusOnly[3] = {0, 0, 1};
  EXPECT_NEAR(fit_circle_sphere_masked(10, 2, p.p(), c, &R, radiusOnly, &it), 0.0, 1e-12);
  EXPECT_NEAR(R, 3.0, 1e-12);
  EXPECT_EQ(it, 0);
  // Centre free, radius held.
  double c2[2] = {1.5, -0.5}, R2 = 3;
  const int centreOnly[3] = {1, 1, 0};
  EXPECT_NEAR(fit_circle_sphere_masked(10, 2, p.p(), c2, &R2, centreOnly, &it), 0.0, 1e-9);
  EXPECT_NEAR(c2[0], 2.0, 1e-9);
  EXPECT_NEAR(c2[1], -1.0, 1e-9);
  EXPECT_EQ(R2, 3.0);
}

TEST(CircleSphereDistance, SignAndFootPoint) {
  const double sphere[4] = {1, 1, 1, 2};
  const double out[3] = {1, 1, 4}, centre[3] = {1, 1, 1};
  double foot[3];
  EXPECT_NEAR(circle_sphere_distance(0, 3, sphere, out, 0, foot, 1), 1.0, 1e-15);
  EXPECT_NEAR(foot[2], 3.0, 1e-15);
  EXPECT_NEAR(circle_sphere_distance(0, 3, sphere, centre, 0, foot, 1), -2.0, 1e-15);
  EXPECT_EQ(foot[0], 1.0);
  EXPECT_EQ(foot[2], 3.0);
}

}  // namespace
