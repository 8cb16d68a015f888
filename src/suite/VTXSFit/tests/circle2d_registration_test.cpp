// The numeric library's least-squares reference circle comes from this library's
// Circle2D, registered when the library is loaded: nothing here registers it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/numeric/refcircle.h"

namespace {

// count points round (cx, cy), radius r + d at even and r - d at odd positions.
struct Ring {
  std::vector<double> xy;
  std::vector<double*> rows;
  Ring(int count, double cx, double cy, double r, double d) : xy(2 * count) {
    for (int i = 0; i < count; ++i) {
      const double a = 2 * M_PI * i / count;
      const double rr = r + (i % 2 ? -d : d);
      xy[2 * i] = cx + rr * std::cos(a);
      xy[2 * i + 1] = cy + rr * std::sin(a);
    }
    for (int i = 0; i < count; ++i) rows.push_back(&xy[2 * i]);
  }
  int n() const { return static_cast<int>(rows.size()); }
  double** p() { return rows.data(); }
};

// Alternating radii: least squares takes the mean radius, the other criteria the
// outer and the inner one, all about the same centre.
TEST(Circle2DRegistration, LeastSquaresReferenceCircleIsTheLibrarys) {
  struct Case { int criterion; double radius; };
  const Case cases[] = {
      {BF_MATH_LEAST_SQUARES, 10.0},
      {BF_MATH_MIN_CIRCUMSCRIBED, 10.2},
      {BF_MATH_MAX_INSCRIBED, 9.8},
  };
  Ring ring(16, -4, 7.5, 10, 0.2);
  for (const Case& c : cases) {
    double centre[2] = {0, 0}, r = 0;
    ASSERT_EQ(reference_circle(ring.p(), ring.n(), c.criterion, centre, &r), 1) << c.criterion;
    EXPECT_NEAR(centre[0], -4, 1e-6) << c.criterion;
    EXPECT_NEAR(centre[1], 7.5, 1e-6) << c.criterion;
    EXPECT_NEAR(r, c.radius, 1e-6) << c.criterion;
  }
}

TEST(Circle2DRegistration, TooFewPointsFailLeastSquares) {
  Ring two(2, 0, 0, 5, 0);
  double centre[2] = {0, 0}, r = 0;
  EXPECT_EQ(reference_circle(two.p(), two.n(), BF_MATH_LEAST_SQUARES, centre, &r), -1);
}

}  // namespace
