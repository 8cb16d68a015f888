#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "geometry/numeric/tests/numeric_test_util.h"
#include "geometry/primitives/CMFit.h"
#include "geometry/primitives/DiskProbe.h"
#include "geometry/primitives/PrimitiveSolvers.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Points at angles a[i] on the circle of radius r about c in the plane spanned by the
// unit vectors e1, e2.
std::vector<CMPoint> CirclePoints(const CMPoint& c, const CMVector& e1, const CMVector& e2, double r, int n,
                                  double span = 2 * kPi, double z = 0, const CMVector& axis = CMVector(0, 0, 0)) {
  std::vector<CMPoint> pts;
  for (int i = 0; i < n; ++i) {
    const double a = span * i / n;
    pts.push_back(c + e1 * (r * std::cos(a)) + e2 * (r * std::sin(a)) + axis * z);
  }
  return pts;
}

TEST(PrimitiveSolvers, LeastSquaresAndDecomposition) {
  const double rows[3][3] = {{4, -2, 1}, {3, 6, -4}, {2, 1, 8}};
  std::vector<CMValues> a;
  for (const auto& r : rows) a.emplace_back(3, r);
  const double x[3] = {1, -2, 0.5};
  double rhs[3];
  for (int i = 0; i < 3; ++i) rhs[i] = rows[i][0] * x[0] + rows[i][1] * x[1] + rows[i][2] * x[2];
  CMValues sol(3, nullptr);
  ASSERT_FALSE(solveLeastSquares(a, rhs, sol));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(sol[i], x[i], 1e-12);

  struct Case { double column; bool deficient; };
  // The second column's sum of squares below the first row is column².
  const Case cases[] = {{0.0, true}, {std::sqrt(1e-11), true}, {std::sqrt(1e-9), false}};
  for (const auto& c : cases) {
    const double r0[2] = {1, 0}, r1[2] = {0, c.column};
    std::vector<CMValues> m = {CMValues(2, r0), CMValues(2, r1)};
    double b[2] = {1, 2};
    const double keep[2] = {7, 8};
    CMValues s(2, keep);
    EXPECT_EQ(solveLeastSquares(m, b, s), c.deficient) << c.column;
    if (c.deficient) {
      EXPECT_EQ(s[0], 7);
    }
  }

  // A = U diag(w) V^T is recovered.
  const double m4[4][3] = {{1, 2, 3}, {4, 5, 6.5}, {7, 8.5, 9}, {-1, 0.5, 2}};
  std::vector<CMValues> u;
  for (const auto& r : m4) u.emplace_back(3, r);
  const double zero[3] = {0, 0, 0};
  std::vector<CMValues> v(3, CMValues(3, zero));
  double w[3];
  ASSERT_FALSE(decomposeSingularValues(u, w, v));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += u[i][k] * w[k] * v[j][k];
      EXPECT_NEAR(sum, m4[i][j], 1e-12);
    }
  std::vector<CMValues> wide = {CMValues(3, m4[0]), CMValues(3, m4[1])};
  EXPECT_TRUE(decomposeSingularValues(wide, w, v));
  EXPECT_EQ(wide[0][0], 1);

  EXPECT_EQ(hypotenuse(3, 4), 5);
  EXPECT_EQ(hypotenuse(3, 0), 3);
  EXPECT_EQ(hypotenuse(0, 0), 0);
  EXPECT_TRUE(std::isfinite(hypotenuse(1e200, 1e200)));
}

