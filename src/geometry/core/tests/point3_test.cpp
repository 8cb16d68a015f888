#include "geometry/core/Point3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void ExpectPoint(const CPoint3& p, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
  EXPECT_DOUBLE_EQ(p.z, z);
}

TEST(Point3, ConstructsFromArraysAndNull) {
  const double d[3] = {1, 2, 3};
  const float f[3] = {0.5f, -1.5f, 2.0f};
  ExpectPoint(CPoint3(), 0, 0, 0);
  ExpectPoint(CPoint3(d), 1, 2, 3);
  ExpectPoint(CPoint3(static_cast<const double*>(nullptr)), 0, 0, 0);
  ExpectPoint(CPoint3(f), 0.5, -1.5, 2.0);
  CPoint3 p(7, 8, 9);
  p = static_cast<const float*>(nullptr);
  ExpectPoint(p, 0, 0, 0);
  p = d;
  ExpectPoint(p, 1, 2, 3);
  p.GetXYZ()[2] = 5;
  EXPECT_EQ(p.z, 5);
}

TEST(Point3, Arithmetic) {
  const CPoint3 a(1, 2, 3), b(4, 5, 6);
  ExpectPoint(a + b, 5, 7, 9);
  ExpectPoint(a - b, -3, -3, -3);
  ExpectPoint(-a, -1, -2, -3);
  ExpectPoint(a * 2.0, 2, 4, 6);
  ExpectPoint(2.0 * a, 2, 4, 6);
  ExpectPoint(a + 1.0, 2, 3, 4);
  ExpectPoint(1.0 + a, 2, 3, 4);
  ExpectPoint(a - 1.0, 0, 1, 2);
  ExpectPoint(10.0 - a, 9, 8, 7);
  EXPECT_DOUBLE_EQ(a * b, 32.0);
  CPoint3 c = a;
  c *= b;
  ExpectPoint(c, 4, 10, 18);
  c /= CPoint3(2, 5, 9);
  ExpectPoint(c, 2, 2, 2);
  c += 1.0;
  c -= CPoint3(1, 1, 1);
  ExpectPoint(c, 2, 2, 2);
}

TEST(Point3, DivisionByZeroGivesOrigin) {
  const CPoint3 a(1, 2, 3);
  ExpectPoint(a / 0.0, 0, 0, 0);
  CPoint3 b = a;
  b /= 0.0;
  ExpectPoint(b, 0, 0, 0);
  ExpectPoint(CPoint3(2, 4, 6) / 2.0, 1, 2, 3);
}

TEST(Point3, ComparesExactly) {
  EXPECT_FALSE(CPoint3(0.1 + 0.2, 0, 0) == CPoint3(0.3, 0, 0));
  EXPECT_TRUE(CPoint3(1, 2, 3) == CPoint3(1, 2, 3));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(CPoint3(nan, 0, 0) != CPoint3(nan, 0, 0));
}

TEST(Point3, NormalizeAndCross) {
  CPoint3 zero;
  EXPECT_EQ(zero.Normalize(), 0.0);
  ExpectPoint(zero, 0, 0, 1);
  CPoint3 p(3, 0, 4);
  EXPECT_DOUBLE_EQ(p.Normalize(), 5.0);
  ExpectPoint(p, 0.6, 0, 0.8);

  const CPoint3 x(1, 0, 0), y(0, 1, 0);
  ExpectPoint(x.Cross(y), 0, 0, 1);
  ExpectPoint(CPoint3(2, 0, 0).UnitCross(CPoint3(0, 3, 0)), 0, 0, 1);
  ExpectPoint(x.UnitCross(CPoint3(2, 0, 0)), 0, 0, 1);
  ExpectPoint(x.UnitCrossOrZero(CPoint3(2, 0, 0)), 0, 0, 0);
  ExpectPoint(CPoint3(0, 0, 5).UnitCrossOrZero(CPoint3(2, 0, 0)), 0, 1, 0);
}

TEST(Point3, MaxAbsComponent) {
  struct Case { CPoint3 p; double value; int index; };
  const Case cases[] = {
      {CPoint3(-2, 2, 1), 2, 0},
      {CPoint3(1, -3, 3), 3, 1},
      {CPoint3(0, 0, -7), 7, 2},
  };
  for (const auto& c : cases) {
    int index = -1;
    EXPECT_EQ(c.p.MaxAbsComponent(&index), c.value);
    EXPECT_EQ(index, c.index);
  }
  EXPECT_EQ(CPoint3(1, 5, 2).MaxAbsComponent(), 5);
}

}  // namespace
