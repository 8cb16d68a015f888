#include "core/helpers/SphereFromPoints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"
#include "geometry/core/Point3.h"

namespace {

// A hit that reports its measured position for every point item.
class PointHit : public CVTXcommand {
 public:
  PointHit(CVTXpart_program* p, const double* xyz) : CVTXcommand(p), m_point(xyz) { ++live; }
  ~PointHit() override { --live; }
  int is_hit() override { return 1; }
  int type() override { return 104; }
  void gp(int item, int, int, CVTXcommand*, CPoint3& out, int) override {
    out = item == 1 ? CPoint3(0, 0, 1) : (item == 65 ? CPoint3() : m_point);
  }
  CPoint3 m_point;
  static inline int live = 0;
};

TEST(SphereFromPoints, FitsTheSphereThroughThePoints) {
  CHelperServices saved = HelperServices();
  HelperServices().CreateBasicHit = [](CVTXpart_program* p, const double* xyz) -> CVTXcommand* {
    return new PointHit(p, xyz);
  };
  CVTXpart_program program;
  const double r = 5;
  const double pts[] = {1 + r, 2, 3, 1 - r, 2, 3, 1, 2 + r, 3, 1, 2, 3 + r, 1, 2 - r, 3, 1, 2, 3 - r};
  CPoint3 centre(9, 9, 9);
  double diameter = -1, quality = -1;
  EXPECT_EQ(calculate_sphere(&program, 3, pts, centre, diameter, quality), 0);  // too few
  EXPECT_EQ(centre.x, 9);
  EXPECT_EQ(diameter, -1);
  EXPECT_EQ(calculate_sphere(&program, 6, nullptr, centre, diameter, quality), 0);
  ASSERT_EQ(calculate_sphere(&program, 6, pts, centre, diameter, quality), 1);
  EXPECT_NEAR(centre.x, 1, 1e-9);
  EXPECT_NEAR(centre.y, 2, 1e-9);
  EXPECT_NEAR(centre.z, 3, 1e-9);
  EXPECT_NEAR(diameter, 10, 1e-9);
  EXPECT_EQ(PointHit::live, 0);  // the temporary hits are gone
  EXPECT_EQ(DeleteCommandChain(nullptr), nullptr);
  HelperServices() = saved;
}

}  // namespace