// Graded and ill-conditioned matrices with known singular values down to 1e-9 and less.
TEST(PrimitiveSolvers, DecompositionConvergesOnGradedMatrices) {
  struct Case { int n; double span; };
  const Case cases[] = {{40, 1e-9}, {80, 1e-9}, {100, 1e-12}, {150, 1e-9}, {150, 1e-15}};
  for (const auto& c : cases) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      std::vector<double> known;
      TestMatrix g = gradedMatrix(c.n, c.span, seed, 0, &known);
      std::vector<CMValues> a, v(c.n, CMValues(c.n, nullptr));
      for (int i = 0; i < c.n; ++i) a.emplace_back(c.n, g[i]);
      std::vector<double> w(c.n);
      ASSERT_FALSE(decomposeSingularValues(a, w.data(), v)) << c.n << " " << c.span;
      double worst = 0;   // of the reconstruction U diag(w) Vᵀ
      for (int i = 0; i < c.n; ++i)
        for (int j = 0; j < c.n; ++j) {
          double t = 0;
          for (int k = 0; k < c.n; ++k) t += a[i][k] * w[k] * v[j][k];
          worst = std::max(worst, std::fabs(t - g[i][j]));
        }
      EXPECT_LT(worst, 1e-12) << c.n << " " << c.span;
      std::sort(w.begin(), w.end(), std::greater<double>());
      for (int i = 0; i < c.n; ++i) EXPECT_NEAR(w[i], known[i], 1e-12) << c.n << " " << c.span << " " << i;
    }
  }
  // A value that never settles (not a number) is still reported.
  TestMatrix g = gradedMatrix(6, 1e-3, 1, 0);
  g[2][3] = std::nan("");
  std::vector<CMValues> a, v(6, CMValues(6, nullptr));
  for (int i = 0; i < 6; ++i) a.emplace_back(6, g[i]);
  double w[6];
  EXPECT_TRUE(decomposeSingularValues(a, w, v));
}

TEST(PrimitiveSolvers, CubicRoots) {
  double r[3];
  solveCubic(0, -7, 6, r);
  EXPECT_NEAR(r[0], -3, 1e-13);
  EXPECT_NEAR(r[1], 2, 1e-13);
  EXPECT_NEAR(r[2], 1, 1e-13);
  solveCubic(-3, 3, -1, r);
  for (double v : r) EXPECT_NEAR(v, 1, 1e-12);
  EXPECT_NEAR(complexArg(0, -1), 3 * kPi / 2, 1e-15);
  EXPECT_NEAR(complexArg(-1, 0), kPi, 1e-15);
}

TEST(PrimitiveFits, PointAndSphere) {
  CMFit fit;
  CMPoint p;
  EXPECT_FALSE(fit.fitPoint({}, p));
  ASSERT_TRUE(fit.fitPoint({CMPoint(1, 2, 3)}, p));
  EXPECT_EQ(fit.mean(), 0);
  EXPECT_EQ(fit.largest(), 0);

  const CMPoint c(1, 2, 3);
  const std::vector<CMPoint> four = {c + CMVector(5, 0, 0), c + CMVector(0, 5, 0), c + CMVector(0, 0, 5),
                                     c + CMVector(-3, -4, 0)};
  CMSphere s;
  ASSERT_TRUE(fit.fitSphere(four, s));
  EXPECT_NEAR(s.centre().distance(c), 0, 1e-9);
  EXPECT_NEAR(s.radius(), 5, 1e-9);
  EXPECT_EQ(fit.count(), 4u);
  EXPECT_NEAR(fit.stdDev(), 0, 1e-6);

  EXPECT_FALSE(fit.fitSphere({four[0], four[1], four[2]}, s));
  EXPECT_EQ(s.radius(), 0);
  EXPECT_EQ(fit.count(), 3u);
  EXPECT_EQ(fit.largest(), 0);
  // Coplanar points have no sphere: the step is degenerate or diverges, never NaN.
  const std::vector<CMPoint> flat = {CMPoint(0, 0, 0), CMPoint(1, 0, 0), CMPoint(0, 1, 0), CMPoint(1, 1, 0)};
  if (fit.fitSphere(flat, s)) EXPECT_TRUE(std::isfinite(s.radius()));
}

