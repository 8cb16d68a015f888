#include "geometry/numeric/lsq_rank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/numeric/tests/numeric_test_util.h"

namespace {

TEST(LsqRankSolve, RankDeficientColumnsGetNoMotion) {
  // Third column equals the first: rank 2, the later of the pair gets 0.
  TestMatrix A(4, 3);
  const double rows[4][3] = {{1, 2, 1}, {0, 1, 0}, {3, 1, 3}, {1, 1, 1}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) A[i][j] = rows[i][j];
  double b[4] = {4, 1, 7, 3};   // exactly 2*col0 + 1*col1
  double rss = -1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(lsq_rank_solve(1, 4, 3, A.p(), b, 1e-8, &rss), 2);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("rank = 2"), std::string::npos);
  EXPECT_NEAR(rss, 0, 1e-20);
  EXPECT_NEAR(b[0] + b[2], 2, 1e-12);
  EXPECT_NEAR(b[1], 1, 1e-12);
  EXPECT_TRUE(b[0] == 0 || b[2] == 0);
}

TEST(LsqRankSolve, KeptFactorisationSolvesLaterRightHandSides) {
  TestMatrix A = randomMatrix(6, 3, 7);
  TestMatrix A2(A);
  double b1[6], b2[6];
  for (int i = 0; i < 6; ++i) b1[i] = b2[i] = std::sin(i + 1.0);
  double rss1, rss2;
  lsq_rank_solve(1, 6, 3, A.p(), b1, 1e-8, &rss1);
  EXPECT_EQ(lsq_rank_solve(-1, 6, 3, A2.p(), nullptr, 1e-8, nullptr), 3);
  EXPECT_EQ(lsq_rank_solve(0, 6, 3, A2.p(), b2, 1e-8, &rss2), 3);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b1[i], b2[i], 1e-13);
  EXPECT_NEAR(rss1, rss2, 1e-13);
}

TEST(Qfunc, RotationsAndBadDimension) {
  double block[9];
  double* R[3] = {block, block + 3, block + 6};
  const double q[3] = {0, 0, 2};
  ASSERT_EQ(Qfunc(3, q, R), 1);
  const double expect[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(R[i][j], expect[i][j], 1e-15);
  const double q2[3] = {0.3, -1.2, 2.5};   // any q gives an orthonormal matrix
  Qfunc(3, q2, R);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += R[i][k] * R[j][k];
      EXPECT_NEAR(s, i == j ? 1 : 0, 1e-14);
    }
  block[0] = 42;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Qfunc(4, q, R), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Qfunc must have 2 or 3 coordinates.");
  EXPECT_EQ(block[0], 42);
}

TEST(Compscale, ZeroColumnIsScaledAsTiny) {
  TestMatrix J(2, 2);
  J[0][0] = 3;
  J[1][0] = 4;
  double D[2];
  testing::internal::CaptureStderr();
  compscale(2, 2, J.p(), D);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Column too small in compscale\n");
  EXPECT_DOUBLE_EQ(D[0], 0.2);
  EXPECT_DOUBLE_EQ(D[1], 1e8);
  scale_columns(2, 2, J.p(), D);
  EXPECT_DOUBLE_EQ(J[1][0], 0.8);
}

TEST(BlasNorm, NeitherOverflowsNorUnderflows) {
  struct Case { double a, b, expect; };
  const Case cases[] = {{3e200, 4e200, 5e200}, {3e-200, 4e-200, 5e-200}, {3, 4, 5}, {0, 0, 0},
                        {3e-11, 4, 4.0000000000000000001}, {1e-12, 3e19, 3e19}};
  for (const auto& c : cases) {
    const double x[2] = {c.a, c.b};
    EXPECT_NEAR(blas_norm(2, x), c.expect, c.expect * 1e-15) << c.a << " " << c.b;
  }
  const double mixed[4] = {0, 1e-30, 2, 1e300};
  EXPECT_NEAR(blas_norm(4, mixed), 1e300, 1e285);
  EXPECT_EQ(blas_norm(0, mixed), 0);
}

}  // namespace
