#include "suite/VTXSFit/VTXSFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

struct Rows {
  std::vector<std::vector<double>> data;
  std::vector<double*> ptrs;
  explicit Rows(std::vector<std::vector<double>> d) : data(std::move(d)) {
    for (auto& r : data) ptrs.push_back(r.data());
  }
  double** get() { return ptrs.data(); }
};

// Ball centres of probe radius 1 on a circle of radius 10 about (3, 4): outward hits
// on a shaft sit at radius 11, inward hits in a bore at radius 9.
Rows CircleHits(double r, bool inward, Rows* vectors) {
  std::vector<std::vector<double>> p, v;
  for (int i = 0; i < 8; ++i) {
    const double a = 2 * kPi * i / 8;
    p.push_back({3 + r * std::cos(a), 4 + r * std::sin(a), 0});
    const double s = inward ? -1 : 1;
    v.push_back({s * std::cos(a), s * std::sin(a), 0});
  }
  if (vectors) *vectors = Rows(v);
  return Rows(p);
}

TEST(VTXSFit, LeastSquaresCircleWithCompensation) {
  struct Case { bool inner; double centreRadius; double probe; };
  const Case cases[] = {{false, 11, 1}, {true, 9, -1}};
  for (const auto& c : cases) {
    Rows vec({});
    Rows pts = CircleHits(c.centreRadius, c.inner, &vec);
    std::vector<double> radii(8, c.probe);
    CDSFitOptions opt;
    opt.flags[CDSFitOptions::COMPENSATE] = 1;
    CDSFitVals vals;
    int kind = DSFIT_CIRCLE;
    ASSERT_EQ(DSFit(DSFIT_LEAST_SQUARES, kind, opt, 8, 3, pts.get(), vec.get(), vals, radii.data(), nullptr, nullptr),
              0);
    EXPECT_NEAR(vals.m_point[0], 3, 1e-9);
    EXPECT_NEAR(vals.m_point[1], 4, 1e-9);
    EXPECT_NEAR(vals.m_radius1, 10, 1e-9);
    EXPECT_NEAR(vals.m_form, 0, 1e-9);
    EXPECT_EQ(IN_OUT(8, 3, pts.get(), vec.get(), nullptr), c.inner ? 1 : 0);
  }
}

TEST(VTXSFit, FailuresLeaveTheValuesAlone) {
  Rows line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  CDSFitVals vals;
  vals.m_radius1 = 42;
  struct Case { int approximation; int kind; int n; int expected; };
  const Case cases[] = {
      {DSFIT_LEAST_SQUARES, DSFIT_CIRCLE, 4, DSFIT_ERR_DEGENERATE},
      {DSFIT_LEAST_SQUARES, DSFIT_SPHERE, 3, DSFIT_ERR_TOO_FEW},
      {DSFIT_LEAST_SQUARES, DSFIT_CONE, 4, DSFIT_ERR_UNSUPPORTED},
      {DSFIT_MIN_SEPARATION, DSFIT_CIRCLE, 4, DSFIT_ERR_UNSUPPORTED},
      {DSFIT_LEAST_SQUARES, DSFIT_CIRCLE, 0, DSFIT_ERR_TOO_FEW},
  };
  for (const auto& c : cases) {
    int kind = c.kind;
    EXPECT_EQ(DSFit(c.approximation, kind, CDSFitOptions(), c.n, 3, line.get(), nullptr, vals, nullptr, nullptr, nullptr),
              c.expected);
    EXPECT_EQ(vals.m_radius1, 42);
  }
}

TEST(VTXSFit, LinesPlanesAndSpheres) {
  Rows line({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});
  CDSFitVals vals;
  int kind = DSFIT_LINE_3D;
  ASSERT_EQ(DSFit(0, kind, CDSFitOptions(), 3, 3, line.get(), nullptr, vals, nullptr, nullptr, nullptr), 0);
  EXPECT_NEAR(std::fabs(vals.m_vector[0]), std::sqrt(0.5), 1e-12);
  Rows plane({{0, 0, 2}, {1, 0, 2}, {0, 1, 2}, {1, 1, 2}});
  Rows up({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
  kind = DSFIT_PLANE;
  ASSERT_EQ(DSFit(0, kind, CDSFitOptions(), 4, 3, plane.get(), up.get(), vals, nullptr, nullptr, nullptr), 0);
  EXPECT_NEAR(vals.m_vector[2], 1, 1e-12);
  EXPECT_NEAR(vals.m_point[2], 2, 1e-12);
  Rows sphere({{6, 0, 0}, {1, 5, 0}, {1, 0, 5}, {-4, 0, 0}, {1, -5, 0}});
  kind = DSFIT_SPHERE;
  ASSERT_EQ(DSFit(0, kind, CDSFitOptions(), 5, 3, sphere.get(), nullptr, vals, nullptr, nullptr, nullptr), 0);
  EXPECT_NEAR(vals.m_point[0], 1, 1e-9);
  EXPECT_NEAR(vals.m_radius1, 5, 1e-9);
}

TEST(VTXSFit, Circle2DAndMatrices) {
  Rows pts({{1, 0}, {0, 1}, {-1, 0}, {0, -1}});
  double c[2], r;
  ASSERT_EQ(Circle2D(4, pts.get(), nullptr, c, &r, 0), 0);
  EXPECT_NEAR(r, 1, 1e-12);
  EXPECT_EQ(Circle2D(2, pts.get(), nullptr, c, &r, 0), -1);
  EXPECT_EQ(Circle2D(4, pts.get(), nullptr, c, &r, 4), -1);
  Rows a({{1, 2}, {3, 4}}), b({{0, 0}, {0, 0}});
  Mcopy(2, 2, a.get(), b.get());
  EXPECT_EQ(b.data[1][0], 3);
  Mzero(2, 2, a.get());
  EXPECT_EQ(a.data[1][1], 0);
}

}  // namespace
