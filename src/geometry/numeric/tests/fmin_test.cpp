#include "geometry/numeric/fmin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double shiftedSquare(double x) { return (x - 1) * (x - 1); }
double flat(double) { return 3; }

TEST(FMIN, FindsMinimumInEitherOrder) {
  struct Case { double a, b; };
  const Case cases[] = {{-12, 6}, {6, -12}};
  for (const auto& c : cases) {
    double fmin = -1;
    int evals = 0;
    const double x = FMIN(c.a, c.b, shiftedSquare, 1e-9, &fmin, &evals);
    EXPECT_NEAR(x, 1.0, 2 * (1e-8 + 1e-9 / 3));
    EXPECT_EQ(fmin, shiftedSquare(x));
    EXPECT_GT(evals, 1);
    EXPECT_LE(evals, 101);
  }
}

TEST(FMIN, ContextFormAndConstantFunction) {
  double centre = -2.5;
  double fmin;
  int evals;
  const double x = FMIN(
      &centre, -10, 10, [](double t, void* ctx) { return std::cosh(t - *static_cast<double*>(ctx)); }, 1e-10,
      &fmin, &evals);
  EXPECT_NEAR(x, -2.5, 1e-6);
  EXPECT_NEAR(fmin, 1.0, 1e-12);

  const double y = FMIN(0, 1, flat, 1e-6, &fmin, &evals);
  EXPECT_GE(y, 0.0);
  EXPECT_LE(y, 1.0);
  EXPECT_EQ(fmin, 3.0);
  EXPECT_LE(evals, 101);
}

}  // namespace
