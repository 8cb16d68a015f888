#include "geometry/numeric/svd.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/numeric/tests/numeric_test_util.h"

namespace {

struct Decomposition {
  int info = -1;
  std::vector<double> s, e;
  TestMatrix u, v;
  Decomposition(int m, int n) : s(std::min(m + 1, n)), e(n), u(m, m), v(n, n) {}
};

Decomposition decompose(TestMatrix a, int job, int sort, double* d = nullptr) {
  Decomposition r(a.m, a.n);
  std::vector<double> work(a.m);
  r.info = SVDM(a.p(), a.m, a.n, r.s.data(), r.e.data(), r.u.p(), r.v.p(), work.data(), job, sort, d);
  return r;
}

// max |A - U S V^T| over all entries.
double reconstructionError(TestMatrix& a, Decomposition& r) {
  const int k = std::min(a.m, a.n);
  double worst = 0;
  for (int i = 0; i < a.m; ++i)
    for (int j = 0; j < a.n; ++j) {
      double t = 0;
      for (int l = 0; l < k; ++l) t += r.u[i][l] * r.s[l] * r.v[j][l];
      worst = std::max(worst, std::fabs(t - a[i][j]));
    }
  return worst;
}

double orthogonalityError(TestMatrix& q, int cols) {
  double worst = 0;
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < cols; ++j) {
      double t = 0;
      for (int r = 0; r < q.m; ++r) t += q[r][i] * q[r][j];
      worst = std::max(worst, std::fabs(t - (i == j ? 1 : 0)));
    }
  return worst;
}

struct ShapeCase { int m, n, sort; };
const ShapeCase kShapes[] = {
    {3, 3, 0}, {3, 3, 1}, {6, 6, 1}, {10, 4, 1}, {4, 10, 1}, {4, 10, 0}, {1, 5, 1}, {5, 1, 0}, {40, 40, 1},
};

TEST(SVDM, ReconstructsRandomMatrices) {
  unsigned seed = 1;
  for (const auto& c : kShapes) {
    TestMatrix a = randomMatrix(c.m, c.n, seed++);
    Decomposition r = decompose(a, 11, c.sort);
    SCOPED_TRACE(testing::Message() << c.m << "x" << c.n << " sort " << c.sort);
    EXPECT_EQ(r.info, 0);
    EXPECT_LT(reconstructionError(a, r), 1e-12);
    EXPECT_LT(orthogonalityError(r.u, c.m), 1e-12);
    EXPECT_LT(orthogonalityError(r.v, c.n), 1e-12);
    const int k = std::min(c.m, c.n);
    for (int i = 0; i < k; ++i) EXPECT_GE(r.s[i], 0.0);
    if (c.sort) {
      for (int i = 1; i < k; ++i) EXPECT_GE(r.s[i - 1], r.s[i]);
    }
    if (c.m < c.n) {
      EXPECT_EQ(r.s[c.m], 0.0);
    }
    for (int i = 0; i < std::min(c.m + 1, c.n); ++i) EXPECT_EQ(r.e[i], 0.0);
  }
}

// Graded and ill-conditioned matrices: the trailing values converge slowly while the
// leading ones swamp the shift, so the sweeps are counted for the whole decomposition.
struct GradedCase { int n; double span; int kind; };
const GradedCase kGraded[] = {
    {40, 1e-9, 0}, {60, 1e-9, 0}, {80, 1e-12, 0}, {100, 1e-9, 0}, {150, 1e-9, 0}, {150, 1e-15, 0},
    {80, 1e-9, 1}, {150, 1e-12, 1},
};

TEST(SVDM, ConvergesOnGradedMatrices) {
  for (const auto& c : kGraded) {
    SCOPED_TRACE(testing::Message() << c.n << "x" << c.n << " span " << c.span << " kind " << c.kind);
    for (unsigned seed = 1; seed <= 3; ++seed) {
      std::vector<double> known;
      TestMatrix a = gradedMatrix(c.n, c.span, seed, c.kind, &known);
      std::vector<double> expected(known);
      if (c.kind == 1) {   // values from Eigen's one-sided Jacobi decomposition
        Eigen::MatrixXd A(c.n, c.n);
        for (int i = 0; i < c.n; ++i)
          for (int j = 0; j < c.n; ++j) A(i, j) = a[i][j];
        const Eigen::VectorXd sv = Eigen::JacobiSVD<Eigen::MatrixXd>(A).singularValues();
        expected.assign(sv.data(), sv.data() + c.n);
      }
      Decomposition r = decompose(a, 11, 1);
      ASSERT_EQ(r.info, 0);
      for (int i = 0; i < c.n; ++i) EXPECT_NEAR(r.s[i], expected[i], 1e-12 * expected[0]) << i;
      EXPECT_LT(reconstructionError(a, r), 1e-12 * expected[0]);
      EXPECT_LT(orthogonalityError(r.u, c.n), 1e-12);
      EXPECT_LT(orthogonalityError(r.v, c.n), 1e-12);
    }
  }
}

