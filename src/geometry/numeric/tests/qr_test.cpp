#include "geometry/numeric/qr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/numeric/tests/numeric_test_util.h"

namespace {

// Residual of the normal equations A^T (A x - b) for the original A and b.
double normalEquationError(TestMatrix& a, const std::vector<double>& b, const double* x) {
  double worst = 0;
  for (int j = 0; j < a.n; ++j) {
    double g = 0;
    for (int i = 0; i < a.m; ++i) {
      double r = -b[i];
      for (int k = 0; k < a.n; ++k) r += a[i][k] * x[k];
      g += a[i][j] * r;
    }
    worst = std::max(worst, std::fabs(g));
  }
  return worst;
}

TEST(LsqQrSolve, FullRankOverdetermined) {
  TestMatrix a = randomMatrix(12, 4, 5), a0(a);
  std::vector<double> b(12);
  for (int i = 0; i < 12; ++i) b[i] = std::sin(i);
  std::vector<double> bb = b;
  double rss = -1;
  EXPECT_EQ(lsq_qr_solve(12, 4, a.p(), bb.data(), 1e-12, &rss), 4);
  EXPECT_LT(normalEquationError(a0, b, bb.data()), 1e-12);
  double direct = 0;
  for (int i = 0; i < 12; ++i) {
    double r = -b[i];
    for (int k = 0; k < 4; ++k) r += a0[i][k] * bb[k];
    direct += r * r;
  }
  EXPECT_NEAR(rss, direct, 1e-12);
}

TEST(LsqQrSolve, RankDeficiencyAndReuse) {
  TestMatrix a = randomMatrix(8, 3, 9);
  for (int i = 0; i < 8; ++i) a[i][2] = a[i][0];   // equal columns
  TestMatrix a0(a);
  std::vector<double> beta(3), rdiag(3), b(8, 1.0), b2(8);
  std::vector<int> perm(3);
  double rss;
  int rank = -1;
  lsq_qr_solve_ex(1, 8, 3, a.p(), b.data(), 1e-10, &rss, &rank, beta.data(), rdiag.data(), perm.data());
  EXPECT_EQ(rank, 2);
  EXPECT_TRUE(perm[0] != 2 || perm[1] != 2);   // the earlier column is kept
  std::vector<double> ones(8, 1.0);
  EXPECT_LT(normalEquationError(a0, ones, b.data()), 1e-12);

  // A second right-hand side on the same factorisation equals a fresh solve.
  for (int i = 0; i < 8; ++i) b2[i] = i;
  std::vector<double> fresh = b2;
  lsq_qr_solve_ex(0, 8, 3, a.p(), b2.data(), 1e-10, &rss, &rank, beta.data(), rdiag.data(), perm.data());
  TestMatrix a1(a0);
  int rank2 = 0;
  lsq_qr_solve_ex(1, 8, 3, a1.p(), fresh.data(), 1e-10, &rss, &rank2, beta.data(), rdiag.data(), perm.data());
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b2[i], fresh[i], 1e-12);
}

TEST(LsqQrSolve, ZeroMatrix) {
  TestMatrix a(4, 2);
  std::vector<double> b = {1, 2, 3, 4};
  double rss;
  EXPECT_EQ(lsq_qr_solve(4, 2, a.p(), b.data(), 1e-10, &rss), 0);
  EXPECT_EQ(b[0], 0.0);
  EXPECT_EQ(b[1], 0.0);
  EXPECT_NEAR(rss, 30.0, 1e-12);
  free_lsq_workspace();
  free_qr_workspace();
}

}  // namespace
