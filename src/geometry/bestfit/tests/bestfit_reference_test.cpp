// The best-fit classes on a feature's hits against the independent reference fit
// (suite/VTXSFit/tests/ReferenceFits.h), over its table of point sets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/program/part_program.h"
#include "geometry/bestfit/BestFitCircle.h"
#include "geometry/bestfit/BestFitCone.h"
#include "geometry/bestfit/BestFitCylinder.h"
#include "geometry/bestfit/BestFitLine.h"
#include "geometry/bestfit/BestFitPlane.h"
#include "geometry/bestfit/BestFitSphere.h"
#include "geometry/bestfit/tests/FakeFeature.h"
#include "suite/VTXSFit/tests/ReferenceFits.h"

namespace {

Eigen::Vector3d E(const CPoint3& p) { return Eigen::Vector3d(p.x, p.y, p.z); }

TEST(BestFitReference, ClassesAgreeWithTheReference) {
  static const int kTypes[][2] = {{202, 2}, {203, 3}, {207, 1}, {204, 4}, {206, 6}};
  for (const reffit::Case& c : reffit::kCases) {
    const reffit::Cloud cloud = reffit::MakeCloud(c.shape, c.n, c.layout);
    CVTXpart_program program;
    FakeFeature feature(&program, kTypes[c.shape][0], kTypes[c.shape][1]);
    std::vector<CPoint3> hits, vectors;
    for (int i = 0; i < c.n; ++i) {
      hits.emplace_back(cloud.P(0, i), cloud.P(1, i), cloud.P(2, i));
      vectors.emplace_back(cloud.V(0, i), cloud.V(1, i), cloud.V(2, i));
    }
    feature.SetHits(hits, vectors, 0.0);
    if (c.shape == reffit::kLine) feature.sbit(LINE_3D, 1);
    // A plane turns to the side of its nominal vector.
    if (c.shape == reffit::kPlane) feature.values[{1, 2}] = CPoint3(cloud.axis.x(), cloud.axis.y(), cloud.axis.z());
    reffit::Result fit;
    double form = 0.0;
    switch (c.shape) {
      case reffit::kCircle: {
        CVTXbest_fit_circle f(&program, &feature, 3, 2, 2, 0, 0, nullptr, 360);
        ASSERT_EQ(f.fit(nullptr, nullptr, 0.0), 1) << c.name;
        fit = {E(f.centre), E(f.vector), f.diameter / 2};
        form = f.form;
        EXPECT_NEAR(f.centre.z, 3.0, c.tolerance) << c.name;  // the height of the plane of the hits
        break;
      }
      case reffit::kSphere: {
        CVTXbest_fit_sphere f(&program, &feature, 3, 2, 2);
        ASSERT_EQ(f.fit(nullptr, nullptr, 0.0), 1) << c.name;
        fit = {E(f.centre), E(f.vector), f.diameter / 2};
        form = f.form;
        break;
      }
      case reffit::kPlane: {
        CVTXbest_fit_plane f(&program, &feature, 3, 2, nullptr);
        ASSERT_EQ(f.fit(nullptr, nullptr, 0.0), 1) << c.name;
        fit = {E(f.plane_point), E(f.plane_vector), 0.0};
        form = f.form;
        break;
      }
      case reffit::kLine: {
        CVTXbest_fit_line f(&program, &feature, 3, nullptr, -1);
        ASSERT_EQ(f.fit(nullptr, nullptr, 0.0), 1) << c.name;
        fit = {E(f.line_start), E(f.line_vector), 0.0};
        form = f.form;
        break;
      }
      case reffit::kCylinder: {
        CVTXbest_fit_cylinder f(&program, &feature, 3, 0, 0, nullptr, nullptr, 0);
        ASSERT_EQ(f.fit(nullptr, nullptr, 0.0), 1) << c.name;
        fit = {E(f.axis_point), E(f.axis_vector), f.cyl_diameter / 2};
        form = f.form;
        break;
      }
    }
    reffit::Residuals res;
    const reffit::Result ref = reffit::Reference(c.shape, cloud, res);
    EXPECT_LT(reffit::Disagreement(c.shape, cloud, fit, ref), c.tolerance) << c.name;
    static const int kParams[] = {3, 4, 3, 4, 5};
    const double sse = res.rms * res.rms * c.n;
    EXPECT_NEAR(form * form * (c.n - kParams[c.shape]), sse, 1e-6 * sse + 1e-18) << c.name;
  }
}

// Six hits on a cone with their surface normals: the cone they lie on, not another
// shape that only comes close.
TEST(BestFitReference, SixHitsGiveTheirCone) {
  const Eigen::Vector3d apex(2, -1, 4), axis = Eigen::Vector3d(0.2, 0.1, 1.0).normalized();
  const Eigen::Vector3d u = axis.unitOrthogonal(), w = axis.cross(u);
  const double half = 0.35;
  std::vector<CPoint3> hits, vectors;
  for (int i = 0; i < 6; ++i) {
    const double h = 10.0 + 4.0 * (i % 3), t = 1.1 * i;
    const Eigen::Vector3d radial = std::cos(t) * u + std::sin(t) * w;
    const Eigen::Vector3d p = apex + h * axis + h * std::tan(half) * radial;
    const Eigen::Vector3d n = std::cos(half) * radial - std::sin(half) * axis;
    hits.emplace_back(p.x(), p.y(), p.z());
    vectors.emplace_back(n.x(), n.y(), n.z());
  }
  CVTXpart_program program;
  FakeFeature feature(&program, 205, 5);
  feature.SetHits(hits, vectors, 0.0);
  CVTXbest_fit_cone fit(&program, &feature, 3, nullptr, nullptr, 0, 0);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_LT(E(fit.axis_vector).cross(axis).norm(), 1e-7);
  EXPECT_LT((E(fit.axis_point) - apex).norm(), 1e-6);
  EXPECT_NEAR(fit.cone_angle, 2 * half * 57.29577951308232, 1e-6);
  EXPECT_NEAR(fit.form, 0.0, 1e-9);
}

}  // namespace
