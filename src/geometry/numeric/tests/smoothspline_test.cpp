#include "geometry/numeric/smoothspline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/numeric/tests/numeric_test_util.h"

namespace {

TEST(ChordLength, ParametersAndRepeatedPoints) {
  TestMatrix P(3, 2);
  const double pts[3][2] = {{0, 0}, {3, 4}, {3, 5}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) P[i][j] = pts[i][j];
  double t[3];
  EXPECT_EQ(chord_length_parameters(3, 2, P.p(), t), 0);
  EXPECT_EQ(t[1], 5);
  EXPECT_EQ(t[2], 6);
  P[2][1] = 4;
  EXPECT_EQ(chord_length_parameters(3, 2, P.p(), t), 1);
  EXPECT_EQ(chord_length_parameters(1, 2, P.p(), t), 2);
}

TEST(BandLdlt, SolvesAndInvertsPentadiagonal) {
  const int k = 6;
  // A diagonally dominant symmetric pentadiagonal matrix.
  std::vector<double> b0(k), b1(k), b2(k);
  for (int i = 0; i < k; ++i) {
    b0[i] = 6 + i;
    b1[i] = i + 1 < k ? -1.5 + 0.1 * i : 0;
    b2[i] = i + 2 < k ? 0.5 : 0;
  }
  auto A = [&](int i, int j) {
    if (i > j) std::swap(i, j);
    const int d = j - i;
    return d == 0 ? b0[i] : d == 1 ? b1[i] : d == 2 ? b2[i] : 0.0;
  };
  std::vector<double> f0 = b0, f1 = b1, f2 = b2;
  double* B[3] = {f0.data(), f1.data(), f2.data()};
  band_ldlt_decomp(B, 3, k);
  std::vector<double> x(k);
  for (int i = 0; i < k; ++i) x[i] = std::sin(i + 1.0);
  const std::vector<double> rhs = x;
  band_ldlt_solve(B, 3, k, x.data());
  for (int i = 0; i < k; ++i) {
    double s = 0;
    for (int j = 0; j < k; ++j) s += A(i, j) * x[j];
    EXPECT_NEAR(s, rhs[i], 1e-13);
  }
  // The band of the inverse: A * column j of the inverse is e_j, checked on the band.
  std::vector<double> s0(k), s1(k), s2(k);
  double* S[3] = {s0.data(), s1.data(), s2.data()};
  band_inverse(B, S, 3, k);
  for (int j = 0; j < k; ++j) {
    std::vector<double> e(k, 0.0);
    e[j] = 1;
    band_ldlt_solve(B, 3, k, e.data());   // the full column j of the inverse
    for (int i = std::max(0, j - 2); i <= j; ++i) EXPECT_NEAR(S[j - i][i], e[i], 1e-14) << i << " " << j;
  }
}

class SmoothingSpline : public testing::Test {
 protected:
  void make(int n, double (*f)(double)) {
    y = std::make_unique<TestMatrix>(n, 2);
    g = std::make_unique<TestMatrix>(n, 2);
    gamma = std::make_unique<TestMatrix>(n, 2);
    t.assign(n, 0);
    for (int i = 0; i < n; ++i) {
      (*y)[i][0] = i * 0.5;
      (*y)[i][1] = f(i * 0.5);
    }
    ASSERT_EQ(chord_length_parameters(n, 2, Y(), t.data()), 0);
  }
  double** Y() { return y->p(); }
  double** G() { return g->p(); }
  double** Gm() { return gamma->p(); }
  std::unique_ptr<TestMatrix> y, g, gamma;
  std::vector<double> t;
  double sigma = 0, rms = 0, f = 0;
};

TEST_F(SmoothingSpline, StraightLineIsKept) {
  make(6, [](double x) { return 2 * x + 1; });
  double p = 0;
  EXPECT_GT(fit_smoothing_spline(0, 6, 2, t.data(), Y(), G(), Gm(), &p, &sigma, &rms, &f), 0);
  for (int i = 0; i < 6; ++i)
    for (int c = 0; c < 2; ++c) {
      EXPECT_NEAR(G()[i][c], Y()[i][c], 1e-12);
      EXPECT_NEAR(Gm()[i][c], 0, 1e-12);
    }
}

TEST_F(SmoothingSpline, GivenSmoothingAndItsLimits) {
  make(12, [](double x) { return std::sin(x) + (static_cast<int>(x * 2) % 3 - 1) * 0.05; });
  double p = 1e-6;
  EXPECT_EQ(fit_smoothing_spline(2, 12, 2, t.data(), Y(), G(), Gm(), &p, &sigma, &rms, &f), 0);
  EXPECT_EQ(p, 1e-6);
  double small = 0;
  for (int i = 0; i < 12; ++i) small = std::max(small, std::fabs(G()[i][1] - Y()[i][1]));
  EXPECT_LT(small, 1e-3);   // little smoothing: close to the data
  EXPECT_LT(1 - f, 0.05);   // tau near 0
  EXPECT_EQ(Gm()[0][1], 0);
  EXPECT_EQ(Gm()[11][1], 0);
  // The value of the spline at a parameter is the smoothed point.
  double out[2];
  spline_evaluate(12, 2, t.data(), G(), Gm(), t[5], out);
  EXPECT_NEAR(out[1], G()[5][1], 1e-12);
  p = 1e8;
  fit_smoothing_spline(2, 12, 2, t.data(), Y(), G(), Gm(), &p, &sigma, &rms, &f);
  EXPECT_GT(1 - f, 0.99);   // tau near 1: a straight line
  // Residuals of a straight line fit sum to zero.
  double sum = 0;
  for (int i = 0; i < 12; ++i) sum += Y()[i][1] - G()[i][1];
  EXPECT_NEAR(sum, 0, 1e-6);
}

TEST_F(SmoothingSpline, TooFewPointsDoNothing) {
  make(4, [](double x) { return x * x; });
  double p = 1;
  G()[0][0] = 42;
  EXPECT_EQ(fit_smoothing_spline(0, 3, 2, t.data(), Y(), G(), Gm(), &p, &sigma, &rms, &f), 0);
  EXPECT_EQ(G()[0][0], 42);
  EXPECT_EQ(fit_smoothing_spline(2, 4, 0, t.data(), Y(), G(), Gm(), &p, &sigma, &rms, &f), 0);
  // Four points, the smallest system (2 x 2): finite results.
  EXPECT_GT(fit_smoothing_spline(0, 4, 2, t.data(), Y(), G(), Gm(), &p, &sigma, &rms, &f), 0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(G()[i][1]));
}

TEST(FindInterval, Ends) {
  const double t[5] = {0, 1, 2, 3, 4};
  EXPECT_EQ(find_interval(0, 4, t, 4), 3);
  EXPECT_EQ(find_interval(0, 4, t, -1), 0);
  EXPECT_EQ(find_interval(0, 4, t, 2), 2);
  EXPECT_EQ(find_interval(0, 4, t, 2.5), 2);
}

}  // namespace
