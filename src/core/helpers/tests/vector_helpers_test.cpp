#include "core/helpers/VectorHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

TEST(VectorHelpers, Atan3Quadrants) {
  struct Case { double x, y, angle; };
  const Case cases[] = {
      {-1, 0, kPi}, {0, -2, -kPi / 2}, {0, 0, 0}, {-1, -1, -3 * kPi / 4}, {1, 1, kPi / 4}, {-1, 1, 3 * kPi / 4},
  };
  for (const auto& c : cases) EXPECT_NEAR(atan3(c.x, c.y), c.angle, 1e-15) << c.x << "," << c.y;
}

TEST(VectorHelpers, WorkplaneMappingsRoundTrip) {
  const double p[3] = {1.5, -2.25, 3.75};
  for (int wp = 0; wp <= 7; ++wp) {
    double q[3], r[3];
    go_mm3(p, q, wp);
    out_mm3(q, r, wp);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i], p[i]) << "workplane " << wp;
    riru_cart2pol(p, q, wp);
    riru_pol2cart(q, r, wp);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i], p[i]) << "riru workplane " << wp;
  }
  double same[3] = {1, 2, 3};
  go_mm3(same, same, 1);
  EXPECT_EQ(same[0], 2);
  EXPECT_EQ(same[1], 3);
  EXPECT_EQ(same[2], 1);
  double seven[3] = {1, 2, 3};
  go_mm3(seven, seven, 7);
  EXPECT_EQ(seven[0], 1);
  EXPECT_EQ(seven[2], 3);
}

TEST(VectorHelpers, PolarConversions) {
  const double p[3] = {0, 3, 4};
  double q[3];
  go_polar(p, q, 0, 0);
  EXPECT_NEAR(q[0], 3, 1e-12);
  EXPECT_NEAR(q[1], 90, 1e-12);
  EXPECT_NEAR(q[2], 4, 1e-12);
  go_polar(p, q, 4, 1);
  EXPECT_NEAR(q[0], 5, 1e-12);
  EXPECT_NEAR(q[1], 53.130102354, 1e-8);
  EXPECT_NEAR(q[2], 0, 1e-12);
  double back[3];
  out_polar(q, back, 4, 1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], p[i], 1e-12);
}

TEST(VectorHelpers, Powi) {
  EXPECT_EQ(powi(2, 10), 1024);
  EXPECT_EQ(powi(2, -2), 0.25);
  EXPECT_EQ(powi(1e-100, 0), 0);
  EXPECT_EQ(powi(1e60, 2), 1);
  EXPECT_EQ(powi(3, 0), 1);
  EXPECT_EQ(powi(-2, 3), -8);
}

TEST(VectorHelpers, Intpnt) {
  double x, y, a;
  ASSERT_EQ(intpnt(0, 0, 2, 0, 1, -1, 1, 1, &x, &y, &a), 1);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_NEAR(a, 90, 1e-12);
  EXPECT_EQ(intpnt(0, 0, 2, 0, 0, 1, 2, 1, &x, &y, &a), 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(intpnt(1, 1, 1, 1, 0, 1, 2, 1, &x, &y, &a), 0);
}

TEST(VectorHelpers, NormalizeCrossAndSquareUp) {
  double z[3] = {0, 0, 0};
  EXPECT_EQ(normalize(z), 0);
  EXPECT_EQ(z[2], 1);
  const double a[3] = {1, 0, 0}, b[3] = {2, 0, 0};
  double c[3];
  EXPECT_EQ(cross(a, b, c), 0);
  EXPECT_EQ(c[2], 1);
  double v[3] = {1, 1, 1};
  const double n[3] = {0, 0, 1};
  square_up(nullptr, v, n);
  EXPECT_NEAR(v[0], std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(v[1], std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(v[2], 0, 1e-12);
  double u[3];
  const double from[3] = {1, 1, 1}, to[3] = {1, 4, 5};
  EXPECT_NEAR(cal_vec(from, to, u), 5, 1e-12);
  EXPECT_NEAR(u[1], 0.6, 1e-12);
}

}  // namespace