TEST(PrimitiveFits, LineAndPlane) {
  CMFit fit;
  CMLine line(CMPoint(0, 0, 0), CMVector(0, 0, 1));
  ASSERT_TRUE(fit.fitLine({CMPoint(0, 0, 0), CMPoint(1, 0, 0), CMPoint(2, 0, 0)}, line));
  EXPECT_NEAR(line.direction().x, 1, 1e-15);
  ASSERT_TRUE(fit.fitLine({CMPoint(2, 0, 0), CMPoint(1, 0, 0), CMPoint(0, 0, 0)}, line));
  EXPECT_NEAR(line.direction().x, -1, 1e-15);
  ASSERT_TRUE(fit.fitLine({CMPoint(0, 0, 0), CMPoint(1, 1, 1), CMPoint(2, 2, 2)}, line));
  EXPECT_NEAR(line.direction().x, 1 / std::sqrt(3.0), 1e-9);
  EXPECT_NEAR(line.origin().distance(CMPoint(1, 1, 1)), 0, 1e-12);
  EXPECT_NEAR(fit.largest(), 0, 1e-9);
  // All points on one x: the line lies in the y-z plane.
  ASSERT_TRUE(fit.fitLine({CMPoint(4, 0, 0), CMPoint(4, 1, 2), CMPoint(4, 2, 4.1), CMPoint(4, 3, 6)}, line));
  EXPECT_NEAR(line.direction().x, 0, 1e-12);
  EXPECT_NEAR(std::fabs(line.direction().z / line.direction().y), 2, 0.05);
  EXPECT_FALSE(fit.fitLine({CMPoint(1, 1, 1)}, line));
  EXPECT_FALSE(fit.fitLine({CMPoint(1, 1, 1), CMPoint(1, 1, 1)}, line));

  CMPlane plane;
  const std::vector<CMPoint> on5 = {CMPoint(0, 0, 5), CMPoint(3, 0, 5), CMPoint(0, 4, 5), CMPoint(2, 7, 5)};
  ASSERT_TRUE(fit.fitPlane(on5, plane));
  EXPECT_NEAR(std::fabs(plane.normal().z), 1, 1e-12);
  EXPECT_NEAR(plane.origin().z, 5, 1e-12);
  EXPECT_NEAR(fit.largest(), 0, 1e-12);
  EXPECT_FALSE(fit.fitPlane({CMPoint(), CMPoint(1, 0, 0), CMPoint(2, 0, 0)}, plane));
  EXPECT_FALSE(fit.fitPlane({CMPoint(), CMPoint(1, 0, 0)}, plane));
}

TEST(PrimitiveFits, CircleInTiltedPlane) {
  CMDirection n(0.3, -0.5, 0.8);
  const CMVector e1 = n.anyPerpendicular();
  const CMVector e2 = n.cross(e1);
  const CMPoint c(10, -4, 7);
  std::vector<CMPoint> pts = CirclePoints(c, e1, e2, 10, 8);
  CMFit fit;
  CMCircle circle(CMPoint(), CMVector(), 0);
  ASSERT_TRUE(fit.fitCircle(pts, circle));
  EXPECT_NEAR(circle.centre().distance(c), 0, 1e-9);
  EXPECT_NEAR(circle.diameter(), 20, 1e-9);
  EXPECT_NEAR(std::fabs(CMVector::dot(circle.normal().xyz(), n.xyz())), 1, 1e-12);
  EXPECT_NEAR(fit.largest(), 0, 1e-9);

  pts[0] = pts[0] + CMVector(pts[0].x - c.x, pts[0].y - c.y, pts[0].z - c.z) * 0.01;  // 0.1 outward
  ASSERT_TRUE(fit.fitCircle(pts, circle));
  EXPECT_GT(fit.largest(), 0);
  EXPECT_LT(fit.smallest(), 0);
  EXPECT_NEAR(fit.mean(), 0, 0.02);

  EXPECT_FALSE(fit.fitCircle({CMPoint(), CMPoint(1, 0, 0)}, circle));
  EXPECT_EQ(fit.count(), 2u);
  EXPECT_EQ(fit.stdDev(), 0);
}

TEST(PrimitiveFits, CylinderAlongEachAxis) {
  struct Case { CMVector axis; CMVector e1; CMVector e2; CMVector start; };
  const Case cases[] = {
      {CMVector(0, 0, 1), CMVector(1, 0, 0), CMVector(0, 1, 0), CMVector(0, 0, 1)},
      {CMVector(1, 0, 0), CMVector(0, 1, 0), CMVector(0, 0, 1), CMVector(0.998, 0.06, 0)},
      {CMVector(0, 1, 0), CMVector(0, 0, 1), CMVector(1, 0, 0), CMVector(0.05, 1, 0.02)},
  };
  for (const auto& c : cases) {
    const CMPoint centre(2, -3, 1);
    std::vector<CMPoint> pts;
    for (int layer = 0; layer < 3; ++layer) {
      auto ring = CirclePoints(centre, c.e1, c.e2, 5, 6, 2 * kPi, 4.0 * layer, c.axis);
      pts.insert(pts.end(), ring.begin(), ring.end());
    }
    CMFit fit;
    CMVector axis = c.start;
    CMCylinder cyl(CMPoint(), CMVector(), 0);
    ASSERT_TRUE(fit.fitCylinder(pts, axis, cyl));
    EXPECT_NEAR(cyl.diameter(), 10, 1e-6);
    EXPECT_NEAR(std::fabs(CMVector::dot(cyl.axis().xyz(), c.axis.xyz())), 1, 1e-9);
    EXPECT_NEAR(CMLine(cyl.point(), cyl.axis()).distance(centre), 0, 1e-6);
    EXPECT_NEAR(fit.largest(), 0, 1e-6);
  }
}

