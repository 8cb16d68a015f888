#include "geometry/core/Intersections.h"

#include <gtest/gtest.h>

namespace {

void ExpectPoint(const CPoint3& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

TEST(Intersections, LineWithPlane) {
  CPoint3 out(9, 9, 9), vec;
  ASSERT_TRUE(IntersectLineWithPlane(CPoint3(0, 0, 5), CPoint3(0, 0, 2), CPoint3(1, 1, 0), CPoint3(0, 0, 3), &out));
  ExpectPoint(out, 1, 1, 5);
  out = CPoint3(9, 9, 9);
  EXPECT_FALSE(IntersectLineWithPlane(CPoint3(0, 0, 5), CPoint3(0, 0, 2), CPoint3(1, 1, 0), CPoint3(1, 0, 0), &out));
  ExpectPoint(out, 9, 9, 9);

  ASSERT_TRUE(IntersectLineWithPlaneEx(CPoint3(1, 1, 0), CPoint3(100, 100, 100), CPoint3(1, 0, 1), CPoint3(0, 0, 5),
                                       CPoint3(0, 0, 1), &out, &vec));
  ExpectPoint(out, 6, 1, 5);
  ExpectPoint(vec, 1, 0, 1);
}

TEST(Intersections, LinesXY) {
  CPoint3 out, vec;
  ASSERT_TRUE(IntersectLinesXY(CPoint3(0, 0, 0), CPoint3(1, 0, 0), CPoint3(5, -3, 7), CPoint3(0, 1, 0), &out, &vec));
  ExpectPoint(out, 5, 0, 0);
  ExpectPoint(vec, 0, 0, 1);
  out = CPoint3(4, 4, 4);
  EXPECT_FALSE(IntersectLinesXY(CPoint3(0, 0, 0), CPoint3(1, 0, 0), CPoint3(0, 2, 0), CPoint3(-3, 0, 0), &out, &vec));
  ExpectPoint(out, 0, 0, 0);
}

TEST(Intersections, InVectorFrame) {
  CPoint3 out, vec;
  // Plane x-z through the origin; the line from (2, 1, 1) to (-2, 1, 3) crosses the
  // z axis at z = 2, with the offset across the plane (y = 1) kept.
  ASSERT_TRUE(IntersectInVectorFrame(CPoint3(0, 0, 0), CPoint3(0, 0, 1), CPoint3(2, 1, 1), CPoint3(-2, 1, 3),
                                     CPoint3(1, 0, 0), &out, &vec, FALSE));
  ExpectPoint(out, 0, 1, 2);
  ExpectPoint(vec, 0, 0, 1);
  ASSERT_TRUE(IntersectInVectorFrame(CPoint3(0, 0, 0), CPoint3(0, 0, 1), CPoint3(2, 1, 1), CPoint3(-2, 1, 3),
                                     CPoint3(1, 0, 0), &out, &vec, TRUE));
  ExpectPoint(out, 0, 0.5, 2);
  EXPECT_FALSE(IntersectInVectorFrame(CPoint3(0, 0, 0), CPoint3(0, 0, 1), CPoint3(2, 1, 1), CPoint3(-2, 1, 3),
                                      CPoint3(0, 0, -4), &out, &vec, FALSE));
  // A and B coincide in the plane.
  EXPECT_FALSE(IntersectInVectorFrame(CPoint3(0, 0, 0), CPoint3(0, 0, 1), CPoint3(2, 1, 1), CPoint3(2, 5, 1),
                                      CPoint3(1, 0, 0), &out, &vec, FALSE));
}

}  // namespace
