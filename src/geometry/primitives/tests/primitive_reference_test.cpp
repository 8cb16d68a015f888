// The fits of the primitive set against the independent reference fit
// (suite/VTXSFit/tests/ReferenceFits.h), over its table of point sets. The fitter
// stops its iterations on a step of 0.00001, so it is held to that where the
// reference table asks for more.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/primitives/CMFit.h"
#include "suite/VTXSFit/tests/ReferenceFits.h"

namespace {

Eigen::Vector3d E(const CMPoint& p) { return Eigen::Vector3d(p.x, p.y, p.z); }
Eigen::Vector3d E(const CMVector& v) { return Eigen::Vector3d(v.x, v.y, v.z); }

TEST(CMFitReference, FitsAgreeWithTheReference) {
  for (const reffit::Case& c : reffit::kCases) {
    const reffit::Cloud cloud = reffit::MakeCloud(c.shape, c.n, c.layout);
    std::vector<CMPoint> points;
    for (int i = 0; i < c.n; ++i) points.emplace_back(cloud.P(0, i), cloud.P(1, i), cloud.P(2, i));
    CMFit fitter;
    reffit::Result fit;
    switch (c.shape) {
      case reffit::kCircle: {
        CMCircle circle(CMPoint(), CMVector(0, 0, 1), 0.0);
        ASSERT_TRUE(fitter.fitCircle(points, circle)) << c.name;
        fit = {E(circle.centre()), E(circle.normal()), circle.diameter() / 2};
        break;
      }
      case reffit::kSphere: {
        CMSphere sphere;
        ASSERT_TRUE(fitter.fitSphere(points, sphere)) << c.name;
        fit = {E(sphere.centre()), Eigen::Vector3d::UnitZ(), sphere.diameter() / 2};
        break;
      }
      case reffit::kPlane: {
        CMPlane plane;
        ASSERT_TRUE(fitter.fitPlane(points, plane)) << c.name;
        fit = {E(plane.origin()), E(plane.normal()), 0.0};
        break;
      }
      case reffit::kLine: {
        CMLine line(CMPoint(), CMVector(1, 0, 0));
        ASSERT_TRUE(fitter.fitLine(points, line)) << c.name;
        fit = {E(line.origin()), E(line.direction()), 0.0};
        break;
      }
      case reffit::kCylinder: {
        // The fitter takes its start direction from the caller: 2 degrees off.
        const Eigen::Vector3d a = cloud.axis + 0.035 * cloud.axis.unitOrthogonal();
        CMVector axis(a.x(), a.y(), a.z());
        CMCylinder cylinder(CMPoint(), CMVector(0, 0, 1), 0.0);
        ASSERT_TRUE(fitter.fitCylinder(points, axis, cylinder)) << c.name;
        fit = {E(cylinder.point()), E(cylinder.axis()), cylinder.diameter() / 2};
        break;
      }
    }
    reffit::Residuals res;
    const reffit::Result ref = reffit::Reference(c.shape, cloud, res);
    EXPECT_LT(reffit::Disagreement(c.shape, cloud, fit, ref), std::max(c.tolerance, 1e-6)) << c.name;
    EXPECT_EQ(fitter.count(), static_cast<unsigned>(c.n)) << c.name;
  }
}

}  // namespace