TEST(SVDM, RankDeficientMatrixHasNullSpaceInV) {
  // Third column = first + second: rank 2.
  TestMatrix a = randomMatrix(5, 3, 7);
  for (int i = 0; i < 5; ++i) a[i][2] = a[i][0] + a[i][1];
  Decomposition full = decompose(a, 11, 1);
  EXPECT_LT(reconstructionError(a, full), 1e-12);
  Decomposition r = decompose(a, 1, 1);   // V only
  EXPECT_EQ(r.info, 0);
  EXPECT_LT(r.s[2], 1e-10);
  EXPECT_GT(r.s[1], 1e-3);
  for (int i = 0; i < 5; ++i) {
    const double t = a[i][0] * r.v[0][2] + a[i][1] * r.v[1][2] + a[i][2] * r.v[2][2];
    EXPECT_NEAR(t, 0.0, 1e-12);
  }
}

TEST(SVDM, ZeroMatrix) {
  TestMatrix a(3, 3);
  Decomposition r = decompose(a, 11, 1);
  EXPECT_EQ(r.info, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.s[i], 0.0);
  EXPECT_LT(orthogonalityError(r.u, 3), 1e-15);
}

TEST(SVDM, TensDigitThreeTransformsD) {
  TestMatrix a = randomMatrix(6, 3, 11);
  std::vector<double> d = {1, -2, 3, 0.5, 4, -1}, d0 = d;
  Decomposition withU = decompose(a, 11, 1);
  Decomposition r = decompose(a, 31, 1, d.data());
  EXPECT_EQ(r.info, 0);
  for (int l = 0; l < 3; ++l) {
    EXPECT_NEAR(r.s[l], withU.s[l], 1e-13);
    double t = 0;
    for (int i = 0; i < 6; ++i) t += withU.u[i][l] * d0[i];
    // Columns of U are fixed up to sign by V; compare magnitudes.
    EXPECT_NEAR(std::fabs(d[l]), std::fabs(t), 1e-12);
  }
  for (double x : r.u.block) EXPECT_EQ(x, 0.0);   // U untouched
}

TEST(SVDM, NonFiniteInputIsReportedAsFailure) {
  TestMatrix a = randomMatrix(4, 4, 3);
  a[1][2] = std::numeric_limits<double>::quiet_NaN();
  Decomposition r = decompose(a, 11, 1);
  EXPECT_GT(r.info, 0);
}

TEST(Orthonormalize3, NoisyRotationBecomesOrthonormal) {
  const double c = std::cos(0.3), s = std::sin(0.3);
  TestMatrix a(3, 3);
  const double rot[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = rot[i][j] + 1e-4 * ((i * 3 + j) % 5 - 2);
  EXPECT_EQ(orthonormalize3(a.p()), 1);
  EXPECT_LT(orthogonalityError(a, 3), 1e-14);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], rot[i][j], 1e-3);

  TestMatrix bad(3, 3);
  bad[0][0] = std::numeric_limits<double>::infinity();
  TestMatrix before(bad);
  EXPECT_EQ(orthonormalize3(bad.p()), 0);
  EXPECT_EQ(bad.block, before.block);
}

TEST(SvdSolve, SolvesThroughSortedValues) {
  TestMatrix a = randomMatrix(5, 3, 21);
  TestMatrix a0(a);
  std::vector<double> b = {1, 2, 3, 4, 5};
  Decomposition r = decompose(a, 31, 1, b.data());
  std::vector<double> x(3);
  const double rest = svd_solve(3, r.v.p(), r.s.data(), b.data(), x.data(), 1e-12);
  EXPECT_EQ(rest, 0.0);
  // Normal equations A^T (A x - b0) = 0.
  const double b0[5] = {1, 2, 3, 4, 5};
  for (int j = 0; j < 3; ++j) {
    double g = 0;
    for (int i = 0; i < 5; ++i) g += a0[i][j] * (a0[i][0] * x[0] + a0[i][1] * x[1] + a0[i][2] * x[2] - b0[i]);
    EXPECT_NEAR(g, 0.0, 1e-12);
  }
  free_svd_solve_workspace();
}

}  // namespace