TEST(PrimitiveFits, CylinderFixedAxisAndFailures) {
  std::vector<CMPoint> pts;
  for (int layer = 0; layer < 2; ++layer) {
    auto ring = CirclePoints(CMPoint(1, 1, 0), CMVector(1, 0, 0), CMVector(0, 1, 0), 5, 5, 2 * kPi, 3.0 * layer,
                             CMVector(0, 0, 1));
    pts.insert(pts.end(), ring.begin(), ring.end());
  }
  CMFit fit;
  CMVector axis(0, 0, 2);
  CMCylinder cyl(CMPoint(), CMVector(), 0);
  ASSERT_TRUE(fit.fitCylinderFixedAxis(pts, axis, cyl));
  EXPECT_EQ(axis.z, 2);
  EXPECT_NEAR(cyl.diameter(), 10, 1e-6);

  CMPoint onAxis(0, 0, 0);
  CMVector z(0, 0, 1);
  double r = 5;
  EXPECT_FALSE(fit.solveCylinder({CMPoint(0, 0, 3), CMPoint(5, 0, 0), CMPoint(0, 5, 0), CMPoint(-5, 0, 0)}, onAxis, z,
                                 r, false));
  CMPoint far(1e8, 0, 0);
  EXPECT_FALSE(fit.solveCylinder(pts, far, z, r, false) && !std::isfinite(r));
  CMVector zero(0, 0, 0);
  EXPECT_FALSE(fit.solveCylinder(pts, onAxis, zero, r, false));
  EXPECT_FALSE(fit.fitCylinder({CMPoint(), CMPoint(1, 0, 0)}, z, cyl));
  EXPECT_EQ(fit.count(), 2u);
}

TEST(PrimitiveFits, ConeRecovered) {
  // Cone with apex (1, 2, 3) opening along -Z with half-angle 0.4.
  const CMPoint apex(1, 2, 3);
  const double psi = 0.4;
  std::vector<CMPoint> pts;
  for (int layer = 1; layer <= 3; ++layer) {
    const double h = 2.0 * layer;
    auto ring = CirclePoints(apex, CMVector(1, 0, 0), CMVector(0, 1, 0), h * std::tan(psi), 6, 2 * kPi, -h,
                             CMVector(0, 0, 1));
    pts.insert(pts.end(), ring.begin(), ring.end());
  }
  CMFit fit;
  CMPoint a(1.2, 1.9, 3.3);
  CMVector axis(0.02, 0.01, 1);
  double half = 0.3;
  CMCone cone(CMPoint(), CMVector(), 0);
  ASSERT_TRUE(fit.fitCone(pts, a, axis, half, cone));
  EXPECT_NEAR(a.distance(apex), 0, 1e-6);
  EXPECT_NEAR(half, psi, 1e-7);
  EXPECT_GE(half, 0);
  EXPECT_NEAR(std::fabs(axis.z), 1, 1e-9);
  EXPECT_NEAR(fit.largest(), 0, 1e-6);
}

