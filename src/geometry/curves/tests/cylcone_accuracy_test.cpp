// Cylinders and cones fitted by fit_element against an independent Eigen
// orthogonal-distance fit: exact and noisy points, partial arcs, far from the
// origin, points taken along the generators, and sets of the minimal size.

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/curves/tests/reference_fits.h"
#include "geometry/numeric/element_fit.h"
#include "geometry/numeric/pointset.h"
#include "platform/crt/Rand.h"

namespace {

constexpr double kDeg = M_PI / 180;

struct AxisCase {
  const char* name;
  bool cone;
  double origin[3];     // axis point at height 0
  double axis[3];       // not necessarily unit; a cone widens along it
  double radius;        // at the axis point
  double halfAngleDeg;  // cone only
  double fromH, toH;    // heights of the first and last ring
  double arcDeg;        // angular extent of the points around the axis
  int rings, perRing;
  bool generatorOrder;  // points taken line by line along the generators
  double noise;         // standard deviation along the surface normal
};

const AxisCase kCases[] = {
    {"cylinder", false, {1, -2, 3}, {1, 2, 2}, 15, 0, -10, 20, 360, 5, 12, false, 0},
    {"cylinder along generators", false, {1, -2, 3}, {1, 2, 2}, 15, 0, -10, 20, 360, 8, 9, true, 0},
    {"cylinder along x", false, {0, 5, 5}, {1, 0.02, -0.01}, 8, 0, 0, 40, 360, 6, 10, true, 0},
    {"short cylinder", false, {3, 3, -1}, {0.2, -0.1, 1}, 40, 0, 0, 5, 360, 3, 24, false, 0},
    {"cylinder, 90-degree arc", false, {0, 0, 0}, {0, 1, 1}, 15, 0, 0, 30, 90, 6, 8, true, 0},
    {"cylinder far from the origin", false, {1000, -800, 500}, {0.3, 0.1, 1}, 12, 0, 0, 25, 360, 5, 10, true, 0},
    {"noisy cylinder", false, {1, -2, 3}, {1, 2, 2}, 15, 0, -10, 20, 360, 10, 36, true, 0.002},
    {"noisy cylinder, 30-degree arc", false, {-5, 2, 0}, {0.1, 0.2, 1}, 15, 0, 0, 40, 30, 12, 15, true, 0.002},
    {"noisy cylinder far from the origin", false, {1000, 1000, 1000}, {1, 1, 0.2}, 10, 0, 0, 50, 360, 10, 24, true, 0.002},
    {"cone", true, {0, 0, 0}, {0, 0.6, 0.8}, 10, 20, 0, 15, 360, 5, 12, false, 0},
    {"cone along generators", true, {2, 1, -1}, {1, -1, 0.5}, 8, 30, -5, 10, 360, 6, 10, true, 0},
    {"narrow cone", true, {0, 0, 0}, {0.1, 0.1, 1}, 6, 5, 0, 40, 360, 6, 12, true, 0},
    {"cone, 120-degree arc", true, {0, 0, 0}, {1, 0, 0.2}, 10, 25, 0, 10, 120, 6, 8, true, 0},
    {"cone far from the origin", true, {-900, 700, 1200}, {0.2, 0.3, 1}, 10, 15, 0, 20, 360, 5, 12, true, 0},
    {"noisy cone", true, {1, 2, 3}, {0.3, -0.2, 1}, 12, 20, 0, 20, 360, 10, 36, true, 0.002},
    {"noisy cone, 90-degree arc", true, {0, 0, 0}, {0, 1, 0.3}, 15, 30, 0, 20, 90, 12, 15, true, 0.002},
    {"noisy cone far from the origin", true, {800, -600, 900}, {1, 0.5, 0.5}, 10, 25, 0, 15, 360, 10, 24, true, 0.002},
};

struct Cloud {
  Eigen::Matrix3Xd P;
  std::vector<double> block;
  std::vector<double*> rows;
};

Cloud pointsOf(const AxisCase& c, unsigned seed = 5) {
  const Eigen::Vector3d a = Eigen::Vector3d(c.axis[0], c.axis[1], c.axis[2]).normalized();
  const Eigen::Vector3d o(c.origin[0], c.origin[1], c.origin[2]);
  const Eigen::Vector3d u = a.unitOrthogonal(), w = a.cross(u);
  const double t = std::tan(c.halfAngleDeg * kDeg), cs = std::cos(c.halfAngleDeg * kDeg);
  std::mt19937 gen(seed);
  std::normal_distribution<double> noise(0, 1);
  const int n = c.rings * c.perRing;
  Cloud cloud;
  cloud.P.resize(3, n);
  int k = 0;
  for (int outer = 0; outer < (c.generatorOrder ? c.perRing : c.rings); ++outer)
    for (int inner = 0; inner < (c.generatorOrder ? c.rings : c.perRing); ++inner) {
      const int ring = c.generatorOrder ? inner : outer, j = c.generatorOrder ? outer : inner;
      const double h = c.fromH + (c.toH - c.fromH) * ring / (c.rings - 1);
      // A partial arc spans its points of a ring, or with one point a ring, its rings.
      const double along = c.perRing > 1 ? j / (c.perRing - 1.0) : ring / (c.rings - 1.0);
      const double phi = c.arcDeg * kDeg * (c.arcDeg < 360 ? along : (j + 0.37 * ring) / c.perRing);
      const Eigen::Vector3d radial = std::cos(phi) * u + std::sin(phi) * w;
      const Eigen::Vector3d normal = c.cone ? (cs * radial - std::sin(c.halfAngleDeg * kDeg) * a) : radial;
      const double e = c.noise * noise(gen);
      cloud.P.col(k++) = o + h * a + (c.radius + h * t) * radial + e * normal;
    }
  cloud.block.assign(cloud.P.data(), cloud.P.data() + 3 * n);
  for (int i = 0; i < n; ++i) cloud.rows.push_back(&cloud.block[3 * i]);
  return cloud;
}

ReferenceAxisFit truthOf(const AxisCase& c) {
  ReferenceAxisFit f;
  f.point = Eigen::Vector3d(c.origin[0], c.origin[1], c.origin[2]);
  f.axis = Eigen::Vector3d(c.axis[0], c.axis[1], c.axis[2]).normalized();
  f.radius = c.radius;
  f.halfAngle = c.halfAngleDeg * kDeg;
  return f;
}

// The result record of fit_element for the element of the reference.
void recordOf(const AxisCase& c, const ReferenceAxisFit& f, double* record) {
  const Eigen::Vector3d p = c.cone ? Eigen::Vector3d(f.point - f.radius / std::tan(f.halfAngle) * f.axis) : f.point;
  for (int k = 0; k < 3; ++k) {
    record[k] = p(k);
    record[3 + k] = f.axis(k);
  }
  record[6] = c.cone ? f.halfAngle : 2 * f.radius;
}

// Largest difference between the fit's result record and the reference: axis angle,
// distance of the reference axis point from the fitted axis, radius (cylinder) or
// half-angle and apex (cone).
double differenceFrom(const AxisCase& c, const double* result, const ReferenceAxisFit& ref) {
  const Eigen::Vector3d p(result[0], result[1], result[2]), a(result[3], result[4], result[5]);
  double worst = a.cross(ref.axis).norm();
  const Eigen::Vector3d off = ref.point - p;
  worst = std::max(worst, (off - a * a.dot(off)).norm());
  if (!c.cone) return std::max(worst, std::fabs(result[6] / 2 - ref.radius));
  const Eigen::Vector3d apex = ref.point - ref.radius / std::tan(ref.halfAngle) * ref.axis;
  worst = std::max(worst, std::fabs(result[6] - ref.halfAngle));
  return std::max(worst, (apex - p).norm());
}

TEST(CylConeAccuracy, AgreesWithAnIndependentFit) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Cloud cloud = pointsOf(c);
    ReferenceAxisFit ref = truthOf(c);
    referenceAxisFit(cloud.P, c.cone, ref);
    if (c.noise == 0) {   // on exact points the reference is the truth
      const ReferenceAxisFit truth = truthOf(c);
      double record[7];
      recordOf(c, truth, record);
      ASSERT_LT(differenceFrom(c, record, ref), 1e-10);
    }
    double result[7] = {};
    ASSERT_EQ(fit_element(c.cone ? 5 : 6, static_cast<int>(cloud.rows.size()), cloud.rows.data(), nullptr, 3, result,
                          nullptr, nullptr, nullptr, 0, 0, 0, 0, 0),
              FIT_OK);
    const double tolerance = c.noise == 0 ? 1e-9 : 1e-6;
    EXPECT_LT(differenceFrom(c, result, ref), tolerance);
  }
}

