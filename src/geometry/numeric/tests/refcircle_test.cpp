#include "geometry/numeric/refcircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/numeric/circlefit.h"
#include "geometry/numeric/voronoi.h"

namespace {

// The form-fitting library's least-squares circle, stood in by the geometric fit.
int testCircle2D(int count, double** points, double**, double* centre, double* radius, int) {
  double c[2];
  double R = circle_start_estimate(count, 2, points, c);
  int it = 0;
  if (fit_circle_sphere(count, 2, points, c, &R, &it) < 0) return -1;
  centre[0] = c[0];
  centre[1] = c[1];
  *radius = R;
  return 0;
}

struct Points {
  std::vector<double> xy;
  std::vector<double*> rows;
  explicit Points(std::vector<double> v) : xy(std::move(v)) {
    for (size_t i = 0; i < xy.size(); i += 2) rows.push_back(&xy[i]);
  }
  int n() const { return static_cast<int>(rows.size()); }
  double** p() { return rows.data(); }
};

Points onCircle(int count, double cx, double cy, double r, double phase = 0.1) {
  std::vector<double> v;
  for (int i = 0; i < count; ++i) {
    const double a = phase + 2 * M_PI * i / count;
    v.push_back(cx + r * std::cos(a));
    v.push_back(cy + r * std::sin(a));
  }
  return Points(v);
}

TEST(ReferenceCircle, CriteriaOnExactCircle) {
  reference_circle_set_circle2d(testCircle2D);
  Points pts = onCircle(24, 3, -2, 5);
  for (int criterion : {BF_MATH_LEAST_SQUARES, BF_MATH_MAX_INSCRIBED, BF_MATH_MIN_CIRCUMSCRIBED}) {
    double c[2] = {0, 0}, r = 0;
    EXPECT_EQ(reference_circle(pts.p(), pts.n(), criterion, c, &r), 1) << criterion;
    EXPECT_NEAR(c[0], 3, 1e-9) << criterion;
    EXPECT_NEAR(c[1], -2, 1e-9) << criterion;
    EXPECT_NEAR(r, 5, 1e-9) << criterion;
  }
  reference_circle_set_circle2d(nullptr);
  double c[2], r;
  EXPECT_EQ(reference_circle(pts.p(), pts.n(), BF_MATH_LEAST_SQUARES, c, &r), -1);
}

TEST(ReferenceCircle, DentSeparatesInscribedFromCircumscribed) {
  Points pts = onCircle(36, 0, 0, 10);
  pts.xy[0] *= 0.95;   // one point pushed in by half a unit
  pts.xy[1] *= 0.95;
  double c[2], r;
  ASSERT_EQ(reference_circle(pts.p(), pts.n(), BF_MATH_MIN_CIRCUMSCRIBED, c, &r), 1);
  EXPECT_NEAR(r, 10, 1e-9);
  EXPECT_NEAR(std::hypot(c[0], c[1]), 0, 1e-9);
  ASSERT_EQ(reference_circle(pts.p(), pts.n(), BF_MATH_MAX_INSCRIBED, c, &r), 1);
  EXPECT_LT(r, 10);
  EXPECT_GT(r, 9.4);
  // The inscribed circle is empty: no point lies inside it.
  for (double** p = pts.p(); p < pts.p() + pts.n(); ++p)
    EXPECT_GE(std::hypot((*p)[0] - c[0], (*p)[1] - c[1]), r - 1e-9);
}

TEST(ReferenceCircle, EquilateralTriangleAndSingleFarPoint) {
  const double h = std::sqrt(3.0) / 2;
  Points tri({0, 0, 1, 0, 0.5, h});
  double c[2], r;
  for (int criterion : {BF_MATH_MIN_CIRCUMSCRIBED, BF_MATH_MAX_INSCRIBED}) {
    ASSERT_EQ(reference_circle(tri.p(), 3, criterion, c, &r), 1);
    EXPECT_NEAR(c[0], 0.5, 1e-12);
    EXPECT_NEAR(c[1], h / 3, 1e-12);
    EXPECT_NEAR(r, 1 / std::sqrt(3.0), 1e-12);
  }
  // Three points: (0,0), (4,0) and one far away at (2,10).
  Points far({0, 0, 4, 0, 2, 10});
  ASSERT_EQ(reference_circle(far.p(), 3, BF_MATH_MIN_CIRCUMSCRIBED, c, &r), 1);
  // The circumcircle: centre (2, 4.8), radius 5.2.
  EXPECT_NEAR(c[0], 2, 1e-9);
  EXPECT_NEAR(c[1], 4.8, 1e-9);
  EXPECT_NEAR(r, 5.2, 1e-9);
}

TEST(ReferenceCircle, CoincidentAndCollinearSites) {
  // Duplicates of every point: same answer as without them, and finite.
  Points pts = onCircle(8, 1, 1, 2);
  std::vector<double> doubled = pts.xy;
  doubled.insert(doubled.end(), pts.xy.begin(), pts.xy.end());
  Points twice(doubled);
  double c[2], r, c2[2], r2;
  ASSERT_EQ(reference_circle(pts.p(), pts.n(), BF_MATH_MAX_INSCRIBED, c, &r), 1);
  ASSERT_EQ(reference_circle(twice.p(), twice.n(), BF_MATH_MAX_INSCRIBED, c2, &r2), 1);
  EXPECT_NEAR(r, r2, 1e-12);
  EXPECT_NEAR(c[0], c2[0], 1e-12);
  EXPECT_NEAR(c[1], c2[1], 1e-12);
  // All sites at one place or on one line: no vertex, failure, radius +inf.
  Points same({2, 2, 2, 2, 2, 2, 2, 2});
  EXPECT_EQ(reference_circle(same.p(), same.n(), BF_MATH_MAX_INSCRIBED, c, &r), -1);
  EXPECT_EQ(r, std::numeric_limits<double>::infinity());
  Points line({0, 0, 1, 0, 2, 0, 5, 0});
  EXPECT_EQ(reference_circle(line.p(), line.n(), BF_MATH_MAX_INSCRIBED, c, &r), -1);
  Points vertical({0, 0, 0, 1, 0, 3});
  EXPECT_EQ(reference_circle(vertical.p(), vertical.n(), BF_MATH_MAX_INSCRIBED, c, &r), -1);
}

TEST(ReferenceCircle, UnknownCriterionWritesNothing) {
  Points pts = onCircle(6, 0, 0, 1);
  double c[2] = {7, 7}, r = 7;
  EXPECT_EQ(reference_circle(pts.p(), pts.n(), 1, c, &r), 1);
  EXPECT_EQ(c[0], 7);
  EXPECT_EQ(r, 7);
}

TEST(VoronoiSweep, LoadSitesListsVerticesAndTriangles) {
  // A unit square with its centre: four Delaunay triangles, four vertices.
  Points pts({0, 0, 2, 0, 2, 2, 0, 2, 1, 1});
  std::vector<SweepPoint> work(5);
  VoronoiSweep sweep;
  ASSERT_EQ(sweep.load_vsites(5, pts.p(), 0, 0, 0, 0, work.data()), 0);
  EXPECT_EQ(sweep.vertices().size(), 8u);
  ASSERT_EQ(sweep.triangles().size(), 12u);
  for (size_t t = 0; t < 12; t += 3) {
    const double* a = pts.rows[sweep.triangles()[t]];
    const double* b = pts.rows[sweep.triangles()[t + 1]];
    const double* c = pts.rows[sweep.triangles()[t + 2]];
    EXPECT_EQ(VoronoiSweep::leftof(c[0], c[1], a[0], a[1], b[0], b[1]), 1);   // counter-clockwise
  }
  std::vector<double> many(2 * 1024, 0.0);
  Points big(many);
  std::vector<SweepPoint> bigWork(1024);
  testing::internal::CaptureStderr();
  EXPECT_EQ(sweep.load_vsites(1024, big.p(), 0, 0, 0, 0, bigWork.data()), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "load_vsites(): can't handle >= 1024 sites.\n");
}

TEST(VoronoiSweep, Leftof) {
  struct Case { double px, py, x1, y1, x2, y2; int expect; };
  const Case cases[] = {
      {0, 1, 0, 0, 1, 0, 1},   {0, -1, 0, 0, 1, 0, 0}, {0.5, 0, 0, 0, 1, 0, 0},
      {0, 0, 0, 0, 1, 0, 0},   {5, 5, 1, 1, 1, 1, 0},  {-10, 1e-3, 0, 0, 1, 0, 1},
  };
  testing::internal::CaptureStderr();
  for (const auto& c : cases) EXPECT_EQ(VoronoiSweep::leftof(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.expect);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Indeterminate line in leftof() predicate!\n");
}

TEST(MinCircumscribedCircle, RandomCloudEnclosed) {
  std::vector<double> x, y;
  unsigned s = 12345;
  for (int i = 0; i < 200; ++i) {
    s = s * 1103515245u + 12345u;
    x.push_back((s >> 8) % 1000 / 100.0);
    s = s * 1103515245u + 12345u;
    y.push_back((s >> 8) % 1000 / 100.0);
  }
  double cx, cy, R;
  min_circumscribed_circle(200, x.data(), y.data(), &cx, &cy, &R);
  int onBoundary = 0;
  for (int i = 0; i < 200; ++i) {
    const double d = std::hypot(x[i] - cx, y[i] - cy);
    EXPECT_LE(d, R + 1e-9);
    if (d > R - 1e-9) ++onBoundary;
  }
  EXPECT_GE(onBoundary, 2);
}

}  // namespace