TEST(PrimitiveFits, BuildingBlocks) {
  struct Case { double x, y, z, theta, phi; };
  const Case cases[] = {{0, 0, 1, 0, 0}, {1, 0, 0, kPi / 2, kPi / 2}, {0, -1, 0, kPi / 2, 2 * kPi}};
  for (const auto& c : cases) {
    double t, p;
    CMFit::directionAngles(c.x, c.y, c.z, t, p);
    EXPECT_NEAR(t, c.theta, 1e-12);
    EXPECT_NEAR(p, c.phi, 1e-12);
  }
  double ones[36] = {1, 1, 0, 0, 0, 0, 1, 1};
  int piv[2];
  double sign;
  ASSERT_TRUE(CMFit::luDecompose(ones, 2, piv, sign));
  EXPECT_EQ(sign, -1);
  EXPECT_EQ(ones[6 + 1], 1e-12);
  double tiny[36] = {1e-13, 1e-13, 0, 0, 0, 0, 1, 2};
  EXPECT_FALSE(CMFit::luDecompose(tiny, 2, piv, sign));

  const double d1[3] = {0.998, 0.06, 0}, d2[3] = {0.9, 0.43, 0}, d3[3] = {0, 0, 1};
  EXPECT_EQ(CMFit::nearAxisIndex(d1), 0);
  EXPECT_EQ(CMFit::nearAxisIndex(d2), -1);
  EXPECT_EQ(CMFit::nearAxisIndex(d3), -1);

  CMFit fit;
  fit.setAngles(0, 0, 0.3);
  const double c[3] = {0, 0, 0};
  const double p7[3] = {7, 0, 2};
  double e;
  ASSERT_TRUE(fit.cylinderResidualRow(true, p7, 5, c, e));
  EXPECT_NEAR(e, 2, 1e-15);
  const double onAxis[3] = {0, 0, 4};
  EXPECT_FALSE(fit.cylinderResidualRow(true, onAxis, 5, c, e));
  const double onCone[3] = {std::tan(0.3) * 4, 0, 4};
  ASSERT_TRUE(fit.coneResidualRow(false, onCone, 0.3, c, e));
  EXPECT_NEAR(e, 0, 1e-15);
}

// Five hits of a disk tip on a sphere of contact diameter 20 about (1, 2, 3).
struct Hits {
  double rec[5][6];
};

Hits SphereHits(double radialScale) {
  const CMPoint c(1, 2, 3);
  const double dirs[5][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
  Hits h{};
  for (int i = 0; i < 5; ++i) {
    CMVector u(dirs[i]);
    // Slightly tilted so the five hits are not coplanar.
    if (i > 0) u = CMVector(CMDirection(u + CMVector(0, 0, 0.3)));
    const CMPoint p = c + u * 10;
    for (int k = 0; k < 3; ++k) {
      h.rec[i][k] = p.xyz()[k];
      h.rec[i][3 + k] = u.xyz()[k] * radialScale;
    }
  }
  return h;
}

TEST(DiskProbe, RadialHitsOnTheContactSphereGiveZeroMatrix) {
  Hits h = SphereHits(1.0);
  double centre[3] = {1, 2, 3};  // an offset added to the result
  double m[9];
  ASSERT_TRUE(dfl2d(20, &h.rec[0][0], 5, centre, m));
  for (double v : m) EXPECT_NEAR(v, 0, 1e-9);
  EXPECT_NEAR(centre[0], 2, 1e-6);
  EXPECT_NEAR(centre[1], 4, 1e-6);
  EXPECT_NEAR(centre[2], 6, 1e-6);

  // A pair reaching further than the contact diameter gives a negative gain.
  CMPoint zero;
  double m2[9];
  ASSERT_TRUE(dfl2d(19, &h.rec[0][0], 5, zero, m2));
  EXPECT_LT(m2[0] + m2[4] + m2[8], 0);
}

TEST(DiskProbe, RefusesDegenerateInputWithoutTouchingOutputs) {
  const Hits good = SphereHits(1.0);
  Hits noRadial = good;
  for (int i : {1, 3})
    for (int k = 3; k < 6; ++k) noRadial.rec[i][k] = 0;  // gain k1 would be 0/0
  Hits coplanar = good;
  for (auto& r : coplanar.rec) r[2] = 0;
  Hits nan = good;
  nan.rec[2][1] = std::nan("");
  struct Case { const char* what; const Hits* hits; int count; double diameter; };
  const Case cases[] = {
      {"four records", &good, 4, 20},      {"six records", &good, 6, 20},    {"no diameter", &good, 5, 0},
      {"no radial pair", &noRadial, 5, 20}, {"coplanar", &coplanar, 5, 20}, {"not a number", &nan, 5, 20},
  };
  for (const auto& c : cases) {
    double centre[3] = {7, 8, 9};
    double m[9] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_FALSE(dfl2d(c.diameter, &c.hits->rec[0][0], c.count, centre, m)) << c.what;
    EXPECT_EQ(centre[0], 7) << c.what;
    EXPECT_EQ(m[4], 5) << c.what;
  }
  double m[9];
  double centre[3] = {0, 0, 0};
  EXPECT_FALSE(dfl2d(20, nullptr, 5, centre, m));
}

}  // namespace
