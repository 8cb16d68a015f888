#include "geometry/numeric/kernels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(VecNorm, ScalesExtremeEntries) {
  const double tiny[3] = {0, 3e-200, 4e-200};
  EXPECT_NEAR(vec_norm(3, tiny) / 5e-200, 1.0, 1e-14);
  const double huge[3] = {3e200, 0, 4e200};
  EXPECT_NEAR(vec_norm(3, huge) / 5e200, 1.0, 1e-14);
  const double mixed[4] = {1e-12, 3, 4, 1e25};
  EXPECT_NEAR(vec_norm(4, mixed) / 1e25, 1.0, 1e-14);
  const double two[2] = {-3, 4};
  EXPECT_EQ(vec_norm(2, two), 5.0);
  EXPECT_EQ(vec_norm(0, two), 0.0);
  const double plain[3] = {1, 2, 2};
  EXPECT_NEAR(vec_norm_sq(3, plain), 9.0, 1e-15);
  const double other[3] = {1, 2, 5};
  EXPECT_NEAR(vec_distance(3, plain, other), 3.0, 1e-15);
  EXPECT_EQ(vec_distance(3, plain, plain), 0.0);
}

TEST(Roots, Quadratic) {
  struct Case { double a, b, c; int count; double r1, r2; };
  const Case cases[] = {
      {0, 2, -4, 1, 2, 0},     // linear
      {0, 0, 1, 0, 0, 0},      // nothing
      {1, 0, -4, 2, 2, -2},    // b = 0
      {1, 0, 4, 0, 0, 0},
      {1, 0, 0, 1, 0, 0},
      {1, -3, 2, 2, 2, 1},
      {1, 2, 1, 1, -1, 0},     // double root
      {1, 1, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    double r1 = 0, r2 = 0;
    const int k = quadratic_roots(c.a, c.b, c.c, &r1, &r2);
    EXPECT_EQ(k, c.count) << c.a << " " << c.b << " " << c.c;
    if (k >= 1) { EXPECT_NEAR(r1, c.r1, 1e-14); }
    if (k == 2) { EXPECT_NEAR(r2, c.r2, 1e-14); }
  }
}

TEST(Roots, Cubic) {
  double r[3];
  ASSERT_EQ(cubic_roots(1, -6, 11, -6, r), 3);   // 1, 2, 3
  for (double t : r) EXPECT_NEAR(t * t * t - 6 * t * t + 11 * t - 6, 0.0, 1e-12);
  ASSERT_EQ(cubic_roots(1, 0, 0, -8, r), 1);
  EXPECT_NEAR(r[0], 2.0, 1e-14);
  ASSERT_EQ(cubic_roots(0, 1, -3, 2, r), 2);
}

TEST(Givens, ZeroesTheSecondEntry) {
  const double pairs[][2] = {{3, 4}, {4, 3}, {-1, 2}, {0, 5}, {5, 0}, {0, 0}};
  for (const auto& p : pairs) {
    double c, s;
    const double r = givens_rotation(p[0], p[1], &c, &s);
    EXPECT_NEAR(c * p[0] + s * p[1], r, 1e-15);
    EXPECT_NEAR(c * p[1] - s * p[0], 0.0, 1e-15);
    EXPECT_NEAR(c * c + s * s, 1.0, 1e-15);
  }
}

TEST(Means, CompensatedAndWeighted) {
  double x[1000];
  for (double& t : x) t = 0.1;
  EXPECT_NEAR(vec_mean(1000, x), 0.1, 1e-17);
  double block[6] = {1, 2, 3, 4, 5, 6};
  double* rows[3] = {block, block + 2, block + 4};
  double means[2];
  mat_column_means(3, 2, rows, means);
  EXPECT_DOUBLE_EQ(means[0], 3.0);
  const double w[3] = {0, 1, 1};
  EXPECT_DOUBLE_EQ(weighted_column_means(3, 2, rows, w, means), 2.0);
  EXPECT_DOUBLE_EQ(means[1], 5.0);
}

}  // namespace
