#include "core/files/LineIntersections.h"

#include <gtest/gtest.h>

#include "geometry/curves/SplineCurve.h"
#include "geometry/numeric/curve_ops.h"

namespace {

void ExpectNear(const CPoint3& a, const CPoint3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << what;
  EXPECT_NEAR(a.y, b.y, 1e-9) << what;
  EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

TEST(LineIntersections, CylinderAnswersTheEntryPoint) {
  const CPoint3 axis(0, 0, 1);
  CPoint3 p, d;
  struct Case {
    const char* what;
    CPoint3 point, direction;
    int result;
    CPoint3 expected;
  } cases[] = {
      {"from the left", CPoint3(-10, 0, 5), CPoint3(1, 0, 0), 1, CPoint3(-2, 0, 5)},
      {"from the right", CPoint3(10, 0, 5), CPoint3(-1, 0, 0), 1, CPoint3(2, 0, 5)},
      {"line point inside", CPoint3(1, 0, 5), CPoint3(2, 0, 0), 1, CPoint3(-2, 0, 5)},
      {"touching", CPoint3(-10, 2, 1), CPoint3(1, 0, 0), 1, CPoint3(0, 2, 1)},
      {"missing", CPoint3(-10, 3, 1), CPoint3(1, 0, 0), 0, CPoint3()},
      {"along the axis", CPoint3(1, 0, 0), CPoint3(0, 0, 1), 0, CPoint3()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntersectLineWithCylinder(CPoint3(0, 0, 0), axis, 4.0, c.point, c.direction, &p, &d), c.result) << c.what;
    if (c.result) ExpectNear(p, c.expected, c.what);
    ExpectNear(d, c.direction, c.what);
  }
}

TEST(LineIntersections, SpheresCirclesAndEllipses) {
  CPoint3 p, q, d;
  EXPECT_EQ(IntersectLineWithSphere(CPoint3(0, 0, 0), 2.0, CPoint3(-5, 0, 0), CPoint3(1, 0, 0), &p, &d), 1);
  ExpectNear(p, CPoint3(-1, 0, 0), "nearer the line point");
  EXPECT_EQ(IntersectLineWithSphereBoth(CPoint3(0, 0, 0), 2.0, CPoint3(-5, 0, 0), CPoint3(1, 0, 0), &p, &q, &d), 2);
  EXPECT_EQ(IntersectLineWithSphereBoth(CPoint3(0, 0, 0), 2.0, CPoint3(-5, 1 + 1e-11, 0), CPoint3(1, 0, 0), &p, &q, &d),
            1);  // just outside counts as touching
  ExpectNear(p, q, "touching point twice");
  EXPECT_EQ(IntersectLineWithSphere(CPoint3(0, 0, 0), 2.0, CPoint3(-5, 1.1, 0), CPoint3(1, 0, 0), &p, &d), 0);

  EXPECT_EQ(IntersectLineWithCircle(CPoint3(0, 0, 0), CPoint3(0, 0, 1), 4.0, CPoint3(0, 0, 5), CPoint3(0, 0, 1), &p,
                                    &d),
            0);  // at right angles to the circle's plane
  EXPECT_EQ(IntersectLineWithCircle(CPoint3(0, 0, 0), CPoint3(0, 0, 1), 4.0, CPoint3(3, 0, 1), CPoint3(-1, 0, 0), &p,
                                    &d),
            1);
  ExpectNear(p, CPoint3(2, 0, 1), "circle");

  // An ellipse of major diameter 4 along X and minor 2: a line along X meets it first
  // at the side it comes from.
  EXPECT_EQ(IntersectLineWithEllipticCylinder(CPoint3(0, 0, 0), CPoint3(0, 0, 1), CPoint3(1, 0, 0), 4.0, 2.0,
                                              CPoint3(5, 0, 3), CPoint3(-1, 0, 0), &p, &d),
            1);
  ExpectNear(p, CPoint3(2, 0, 3), "ellipse from the right");
  EXPECT_EQ(IntersectLineWithEllipticCylinder(CPoint3(0, 0, 0), CPoint3(0, 0, 1), CPoint3(1, 0, 0), 4.0, 2.0,
                                              CPoint3(0, -5, 3), CPoint3(0, 1, 0), &p, &d),
            1);
  ExpectNear(p, CPoint3(0, -1, 3), "ellipse from below");
}

TEST(LineIntersections, CurvesMeetPlanesInParameterOrder) {
  CPoint3 points[MAX_CURVE_PLANE_POINTS];
  int count = -1;
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
  SplineCurve* straight = line_curve(3, a, b, nullptr);
  EXPECT_EQ(IntersectCurveWithPlane(straight, CPoint3(4, 7, 7), CPoint3(1, 0, 0), points, &count), 1);
  ASSERT_EQ(count, 1);
  ExpectNear(points[0], CPoint3(4, 0, 0), "a plane across a straight curve");
  EXPECT_EQ(IntersectCurveWithPlane(straight, CPoint3(20, 0, 0), CPoint3(1, 0, 0), points, &count), 0);
  EXPECT_EQ(count, 0);
  curve_free(straight);

  // A curve in the XY plane zig-zagging across the X axis; the line along X is given by
  // its direction, so the normal used is (0, 1).
  SplineCurve* wave = curve_new(2, 6, nullptr);
  const double knots[] = {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4};
  const double ys[] = {-1, -1, 2, -2, 2, 1, 1};
  for (int i = 0; i < 11; ++i) wave->knots[i] = knots[i];
  for (int i = 0; i <= 6; ++i) wave->x[i] = i, wave->y[i] = ys[i];
  EXPECT_EQ(IntersectCurveWithPlane(wave, CPoint3(0, 0, 0), CPoint3(1, 0, 0), points, &count), 1);
  ASSERT_GE(count, 3);
  for (int i = 0; i < count; ++i) {
    EXPECT_NEAR(points[i].y, 0.0, 1e-9) << i;
    if (i > 0) EXPECT_GT(points[i].x, points[i - 1].x) << "in parameter order";
  }
  curve_free(wave);
  EXPECT_EQ(IntersectCurveWithPlane(nullptr, CPoint3(), CPoint3(1, 0, 0), points, &count), 0);
}

}  // namespace