// Minimal and near-minimal sets: the fit finds the element through the points or
// answers failure, never an element away from them.
TEST(CylConeAccuracy, SmallSetsFitThroughThePointsOrFail) {
  const AxisCase kSmall[] = {
      {"6 points on a cylinder", false, {1, -2, 3}, {1, 2, 2}, 15, 0, -10, 20, 360, 3, 2, false, 0},
      {"7 points on a cylinder", false, {0, 0, 0}, {0.2, 0.1, 1}, 5, 0, 0, 8, 250, 7, 1, false, 0},
      {"6 points on a cylinder along generators", false, {4, 4, 4}, {1, 0, 0.3}, 9, 0, 0, 30, 180, 2, 3, true, 0},
      {"6 points on a cone", true, {0, 0, 0}, {0, 0.6, 0.8}, 10, 20, 0, 15, 300, 3, 2, false, 0},
      {"7 points on a cone", true, {1, 1, 1}, {0.3, 0.2, 1}, 6, 25, 0, 10, 360, 7, 1, false, 0},
      {"8 points on a cone along generators", true, {0, 0, 0}, {1, 1, 1}, 8, 30, 0, 12, 150, 4, 2, true, 0},
  };
  for (const auto& c : kSmall) {
    SCOPED_TRACE(c.name);
    Cloud cloud = pointsOf(c);
    const int n = static_cast<int>(cloud.rows.size());
    double result[7] = {};
    const int code = fit_element(c.cone ? 5 : 6, n, cloud.rows.data(), nullptr, 3, result, nullptr, nullptr, nullptr,
                                 0, 0, 0, 0, 0);
    ASSERT_TRUE(code == FIT_OK || code == FIT_FAILED) << code;
    if (code != FIT_OK) continue;
    // Every point on the fitted element.
    const Eigen::Vector3d p(result[0], result[1], result[2]), a(result[3], result[4], result[5]);
    for (int i = 0; i < n; ++i) {
      const Eigen::Vector3d d = cloud.P.col(i) - p;
      const double h = a.dot(d), rho = (d - h * a).norm();
      const double distance = c.cone ? rho * std::cos(result[6]) - h * std::sin(result[6]) : rho - result[6] / 2;
      EXPECT_LT(std::fabs(distance), 1e-9) << i;
    }
  }
}

// The fits take nothing from the program's random sequence and do not reseed it.
TEST(CylConeAccuracy, LeavesTheRandomSequenceAlone) {
  Cloud cloud = pointsOf(kCases[1]);
  crt_srand(12345);
  const int expected[3] = {crt_rand(), crt_rand(), crt_rand()};
  crt_srand(12345);
  crt_rand();
  double result[7];
  ASSERT_EQ(fit_element(6, static_cast<int>(cloud.rows.size()), cloud.rows.data(), nullptr, 3, result, nullptr,
                        nullptr, nullptr, 0, 0, 0, 0, 0),
            FIT_OK);
  double block[8] = {}, *jitter[4] = {block, block + 2, block + 4, block + 6};
  add_noise(4, jitter, 2, 1e-3);
  EXPECT_EQ(crt_rand(), expected[1]);
  EXPECT_EQ(crt_rand(), expected[2]);
}

}  // namespace
