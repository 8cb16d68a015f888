#include "geometry/numeric/levmq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/numeric/alloc.h"
#include "geometry/numeric/tests/numeric_test_util.h"

namespace {

// Exponential decay y = a exp(-b t) sampled without noise: a known nonlinear problem.
const double kA = 2.5, kB = 0.7;
constexpr int kSamples = 12;
int g_evaluations = 0;

double decayEval(int, const double* x, double* r, double** J, int code) {
  ++g_evaluations;
  double sse = 0;
  for (int i = 0; i < kSamples; ++i) {
    const double t = 0.3 * i;
    const double e = std::exp(-x[1] * t);
    if ((code / 100) % 10) {
      r[i] = x[0] * e - kA * std::exp(-kB * t);
      sse += r[i] * r[i];
    }
    if (code % 10) {
      J[i][0] = e;
      J[i][1] = -x[0] * t * e;
    }
  }
  return sse;
}

class LmMinimize : public testing::Test {
 protected:
  void SetUp() override {
    lm_set_defaults();
    lm_set_tolerances(1e-10, 1e-14);
    lm_set_evaluation(decayEval);
    levmq_set_defaults();
    g_evaluations = 0;
  }
  void TearDown() override { lm_set_defaults(); }
};

TEST_F(LmMinimize, SolvesExponentialDecay) {
  double x[2] = {1, 0.1}, xt[2], sse, lambda, g;
  testing::internal::CaptureStdout();
  EXPECT_EQ(lm_minimize(kSamples, 2, 0, x, xt, &sse, &lambda, &g), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_NEAR(x[0], kA, 1e-6);
  EXPECT_NEAR(x[1], kB, 1e-6);
  EXPECT_LT(sse, 1e-12);
}

TEST_F(LmMinimize, StartAtMinimumTakesNoStep) {
  double x[2] = {kA, kB}, xt[2], sse = -1, lambda, g;
  EXPECT_EQ(lm_minimize(kSamples, 2, 0, x, xt, &sse, &lambda, &g), 1);
  EXPECT_EQ(g_evaluations, 1);
  EXPECT_EQ(x[0], kA);
  EXPECT_EQ(sse, 0);
}

TEST_F(LmMinimize, ZeroIterationLimitEvaluatesNothing) {
  lm_set_max_iterations(0);
  double x[2] = {1, 1}, xt[2], sse, lambda, g;
  EXPECT_EQ(lm_minimize(kSamples, 2, 0, x, xt, &sse, &lambda, &g), -1);
  EXPECT_EQ(g_evaluations, 0);
}

TEST(Ldlt, SolvesAndReportsZeroPivotOnEveryRow) {
  double** W = calloc_Dtrimatrix(3);
  // [[4, 2, 0], [2, 5, 1], [0, 1, 3]] x = (2, 8, 5) has x = (0, 1, 4/3)... solve and check.
  W[0][0] = 4;
  W[1][0] = 2;
  W[1][1] = 5;
  W[2][0] = 0;
  W[2][1] = 1;
  W[2][2] = 3;
  double b[3] = {2, 8, 5};
  ASSERT_EQ(ldlt_solve(3, W, b), 0);
  const double A[3][3] = {{4, 2, 0}, {2, 5, 1}, {0, 1, 3}};
  const double rhs[3] = {2, 8, 5};
  for (int i = 0; i < 3; ++i) {
    double s = 0;
    for (int j = 0; j < 3; ++j) s += A[i][j] * b[j];
    EXPECT_NEAR(s, rhs[i], 1e-13);
  }
  // Singular on the last row only: [[1, 1], [1, 1]].
  double** S = calloc_Dtrimatrix(2);
  S[0][0] = 1;
  S[1][0] = 1;
  S[1][1] = 1;
  double c[2] = {1, 2};
  EXPECT_EQ(ldlt_solve(2, S, c), 1);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], 2);
  free_Dmatrix(&S);
  free_Dmatrix(&W);
}

TEST(Levmq, SingularStepFallsBackToGradientWithoutNaN) {
  // J with two equal columns: J^T J singular; with lambda 0 the pivot of the last
  // row is 0.
  TestMatrix J(3, 2);
  for (int i = 0; i < 3; ++i) J[i][0] = J[i][1] = i + 1;
  const double g[2] = {1, 1};
  double s[2], len, lambda = 0, pred;
  LevmqInstance inst;
  inst.lambdaMin = 0;
  testing::internal::CaptureStdout();
  levmq(inst, 3, 2, J.p(), g, s, 10, &len, &lambda, &pred, 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Matrix singular."), std::string::npos);
  EXPECT_TRUE(std::isfinite(s[0]) && std::isfinite(s[1]));
  EXPECT_TRUE(std::isfinite(pred));
  levmq_release(inst);
}

TEST(Levmq, StepInsideRadiusAtFloorReturnsZero) {
  TestMatrix J(3, 2);
  const double rows[3][2] = {{1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) J[i][j] = rows[i][j];
  const double g[2] = {0.01, -0.02};
  double s[2], len, lambda = 1e-10, pred;
  LevmqInstance inst;
  EXPECT_EQ(levmq(inst, 3, 2, J.p(), g, s, 1.0, &len, &lambda, &pred, 1), 0);
  EXPECT_EQ(lambda, 1e-10);
  EXPECT_LT(pred, 0);
  EXPECT_LE(len, 1.0);
  // A tight radius forces damping: the step lands in [0.75, 1] of it.
  lambda = 1e-10;
  const int res = levmq(inst, 3, 2, J.p(), g, s, 0.005, &len, &lambda, &pred, 0);
  EXPECT_EQ(res, 1);
  EXPECT_GE(len, 0.75 * 0.005 * (1 - 1e-12));
  EXPECT_LE(len, 0.005 * (1 + 1e-12));
  levmq_release(inst);
}

TEST(DampedQrStep, StepLengthInBand) {
  TestMatrix J = randomMatrix(8, 3, 3);
  std::vector<double> r(8);
  for (int i = 0; i < 8; ++i) r[i] = std::cos(i * 1.0);
  double s[3], len, lambda = 1e-10, P, cap = HUGE_VAL;
  const int res = damped_qr_step(1, 8, 3, J.p(), r.data(), s, 0.01, &len, &lambda, &P, &cap);
  EXPECT_EQ(res, 1);
  EXPECT_GE(len, 0.005);
  EXPECT_LE(len, 0.01);
  EXPECT_GT(lambda, 1e-10);
  free_damped_qr_work();
}

}  // namespace
