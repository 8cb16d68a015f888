#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "geometry/primitives/CMCircle.h"
#include "geometry/primitives/CMCone.h"
#include "geometry/primitives/CMCylinder.h"
#include "geometry/primitives/CMFrame.h"
#include "geometry/primitives/CMLine.h"
#include "geometry/primitives/CMPlane.h"

namespace {

constexpr double kPi = 3.141592653589793;

void ExpectXYZ(const double* v, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(v[0], x, tol);
  EXPECT_NEAR(v[1], y, tol);
  EXPECT_NEAR(v[2], z, tol);
}

TEST(PrimitiveValues, DefaultsAndDirections) {
  ExpectXYZ(CMVector().xyz(), 0, 0, 1);
  ExpectXYZ(CMDirection().xyz(), 0, 0, 1);
  ExpectXYZ(CMPoint().xyz(), 0, 0, 0);
  ExpectXYZ(CMDirection(0, 0, 0).xyz(), 0, 0, 0);
  ExpectXYZ(CMDirection(0, 0, 2).xyz(), 0, 0, 1);
  const CMLine line(CMPoint(1, 2, 3), CMVector(0, 0, 5));
  ExpectXYZ(line.direction().xyz(), 0, 0, 5);
  const CMPlane plane(CMPoint(1, 2, 3), CMVector(0, 0, 5));
  ExpectXYZ(plane.normal().xyz(), 0, 0, 1);
  CMDirection d(3, 4, 0);
  d *= -2;
  ExpectXYZ(d.xyz(), -0.6, -0.8, 0);
  EXPECT_EQ(CMPoint(1, 2, 3).component(3), 0);
  EXPECT_EQ(CMVector(1, 2, 3).component(3), 0);
}

TEST(PrimitiveValues, ComparisonsUseTheirTolerances) {
  EXPECT_TRUE(CMPoint(1, 0, 0) == CMPoint(1.0000004, 0, 0));
  EXPECT_FALSE(CMVector(1, 0, 0) == CMVector(1.0000004, 0, 0));
  EXPECT_TRUE(CMVector(1, 0, 0) == CMVector(1.000000004, 0, 0));
  const CMPoint a(3, 0, 0), b(0, 3, 0);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_TRUE(a > b);
  EXPECT_TRUE(b > a);
}

TEST(PrimitiveValues, NormalizeAndPerpendiculars) {
  double out[3] = {7, 7, 7};
  const double zero[3] = {0, 0, 0};
  EXPECT_TRUE(CMVector::normalize(zero, out));
  ExpectXYZ(out, 7, 7, 7);
  const double v[3] = {0, 3, 4};
  EXPECT_FALSE(CMVector::normalize(v, out));
  ExpectXYZ(out, 0, 0.6, 0.8);

  struct Case { CMVector v; double x, y, z; bool degenerate; };
  const Case cases[] = {
      {CMVector(1, 0, 0), 0, 0, 1, false},
      {CMVector(0, 0, 2), 0, 1, 0, false},
      {CMVector(0, 0, 0), 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    double p[3];
    EXPECT_EQ(c.v.anyPerpendicular(p), c.degenerate);
    ExpectXYZ(p, c.x, c.y, c.z);
  }
  EXPECT_TRUE(CMVector(1, 0, 0).isParallel(CMVector(-3, 0, 0), 0.001));
  EXPECT_FALSE(CMVector(1, 0, 0).isPerpendicular(CMVector(-3, 0, 0), 0.001));
}

TEST(PrimitiveValues, Printing) {
  std::ostringstream plane;
  plane << CMPlane(CMPoint(1, 2, 3), CMVector(0, 0, 1));
  EXPECT_EQ(plane.str(), "0 0 1 -3");
  std::ostringstream cone;
  cone << CMCone(CMPoint(0, 0, 0), CMVector(0, 0, 1), kPi / 4);
  EXPECT_EQ(cone.str(), "0 0 0 0 0 1 90");
  std::ostringstream circle;
  circle << CMCircle(CMPoint(1, 2, 3), CMVector(0, 0, 1), 8);
  EXPECT_EQ(circle.str(), "1 2 3 0 0 1 8");
}

TEST(PrimitiveValues, UnimplementedOperationsPrintAndReturnNothing) {
  testing::internal::CaptureStdout();
  EXPECT_TRUE(CMPoint::symmetry(CMPoint(), CMPoint()).empty());
  EXPECT_TRUE(CMCylinder::symmetry(CMCylinder(CMPoint(), CMVector(), 1), CMCylinder(CMPoint(), CMVector(), 1)).empty());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "CMPoint::symmetry(point, point) Not yet implemented\n"
            "CMCylinder::symmetry(cylinder, cylinder) Not yet implemented\n");
}

TEST(PrimitiveValues, Records) {
  const CMFeatureRecord rec = {1, 2, 3, 0, 2, 0, 2.5};
  const CMCircle circle(rec);
  EXPECT_EQ(circle.diameter(), 5);
  CMFeatureRecord out{};
  circle.toRecord(out);
  EXPECT_EQ(out.value, 2.5);
  EXPECT_EQ(circle.component(4), 1);
  EXPECT_EQ(circle.component(6), 2.5);
  EXPECT_EQ(circle.component(7), 0);
  const CMCone cone(CMFeatureRecord{0, 0, 0, 2, 0, 0, 0.5});
  EXPECT_EQ(cone.component(6), 0.5);
  EXPECT_EQ(cone.component(3), 1);
  const CMLine line(CMFeatureRecord{0, 0, 0, 0, 0, 5, 9});
  EXPECT_EQ(line.length(), 5);
  // Circles differing by 1e-7 in diameter are equal; by 2e-6 they are ordered.
  const CMCircle c1(CMPoint(), CMVector(), 4), c2(CMPoint(), CMVector(), 4 + 1e-7), c3(CMPoint(), CMVector(), 4 + 2e-6);
  EXPECT_TRUE(c1 == c2);
  EXPECT_FALSE(c1 == c3);
  EXPECT_TRUE(c1 < c3);
}

TEST(PrimitiveValues, IntersectionsAndProjections) {
  const CMPlane ground(CMPoint(0, 0, 0), CMVector(0, 0, 1));
  auto r = CMPoint::intersect(CMLine(CMPoint(0, 0, 5), CMVector(0, 0, -2)), ground);
  ASSERT_EQ(r.size(), 1u);
  ExpectXYZ(r[0].xyz(), 0, 0, 0);
  EXPECT_TRUE(CMPoint::intersect(CMLine(CMPoint(0, 0, 5), CMVector(1, 0, 0)), ground).empty());

  r = CMPoint::intersect(CMLine(CMPoint(0, 0, 0), CMVector(1, 0, 0)), CMLine(CMPoint(0, 1, 0), CMVector(0, 0, 1)));
  ASSERT_EQ(r.size(), 3u);
  ExpectXYZ(r[0].xyz(), 0, 0.5, 0);
  ExpectXYZ(r[1].xyz(), 0, 0, 0);
  ExpectXYZ(r[2].xyz(), 0, 1, 0);
  EXPECT_TRUE(CMPoint::intersect(CMLine(CMPoint(), CMVector(1, 0, 0)), CMLine(CMPoint(), CMVector(2, 0, 0))).empty());

  const CMLine degenerate(CMPoint(1, 2, 3), CMVector(0, 0, 0));
  ExpectXYZ(CMPoint::project(CMPoint(5, 5, 5), degenerate)[0].xyz(), 1, 2, 3);

  const CMCircle circle(CMPoint(), CMVector(0, 0, 1), 10);
  struct Case { double offset; size_t count; double chord; };
  const Case cases[] = {{3, 2, 8}, {5, 2, 0}, {6, 0, 0}};
  for (const auto& c : cases) {
    r = CMPoint::intersect(CMLine(CMPoint(-20, c.offset, 0), CMVector(1, 0, 0)), circle);
    ASSERT_EQ(r.size(), c.count) << c.offset;
    if (c.count) EXPECT_NEAR(r[0].distance(r[1]), c.chord, 1e-12);
  }
  EXPECT_TRUE(CMPoint::intersect(CMLine(CMPoint(1, 1, 0), CMVector(0, 0, 1)), circle).empty());
}

CMPlane ground() { return CMPlane(CMPoint(), CMVector(0, 0, 1)); }

TEST(PrimitiveValues, PlanesAndLines) {
  const CMPlane p(5.0, CMVector(0, 0, 2));
  ExpectXYZ(p.origin().xyz(), 0, 0, 5);
  EXPECT_EQ(p.constant(), -5);
  EXPECT_EQ(CMPlane(CMPoint(), CMPoint(0, 1, 0), CMPoint(1, 0, 0)).normal().z, -1);
  EXPECT_TRUE(CMPlane(CMPoint(0, 0, 1), CMVector(0, 0, 1)) == CMPlane(CMPoint(5, 7, 1), CMVector(0, 0, 1)));
  EXPECT_NEAR(CMPlane(CMPoint(), CMVector(0, 0, 1)).distance(CMPoint(3, 4, -12)), 12, 1e-12);
  EXPECT_NEAR(CMLine(CMPoint(), CMVector(2, 0, 0)).distance(CMPoint(0, 3, 4)), 5, 1e-12);

  std::vector<CMPoint> pts = {CMPoint(0, 0, 0), CMPoint(1, 0, 0), CMPoint(2, 0, 0), CMPoint(5, 0, 0)};
  EXPECT_TRUE(CMLine::areCollinear(pts, 0.999));
  pts.push_back(CMPoint(1, 1, 0));
  EXPECT_FALSE(CMLine::areCollinear(pts, 0.999));
  EXPECT_FALSE(CMLine::areCollinear({CMPoint(1, 1, 1), CMPoint(1, 1, 1)}, 0.999));

  auto projected = CMLine::project(CMLine(CMPoint(0, 0, 5), CMVector(1, 0, 1)), ground());
  ASSERT_EQ(projected.size(), 1u);
  ExpectXYZ(projected[0].origin().xyz(), 0, 0, 0);
  ExpectXYZ(projected[0].direction().xyz(), 1, 0, 0);
  EXPECT_TRUE(CMLine::project(CMLine(CMPoint(0, 0, 5), CMVector(0, 0, 1)), ground()).empty());

  auto lines = CMLine::intersect(ground(), CMPlane(CMPoint(), CMVector(1, 0, 0)));
  ASSERT_EQ(lines.size(), 1u);
  ExpectXYZ(lines[0].origin().xyz(), 0, 0, 0);
  EXPECT_NEAR(std::fabs(lines[0].direction().y), 1, 1e-12);
  EXPECT_TRUE(CMLine::intersect(ground(), CMPlane(CMPoint(0, 0, 3), CMVector(0, 0, 1))).empty());
}

TEST(PrimitiveValues, CirclesConesAndFrames) {
  const CMCircle c(CMPoint(1, 0, 0), CMPoint(0, 1, 0), CMPoint(-1, 0, 0));
  ExpectXYZ(c.centre().xyz(), 0, 0, 0);
  ExpectXYZ(c.normal().xyz(), 0, 0, 1);
  EXPECT_NEAR(c.diameter(), 2, 1e-12);
  const CMCircle collinear(CMPoint(0, 0, 0), CMPoint(1, 0, 0), CMPoint(2, 0, 0));
  EXPECT_EQ(collinear.diameter(), 0);
  ExpectXYZ(collinear.normal().xyz(), 0, 0, 0);
  auto moved = CMCircle::project(CMCircle(CMPoint(0, 0, 5), CMVector(1, 0, 0), 3), CMPlane(CMPoint(), CMVector(0, 0, 2)));
  ASSERT_EQ(moved.size(), 1u);
  ExpectXYZ(moved[0].centre().xyz(), 0, 0, 0);
  ExpectXYZ(moved[0].normal().xyz(), 0, 0, 1);

  const CMCone cone(CMPoint(0, 0, 0), 1, CMPoint(0, 0, 10), 2);
  ExpectXYZ(cone.apex().xyz(), 0, 0, -10);
  EXPECT_NEAR(cone.halfAngle(), std::atan(0.1), 1e-15);
  EXPECT_NEAR(CMCone(CMPoint(), 0, CMPoint(0, 0, 5), 5).halfAngle(), kPi / 4, 1e-15);
  EXPECT_EQ(CMCone(CMPoint(1, 1, 1), 2, CMPoint(1, 1, 1), 3).halfAngle(), 0);

  const CMFrame f(1, 2, 3, 0.3, -0.2, 0.7);
  CMFrame inv;
  CMFrame::inverse(f.compose(f), inv);
  const CMFrame back = f.compose(f).compose(inv);
  for (unsigned i = 0; i < 12; ++i) EXPECT_NEAR(back.element(i), CMFrame().element(i), 1e-12) << i;
  EXPECT_EQ(f.element(11), 3);
  EXPECT_EQ(f.element(12), 0);
  EXPECT_EQ(f.element(static_cast<unsigned>(-1)), 0);
  const CMFrame flipped(CMPoint(1, 2, 3), CMVector(2, 0, 0), CMVector(1, -1, 0));
  EXPECT_NEAR(flipped.element(4), -1, 1e-15);  // y axis (0, -1, 0)
  EXPECT_NEAR(flipped.element(8), -1, 1e-15);  // z axis (0, 0, -1)
  const CMFrame self = f.motionTo(f);
  for (unsigned i = 0; i < 12; ++i) EXPECT_NEAR(self.element(i), CMFrame().element(i), 1e-12) << i;
  const CMPoint p(4, -5, 6);
  ExpectXYZ(p.transform(f).transformBack(f).xyz(), 4, -5, 6);
}

}  // namespace
