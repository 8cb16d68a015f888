#include "geometry/numeric/smallkernels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SmallKernels, ArgminSortAndRoots) {
  const double x[3] = {3, -1, 1};
  int idx = -1;
  EXPECT_EQ(argmin_abs(3, x, &idx), 1.0);
  EXPECT_EQ(idx, 1);
  double v[5] = {3, -2, 7, 0, -2};
  insertion_sort(5, v);
  for (int i = 1; i < 5; ++i) EXPECT_LE(v[i - 1], v[i]);
  double r1 = 0, r2 = 0;
  EXPECT_EQ(quadratic_roots_tol(1, -2, 1.000001, &r1, &r2, 0.01), 1);
  EXPECT_NEAR(r1, 1.0, 1e-15);
  EXPECT_EQ(quadratic_roots_tol(1, -2, 1.000001, &r1, &r2, 0), 0);
  EXPECT_EQ(quadratic_roots_tol(1, -3, 2, &r1, &r2, 0), 2);
}

TEST(OffsetCorner, EdgesAndCorners) {
  const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
  double out[3], d;
  ASSERT_EQ(offset_corner(2, o, 2, x, y, nullptr, out, &d), 0);
  EXPECT_NEAR(out[0], 2, 1e-12);
  EXPECT_NEAR(out[1], 2, 1e-12);
  EXPECT_NEAR(d, 2 * std::sqrt(2.0), 1e-12);
  struct Case { double dist, expect; };
  for (const Case c : {Case{1, std::sqrt(3.0)}, Case{-1, -std::sqrt(3.0)}}) {
    ASSERT_EQ(offset_corner(3, o, c.dist, x, y, z, out, &d), 0);
    for (double t : out) EXPECT_NEAR(t, c.dist, 1e-12);
    EXPECT_NEAR(d, c.expect, 1e-12);
  }
  EXPECT_EQ(offset_corner(3, o, 1, x, x, z, out, &d), 1);
  const double minusX[3] = {-1, 0, 0};
  EXPECT_EQ(offset_corner(2, o, 1, x, minusX, nullptr, out, &d), 1);
}

}  // namespace
