#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/program/part_program.h"
#include "geometry/bestfit/BestFitCircle.h"
#include "geometry/bestfit/BestFitCone.h"
#include "geometry/bestfit/BestFitCylinder.h"
#include "geometry/bestfit/BestFitEllipse.h"
#include "geometry/bestfit/BestFitLine.h"
#include "geometry/bestfit/BestFitPlane.h"
#include "geometry/bestfit/BestFitPolygon.h"
#include "geometry/bestfit/BestFitSlot.h"
#include "geometry/bestfit/BestFitSphere.h"
#include "geometry/bestfit/tests/FakeFeature.h"
#include "platform/crt/Rand.h"

namespace {

constexpr double kPi = 3.141592653589793;

void ExpectPoint(const CPoint3& p, double x, double y, double z, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

// Hits on a circle in the plane z, with vectors pointing outward (or inward).
void CircleHits(FakeFeature& f, double cx, double cy, double z, double r, const std::vector<double>& degrees,
                bool inward = false, double probe = 0.0) {
  std::vector<CPoint3> p, v;
  for (double d : degrees) {
    const double a = d * kPi / 180, s = inward ? -1 : 1;
    p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a), z);
    v.emplace_back(s * std::cos(a), s * std::sin(a), 0);
  }
  f.SetHits(p, v, probe);
}

std::vector<double> Spread(double from, double to, int n) {
  std::vector<double> d;
  for (int i = 0; i < n; ++i) d.push_back(from + (to - from) * i / (n - 1));
  return d;
}

class BestFitTest : public ::testing::Test {
 protected:
  CVTXpart_program program;
  std::unique_ptr<FakeFeature> Feature(int type, int shape) { return std::make_unique<FakeFeature>(&program, type, shape); }
};

// ---- base ----
TEST_F(BestFitTest, WithoutOwnerEveryFitFails) {
  CVTXbest_fit_circle circle(&program, nullptr, 3, 2, 2, 0, 0, nullptr, 360);
  CVTXbest_fit_sphere sphere(&program, nullptr, 3, 2, 2);
  CVTXbest_fit_plane plane(&program, nullptr, 3, 2, nullptr);
  CVTXbest_fit_line line(&program, nullptr, 3, nullptr, -1);
  CVTXbest_fit_cylinder cyl(&program, nullptr, 3, 0, 0, nullptr, nullptr, 0);
  CVTXbest_fit_cone cone(&program, nullptr, 3, nullptr, nullptr, 0, 0);
  CVTXbest_fit_ell ell(&program, nullptr, 3, 2, 2, nullptr);
  CVTXbest_fit_slot slot(&program, nullptr, 3, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  CVTXbest_fit_polygon poly(&program, nullptr, 3, 0, nullptr, nullptr, nullptr);
  CVTXbest_fit* fits[] = {&circle, &sphere, &plane, &line, &cyl, &cone, &ell};
  for (CVTXbest_fit* f : fits) {
    EXPECT_EQ(f->hit_count, 0);
    EXPECT_EQ(f->fit(nullptr, nullptr, 0.0), 0);
  }
  EXPECT_EQ(slot.fit_slot(nullptr, nullptr), 0);
  EXPECT_EQ(slot.fit(nullptr, nullptr, 0.0), 0);  // the base's fit is not the slot's
  EXPECT_EQ(poly.fit_polygon(nullptr, nullptr), 0);
}

TEST_F(BestFitTest, RadiiDeviationRangeAndHitStatistics) {
  auto f = Feature(202, 2);
  f->SetHits({{0, 0, 0}, {1, 0, 0}}, {{0, 0, 1}, {0, 0, 1}}, 1.0);
  f->radii = {{1, 0, 0}, {2, 0, 0}};
  CVTXbest_fit_circle fit(&program, f.get(), 3, 2, 2, 0, 0, nullptr, 360);
  double r[2];
  fit.fill_radii(1, r);
  EXPECT_EQ(r[0], -1);
  EXPECT_EQ(r[1], -2);
  CVTXbest_fit_circle bare(&program, nullptr, 3, 2, 2, 0, 0, nullptr, 360);
  bare.hit_count = 2;
  bare.fill_radii(0, r);
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(r[1], 0);
  bare.hit_count = 0;
  bare.update_deviation_range(0.2);
  bare.update_deviation_range(-0.1);
  EXPECT_EQ(bare.max_dev, 0.2);
  EXPECT_EQ(bare.min_dev, -0.1);
  fit.accumulate_hit_statistics(0, 1.0);
  EXPECT_EQ(fit.vector_spread, 0.0);
  EXPECT_EQ(fit.stat_count, 2.0);
  EXPECT_EQ(fit.first_direction[0], 1.0);
  EXPECT_EQ(fit.extent_max, 1.0);
}

// ---- circle ----
TEST_F(BestFitTest, CircleThreeHitsInTheWorkplane) {
  auto f = Feature(202, 2);
  CircleHits(*f, 5, 5, 0, 10, {0, 100, 230});
  CVTXbest_fit_circle fit(&program, f.get(), 3, 2, 2, 0, 0, nullptr, 360);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  ExpectPoint(fit.centre, 5, 5, 0);
  ExpectPoint(fit.vector, 0, 0, 1);
  EXPECT_NEAR(fit.diameter, 20, 1e-9);
  EXPECT_EQ(f->bit(INOUT), 0);
}

TEST_F(BestFitTest, CircleCompensationDecidesInnerAndOuter) {
  struct Case { bool inward; int inout; };
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    auto f = Feature(520, 2);  // recompensated best-fit circle: always compensated
    f->sbit(INOUT, 1 - c.inout);
    CircleHits(*f, 1, 2, 3, c.inward ? 9 : 11, Spread(0, 300, 7), c.inward, 1.0);
    CVTXbest_fit_circle fit(&program, f.get(), 3, 2, 2, 0, 0, nullptr, 360);
    ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
    EXPECT_EQ(f->bit(INOUT), c.inout);
    EXPECT_NEAR(fit.diameter, 20, 1e-9);
    ExpectPoint(fit.centre, 1, 2, 3);
  }
}

TEST_F(BestFitTest, CircleThroughTheHitsOfAHitOwner) {
  // Ball centres of radius 1 on a stud of radius 10, then the end of the block and a
  // stray hit after it that does not belong.
  std::vector<CVTXcommand*> list;
  for (double d : {0.0, 90.0, 180.0, 270.0}) {
    const double a = d * kPi / 180;
    const CPoint3 v(std::cos(a), std::sin(a), 0);
    list.push_back(new FakeHit(&program, v * 11.0 + CPoint3(1, 1, 0), v, 1.0));
  }
  list.push_back(new FakeEndFeature(&program));
  list.push_back(new FakeHit(&program, CPoint3(50, 50, 0), CPoint3(1, 0, 0), 1.0));
  for (CVTXcommand* c : list) ASSERT_EQ(c->InsertAtEnd(0, 0), 0);
  CVTXbest_fit_circle fit(&program, list[0], 3, 2, 2, 0, 0, nullptr, 360);
  EXPECT_EQ(fit.hit_count, 4);
  EXPECT_EQ(fit.compensate, 1);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  ExpectPoint(fit.centre, 1, 1, 0);
  EXPECT_NEAR(fit.diameter, 20, 1e-9);
  program.DeleteAllCommands();
}

TEST_F(BestFitTest, CircleCoincidentHitsFailUnlessUnchecked) {
  program.InchFactor = 25.4;  // limit 0.0254
  auto f = Feature(202, 2);
  CircleHits(*f, 0, 0, 0, 0.01, {0, 120, 240});
  CVTXbest_fit_circle fit(&program, f.get(), 3, 2, 2, 0, 0, nullptr, 360);
  EXPECT_EQ(fit.fit(nullptr, nullptr, 0.0), 0);
  f->sbit(NOCONCENTRICCHECK, 1);
  CVTXbest_fit_circle unchecked(&program, f.get(), 3, 2, 2, 0, 0, nullptr, 360);
  EXPECT_EQ(unchecked.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_NEAR(unchecked.diameter, 0.02, 1e-9);
}

TEST_F(BestFitTest, CircleStartVectorTurnsTheResult) {
  auto f = Feature(202, 2);
  CircleHits(*f, 0, 0, 0, 4, {0, 90, 180, 270});
  const double down[3] = {0, 0, -1};
  CVTXbest_fit_circle fit(&program, f.get(), 3, 2, 2, 0, 0, down, 360);
  fit.use_start_values = 1;
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  ExpectPoint(fit.vector, 0, 0, -1);
}

TEST_F(BestFitTest, CircleEveryCriterionOnExactHitsAndUnknownCriterionFails) {
  auto f = Feature(202, 2);
  f->values[{6, 2}] = CPoint3(15, 0, 0);
  CircleHits(*f, -2, 3, 1, 7.5, Spread(5, 355, 9));
  for (int criterion = 0; criterion <= 4; ++criterion) {
    CVTXbest_fit_circle fit(&program, f.get(), 3, 2, 2, 0, criterion, nullptr, 360);
    ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1) << criterion;
    ExpectPoint(fit.centre, -2, 3, 1);
    EXPECT_NEAR(fit.diameter, 15, 1e-9) << criterion;
    EXPECT_NEAR(fit.form, 0, 1e-9) << criterion;
  }
  CVTXbest_fit_circle unknown(&program, f.get(), 3, 2, 2, 0, 7, nullptr, 360);
  EXPECT_EQ(unknown.fit(nullptr, nullptr, 0.0), 0);
  EXPECT_EQ(unknown.diameter, 0.0);
}

TEST_F(BestFitTest, CircleFixedRadiusTakesTheNominal) {
  auto f = Feature(202, 2);
  f->values[{6, 2}] = CPoint3(22, 0, 0);
  CircleHits(*f, 0, 0, 0, 10, Spread(0, 315, 8));
  CVTXbest_fit_circle fit(&program, f.get(), 3, 2, 2, 0, BF_MATH_FIXED_RADIUS, nullptr, 360);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_NEAR(fit.diameter, 22, 1e-9);
  EXPECT_NEAR(fit.max_dev, -1, 1e-9);
}

TEST_F(BestFitTest, NoisyCircleAgreesWithIndependentGeometricFit) {
  crt_srand(11);
  auto f = Feature(202, 2);
  std::vector<CPoint3> p, v;
  for (int i = 0; i < 60; ++i) {
    const double a = 2 * kPi * i / 60, r = 25 + 0.05 * (2.0 * crt_rand() / CRT_RAND_MAX - 1);
    p.emplace_back(3 + r * std::cos(a), -1 + r * std::sin(a), 0);
    v.emplace_back(std::cos(a), std::sin(a), 0);
  }
  f->SetHits(p, v, 0);
  CVTXbest_fit_circle fit(&program, f.get(), 3, 2, 2, 0, 0, nullptr, 360);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  // The orthogonal-distance least-squares conditions: the residuals r = |p - c| - R
  // sum to zero and are uncorrelated with the radial directions.
  const double R = fit.diameter / 2;
  double sr = 0, sx = 0, sy = 0;
  for (const CPoint3& q : p) {
    const double dx = q.x - fit.centre.x, dy = q.y - fit.centre.y, rho = std::hypot(dx, dy), r = rho - R;
    sr += r;
    sx += r * dx / rho;
    sy += r * dy / rho;
  }
  EXPECT_NEAR(sr, 0, 1e-9);
  EXPECT_NEAR(sx, 0, 1e-9);
  EXPECT_NEAR(sy, 0, 1e-9);
  EXPECT_NEAR(fit.centre.x, 3, 0.02);
  EXPECT_NEAR(R, 25, 0.02);
}

TEST_F(BestFitTest, CircleOutlierFilterLeavesTheBadHitOut) {
  auto f = Feature(202, 2);
  CircleHits(*f, 0, 0, 0, 10, Spread(0, 348, 30));
  f->centres[4] = f->surface[4] = f->centres[4] * 1.05;
  CVTXbest_fit_circle fit(&program, f.get(), 3, 2, 2, 0, 0, nullptr, 360);
  fit.set_filter(1, 3.0);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_EQ(fit.excluded_count, 1);
  EXPECT_NEAR(fit.diameter, 20, 1e-9);
  unsigned char* flags = nullptr;
  ASSERT_EQ(fit.get_excluded_flags(&flags), 30);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(flags[i], i == 4 ? 1 : 0);
  delete[] flags;
}

struct ArcCase { double limit; double from, to; int n; double start, end; };
TEST_F(BestFitTest, CircleArcOfTheHits) {
  const ArcCase cases[] = {
      {181, 10, 170, 5, 10, 170},     // counter-clockwise arc
      {181, 170, 10, 5, 170, 10},     // clockwise: from the largest to the smallest
      {181, 0, 200, 6, 0, 0},         // wider than the limit: not determined
      {360, 15, 80, 4, 15, 80},       // first quadrant only
  };
  for (const ArcCase& c : cases) {
    auto f = Feature(202, 2);
    CircleHits(*f, 0, 0, 0, 10, Spread(c.from, c.to, c.n));
    CVTXbest_fit_circle fit(&program, f.get(), 3, 2, 2, 0, 0, nullptr, c.limit);
    ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
    CPoint3 arc;
    fit.get_value(16, arc);
    EXPECT_NEAR(arc.x, c.start, 1e-6) << c.from << " " << c.to;
    EXPECT_NEAR(arc.y, c.end, 1e-6) << c.from << " " << c.to;
  }
}

TEST_F(BestFitTest, CircleGaugeRefinement) {
  // A stud whose hits lie on the circle keeps its circle.
  auto stud = Feature(202, 2);
  CircleHits(*stud, 2, 1, 0, 10, Spread(0, 300, 6));
  CVTXbest_fit_circle ring(&program, stud.get(), 3, 2, 2, 1, 0, nullptr, 360);
  ASSERT_EQ(ring.fit(nullptr, nullptr, 0.0), 1);
  ExpectPoint(ring.centre, 2, 1, 0, 1e-9);
  EXPECT_NEAR(ring.diameter, 20, 1e-9);
  // A hole with one hit 0.02 inside: the plug moves away from it and shrinks.
  auto hole = Feature(202, 2);
  hole->sbit(INOUT, 1);
  CircleHits(*hole, 0, 0, 0, 10, Spread(0, 300, 6), true);
  hole->centres[0] = hole->surface[0] = CPoint3(9.98, 0, 0);
  CVTXbest_fit_circle ls(&program, hole.get(), 3, 2, 2, 0, 0, nullptr, 360);
  CVTXbest_fit_circle plug(&program, hole.get(), 3, 2, 2, 1, 0, nullptr, 360);
  ASSERT_EQ(ls.fit(nullptr, nullptr, 0.0), 1);
  ASSERT_EQ(plug.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_LT(plug.centre.x, ls.centre.x);
  EXPECT_LT(plug.diameter, ls.diameter);
  EXPECT_NEAR((CPoint3(9.98, 0, 0) - plug.centre).Length(), plug.diameter / 2, 1e-9);
}

// ---- sphere ----
TEST_F(BestFitTest, SphereFourHitsAndTooFew) {
  auto f = Feature(203, 3);
  f->SetHits({{6, 2, 3}, {1, 7, 3}, {1, 2, 8}, {-4, 2, 3}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}}, 0);
  for (int math : {0, 3}) {
    CVTXbest_fit_sphere fit(&program, f.get(), 3, 2, 2);
    fit.math_type = math;
    ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
    ExpectPoint(fit.centre, 1, 2, 3);
    EXPECT_NEAR(fit.diameter, 10, 1e-9);
    ExpectPoint(fit.vector, 0, 0, 1);
  }
  EXPECT_EQ(f->bit(INOUT), 0);
  f->SetHits({{6, 2, 3}, {1, 7, 3}, {1, 2, 8}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 0);
  CVTXbest_fit_sphere three(&program, f.get(), 3, 2, 2);
  EXPECT_EQ(three.fit(nullptr, nullptr, 0.0), 0);
}

TEST_F(BestFitTest, SphereInnerHitsAreCompensatedInward) {
  auto f = Feature(530, 3);
  // Ball centres of radius 1 inside a sphere of radius 5: at radius 4.
  const double s = 4 / std::sqrt(3.0);
  f->SetHits({{4, 0, 0}, {0, 4, 0}, {0, 0, 4}, {-4, 0, 0}, {s, s, -s}},
             {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}, {-1, -1, 1}}, 1.0);
  CVTXbest_fit_sphere fit(&program, f.get(), 3, 2, 2);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_EQ(f->bit(INOUT), 1);
  EXPECT_NEAR(fit.diameter, 10, 1e-9);
}

// ---- plane ----
TEST_F(BestFitTest, PlaneCoincidenceAndCompensationByOwner) {
  program.InchFactor = 25.4;
  auto f = Feature(207, 1);
  f->SetHits({{0, 0, 1}, {0.01, 0, 1}, {0, 0.01, 1}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 0);
  CVTXbest_fit_plane close(&program, f.get(), 2, 2, nullptr);
  EXPECT_EQ(close.fit(nullptr, nullptr, 0.0), 0);
  f->sbit(NOCONCENTRICCHECK, 1);
  CVTXbest_fit_plane unchecked(&program, f.get(), 2, 2, nullptr);
  EXPECT_EQ(unchecked.fit(nullptr, nullptr, 0.0), 1);

  // A best-fit plane is fitted through surface points without radii.
  auto bf = Feature(571, 1);
  bf->SetHits({{0, 0, 1}, {5, 0, 1}, {0, 5, 1}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 2.0);
  bf->centres = {{0, 0, 3}, {5, 0, 3}, {0, 5, 3}};
  CVTXbest_fit_plane plane(&program, bf.get(), 2, 2, nullptr);
  EXPECT_EQ(plane.compensate, 0);
  ASSERT_EQ(plane.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_NEAR(plane.plane_point.z, 1, 1e-12);
  CPoint3 v;
  plane.get_value(18, v);
  ExpectPoint(v, plane.form, plane.max_dev, plane.min_dev, 0);
  plane.get_value(5, v);
  ExpectPoint(v, 0, 0, 0, 0);
}

TEST_F(BestFitTest, PlaneExactTilted) {
  auto f = Feature(571, 1);
  const CPoint3 n = CPoint3(0.3, -0.4, 1.0) / CPoint3(0.3, -0.4, 1.0).Length();
  const CPoint3 u = n.UnitCross(CPoint3(1, 0, 0)), w = n.UnitCross(u), o(2, -3, 7);
  std::vector<CPoint3> p;
  for (int i = 0; i < 7; ++i) p.push_back(o + u * (3.0 * std::cos(i)) + w * (2.0 * i - 5));
  f->SetHits(p, std::vector<CPoint3>(p.size(), n), 0);
  f->values[{1, 2}] = n;
  CVTXbest_fit_plane plane(&program, f.get(), 3, 2, nullptr);
  ASSERT_EQ(plane.fit(nullptr, nullptr, 0.0), 1);
  ExpectPoint(plane.plane_vector, n.x, n.y, n.z);
  EXPECT_NEAR((plane.plane_point - o) * n, 0, 1e-9);
  EXPECT_NEAR(plane.form, 0, 1e-9);
}

TEST_F(BestFitTest, PlaneContainingADirection) {
  // Hits on the wall x = 2, seen through the floor z = 0: the wall's plane.
  auto f = Feature(571, 1);
  f->SetHits({{2, 0, 1}, {2, 3, 5}, {2, 6, 2}, {2, 9, 7}}, std::vector<CPoint3>(4, CPoint3(1, 0, 0)), 0);
  CVTXbest_fit_plane plane(&program, f.get(), 3, 2, nullptr);
  const double point[3] = {0, 0, 0}, up[3] = {0, 0, 1};
  ASSERT_EQ(plane.fit(point, up, 0.0), 1);
  EXPECT_NEAR(std::fabs(plane.plane_vector.x), 1, 1e-12);
  EXPECT_NEAR(plane.plane_point.x, 2, 1e-12);
  EXPECT_NEAR(plane.plane_point.z, 0, 1e-12);
}

// Collinear or coincident hits fail the fits that cannot use them, and leave their
// results as they were (zero after construction, never NaN).
TEST_F(BestFitTest, DegenerateHitsFailCleanly) {
  const std::vector<CPoint3> collinear = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 0}, {6, 6, 0}};
  const std::vector<CPoint3> same(7, CPoint3(1, 2, 3));
  for (const auto* hits : {&collinear, &same}) {
    auto f = Feature(0, 20);
    f->SetHits(*hits, std::vector<CPoint3>(hits->size(), CPoint3(0, 0, 1)), 0);
    CVTXbest_fit_circle circle(&program, f.get(), 3, 2, 2, 0, 0, nullptr, 360);
    CVTXbest_fit_sphere sphere(&program, f.get(), 3, 2, 2);
    CVTXbest_fit_cylinder cyl(&program, f.get(), 3, 0, 0, nullptr, nullptr, 0);
    CVTXbest_fit_cone cone(&program, f.get(), 3, nullptr, nullptr, 0, 0);
    CVTXbest_fit_ell ell(&program, f.get(), 3, 2, 2, nullptr);
    CVTXbest_fit_plane plane(&program, f.get(), 3, 2, nullptr);
    EXPECT_EQ(circle.fit(nullptr, nullptr, 0.0), 0);
    EXPECT_EQ(sphere.fit(nullptr, nullptr, 0.0), 0);
    EXPECT_EQ(cyl.fit(nullptr, nullptr, 0.0), 0);
    EXPECT_EQ(cone.fit(nullptr, nullptr, 0.0), 0);
    EXPECT_EQ(ell.fit(nullptr, nullptr, 0.0), 0);
    EXPECT_EQ(plane.fit(nullptr, nullptr, 0.0), 0);
    EXPECT_EQ(circle.diameter, 0.0);
    EXPECT_EQ(sphere.diameter, 0.0);
    EXPECT_EQ(cyl.cyl_diameter, 0.0);
    ExpectPoint(plane.plane_vector, 0, 0, 0, 0);
  }
  auto f = Feature(0, 20);
  f->SetHits(same, std::vector<CPoint3>(same.size(), CPoint3(0, 0, 1)), 0);
  CVTXbest_fit_line line(&program, f.get(), 3, nullptr, -1);
  EXPECT_EQ(line.fit(nullptr, nullptr, 0.0), 0);
  EXPECT_EQ(line.line_length, 0.0);
}

TEST_F(BestFitTest, MeasuredPlaneNearlyPerpendicularToItsNominalFails) {
  struct Case { double degrees; int result; };
  for (const Case& c : {Case{89.5, 0}, Case{88.0, 1}}) {
    auto f = Feature(207, 1);
    const double a = c.degrees * kPi / 180;
    // Nominal (0, 0, 1); the measured normal (sin a, 0, -cos a) points away from it.
    const CPoint3 n(std::sin(a), 0, -std::cos(a)), u(std::cos(a), 0, std::sin(a)), w(0, 1, 0);
    f->SetHits({u * 0.0, u * 10, w * 10, u * 10 + w * 10}, {n, n, n, n}, 0);
    f->values[{1, 2}] = CPoint3(0, 0, 1);
    CVTXbest_fit_plane plane(&program, f.get(), 3, 0, nullptr);
    EXPECT_EQ(plane.fit(nullptr, nullptr, 0.0), c.result) << c.degrees;
    EXPECT_GT(plane.plane_vector.z, 0.0);  // turned to the nominal side
  }
}

TEST_F(BestFitTest, PlaneFilterRejectsTheOutlier) {
  auto f = Feature(207, 1);
  std::vector<CPoint3> p, v;
  for (int i = 0; i < 25; ++i) {
    p.emplace_back(i % 5, i / 5, 2.0);
    v.emplace_back(0, 0, 1);
  }
  p[12].z = 2.5;
  f->SetHits(p, v, 0);
  f->values[{1, 2}] = CPoint3(0, 0, 1);
  CVTXbest_fit_plane plane(&program, f.get(), 3, 0, nullptr);
  plane.set_filter(1, 3.0);
  ASSERT_EQ(plane.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_EQ(plane.excluded_count, 1);
  EXPECT_NEAR(plane.plane_point.z, 2.0, 1e-9);
  unsigned char* flags = nullptr;
  ASSERT_EQ(plane.get_excluded_flags(&flags), 25);
  EXPECT_EQ(flags[12], 1);
  EXPECT_EQ(flags[11], 0);
  delete[] flags;
}

TEST_F(BestFitTest, RecompensatedPlaneAndLineMoveOntoTheSurface) {
  // Ball centres one probe radius above the surface z = 2 and beside the edge y = 0.
  auto plane = Feature(570, 1);
  plane->SetHits({{0, 0, 3}, {5, 0, 3}, {0, 5, 3}, {5, 5, 3}}, std::vector<CPoint3>(4, CPoint3(0, 0, 1)), 1.0);
  plane->values[{65, 3}] = CPoint3(1, 1, 1);
  CVTXbest_fit_plane p(&program, plane.get(), 3, 2, nullptr);
  ASSERT_EQ(p.compensate, 1);
  ASSERT_EQ(p.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_NEAR(p.plane_point.z, 2, 1e-12);
  ExpectPoint(p.plane_vector, 0, 0, 1, 1e-12);

  auto line = Feature(540, 4);
  line->SetHits({{0, 1, 0}, {3, 1, 0}, {6, 1, 0}}, std::vector<CPoint3>(3, CPoint3(0, 1, 0)), 1.0);
  CVTXbest_fit_line l(&program, line.get(), 3, nullptr, -1);
  ASSERT_EQ(l.fit(nullptr, nullptr, 0.0), 1);
  ExpectPoint(l.line_start, 0, 0, 0, 1e-12);
  ExpectPoint(l.line_vector, 1, 0, 0, 1e-12);
  EXPECT_NEAR(l.line_length, 6, 1e-12);
}

// transform maps each fit's point as a point and its direction as a vector.
TEST_F(BestFitTest, TransformMapsPointsAndVectors) {
  double twelve[12] = {-1, -2, -3, 0, 1, 0, -1, 0, 0, 0, 0, 1};  // shift, then a quarter turn about z
  const CTransform t(twelve);
  const CPoint3 p0(4, 5, 6), v0(1, 0, 0);
  const CPoint3 p1 = t.go_trans(p0);
  CPoint3 v1;
  t.go_trans(1, v0.GetXYZ(), v1.GetXYZ(), 0);
  CVTXbest_fit_circle circle(&program, nullptr, 3, 2, 2, 0, 0, nullptr, 360);
  circle.centre = p0;
  circle.vector = v0;
  circle.transform(t, 0);
  EXPECT_EQ(circle.centre, p1);
  EXPECT_EQ(circle.vector, v1);
  CVTXbest_fit_cylinder cyl(&program, nullptr, 3, 0, 0, nullptr, nullptr, 0);
  cyl.axis_point = p0;
  cyl.axis_vector = v0;
  cyl.transform(t, 0);
  EXPECT_EQ(cyl.axis_point, p1);
  EXPECT_EQ(cyl.axis_vector, v1);
  CVTXbest_fit_slot slot(&program, nullptr, 3, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  slot.slot_center = p0;
  slot.slot_vector = v0;
  slot.slot_normal = v0;
  slot.transform(t, 0);
  EXPECT_EQ(slot.slot_center, p1);
  EXPECT_EQ(slot.slot_vector, v1);
  EXPECT_EQ(slot.slot_normal, v1);
}

// ---- line ----
TEST_F(BestFitTest, LineTwoHitsAndTheMeanHeight) {
  auto f = Feature(204, 4);
  f->SetHits({{1, 1, 2}, {4, 5, 4}}, {{0, 1, 0}, {0, 1, 0}}, 0);
  CVTXbest_fit_line line(&program, f.get(), 3, nullptr, -1);
  ASSERT_EQ(line.fit(nullptr, nullptr, 0.0), 1);
  ExpectPoint(line.line_start, 1, 1, 3);  // fitted in x and y, at the mean height
  ExpectPoint(line.line_vector, 0.6, 0.8, 0);
  EXPECT_NEAR(line.line_length, 5, 1e-12);
  CPoint3 len(-1, -2, -3);
  line.get_value(14, len);
  ExpectPoint(len, 5, -2, -3);
  f->sbit(LINE_3D, 1);
  CVTXbest_fit_line line3(&program, f.get(), 3, nullptr, -1);
  ASSERT_EQ(line3.fit(nullptr, nullptr, 0.0), 1);
  ExpectPoint(line3.line_start, 1, 1, 2);
  EXPECT_NEAR(line3.line_length, std::sqrt(29.0), 1e-12);
}

TEST_F(BestFitTest, LineFilterBoundExcludesFarHits) {
  auto f = Feature(204, 4);
  std::vector<CPoint3> p, v;
  for (int i = 0; i < 8; ++i) {
    p.emplace_back(i, i == 3 ? 0.6 : 0.0, 0);
    v.emplace_back(0, 1, 0);
  }
  f->SetHits(p, v, 0);
  f->values[{8, 2}] = CPoint3(3.5, 0, 0);
  f->values[{1, 2}] = CPoint3(1, 0, 0);
  f->values[{14, 2}] = CPoint3(7, 0, 0);
  CVTXbest_fit_line line(&program, f.get(), 3, nullptr, -1);
  line.set_filter(1, 3.0);
  ASSERT_EQ(line.fit(nullptr, nullptr, 0.5), 1);
  EXPECT_EQ(line.excluded_count, 1);
  ExpectPoint(line.line_vector, 1, 0, 0);
  EXPECT_NEAR(line.line_start.y, 0, 1e-12);
}

// ---- cylinder ----
std::vector<CPoint3> CylinderHits(const CPoint3& base, const CPoint3& axis, double r, int rings, int per,
                                  std::vector<CPoint3>* vectors) {
  CPoint3 u = axis.UnitCross(CPoint3(1, 0, 0));
  if (u.Length() < 0.5) u = axis.UnitCross(CPoint3(0, 1, 0));
  const CPoint3 w = axis.UnitCross(u);
  std::vector<CPoint3> p;
  for (int k = 0; k < rings; ++k)
    for (int i = 0; i < per; ++i) {
      const double t = 2 * kPi * i / per + 0.3 * k;
      const CPoint3 radial = u * std::cos(t) + w * std::sin(t);
      p.push_back(base + axis * (3.0 * k) + radial * r);
      if (vectors) vectors->push_back(radial);
    }
  return p;
}

TEST_F(BestFitTest, CylinderExactAndTooFew) {
  const CPoint3 axis = CPoint3(0.1, 0.2, 1.0) / CPoint3(0.1, 0.2, 1.0).Length();
  std::vector<CPoint3> v;
  auto hits = CylinderHits(CPoint3(1, 2, 3), axis, 5, 3, 4, &v);
  auto f = Feature(206, 6);
  f->SetHits(hits, v, 0);
  for (int math : {0, 1, 2, 3}) {
    CVTXbest_fit_cylinder fit(&program, f.get(), 3, 0, math, nullptr, nullptr, 0);
    ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1) << math;
    EXPECT_NEAR(fit.cyl_diameter, 10, 1e-9) << math;
    ExpectPoint(fit.axis_vector, axis.x, axis.y, axis.z);
    ExpectPoint(fit.axis_point, 1, 2, 3);
    EXPECT_NEAR(fit.cyl_length, 6, 1e-9);
  }
  // Reversed hit order: the axis follows the hits and starts at the other end.
  std::reverse(f->centres.begin(), f->centres.end());
  f->surface = f->centres;
  CVTXbest_fit_cylinder reversed(&program, f.get(), 3, 0, 0, nullptr, nullptr, 0);
  ASSERT_EQ(reversed.fit(nullptr, nullptr, 0.0), 1);
  ExpectPoint(reversed.axis_vector, -axis.x, -axis.y, -axis.z);
  const CPoint3 top = CPoint3(1, 2, 3) + axis * 6.0;
  ExpectPoint(reversed.axis_point, top.x, top.y, top.z);
  f->centres.resize(5);
  f->surface.resize(5);
  f->vectors.resize(5);
  f->radii.resize(5);
  CVTXbest_fit_cylinder five(&program, f.get(), 3, 0, 0, nullptr, nullptr, 0);
  EXPECT_EQ(five.fit(nullptr, nullptr, 0.0), 0);
}

TEST_F(BestFitTest, CylinderFixedRadiusAndSizes) {
  std::vector<CPoint3> v;
  auto f = Feature(206, 6);
  f->SetHits(CylinderHits(CPoint3(), CPoint3(0, 0, 1), 9.5, 2, 4, &v), v, 0);
  f->values[{6, 2}] = CPoint3(20, 0, 0);
  CVTXbest_fit_cylinder fit(&program, f.get(), 3, 0, BF_MATH_FIXED_RADIUS, nullptr, nullptr, 0);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_NEAR(fit.cyl_diameter, 20, 1e-9);
  fit.cyl_diameter = 10;
  fit.max_dev = 0.01;
  fit.min_dev = -0.02;
  CPoint3 sizes;
  fit.get_value(6, sizes);
  ExpectPoint(sizes, 10, 10.02, 9.96, 1e-12);
}

TEST_F(BestFitTest, CylinderLimitRefinement) {
  // A shaft whose hits lie on the surface keeps its size.
  std::vector<CPoint3> v;
  auto shaft = Feature(206, 6);
  shaft->SetHits(CylinderHits(CPoint3(), CPoint3(0, 0, 1), 6, 2, 6, &v), v, 0);
  CVTXbest_fit_cylinder ring(&program, shaft.get(), 3, 1, 0, nullptr, nullptr, 0);
  ASSERT_EQ(ring.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_NEAR(ring.cyl_diameter, 12, 1e-9);
  EXPECT_NEAR(std::hypot(ring.axis_point.x, ring.axis_point.y), 0, 1e-9);
  // A bore with one hit standing 0.05 proud: the plug rests on it and is smaller.
  auto bore = Feature(206, 6);
  bore->sbit(INOUT, 1);
  v.clear();
  bore->SetHits(CylinderHits(CPoint3(), CPoint3(0, 0, 1), 6, 2, 6, &v), v, 0);
  bore->centres[2] = bore->surface[2] = bore->centres[2] * (5.95 / 6);
  CVTXbest_fit_cylinder ls(&program, bore.get(), 3, 0, 0, nullptr, nullptr, 0);
  CVTXbest_fit_cylinder plug(&program, bore.get(), 3, 1, 0, nullptr, nullptr, 0);
  ASSERT_EQ(ls.fit(nullptr, nullptr, 0.0), 1);
  ASSERT_EQ(plug.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_LT(plug.cyl_diameter, ls.cyl_diameter);
  EXPECT_GT(plug.cyl_diameter, 11.9);
}

TEST_F(BestFitTest, CylinderInnerCompensation) {
  std::vector<CPoint3> v;
  auto f = Feature(560, 6);
  f->SetHits(CylinderHits(CPoint3(), CPoint3(0, 0, 1), 9, 2, 4, &v), v, 1.0);
  for (CPoint3& x : f->vectors) x = -x;
  CVTXbest_fit_cylinder fit(&program, f.get(), 3, 0, 0, nullptr, nullptr, 0);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_EQ(f->bit(INOUT), 1);
  EXPECT_NEAR(fit.cyl_diameter, 20, 1e-9);
}

// ---- cone ----
TEST_F(BestFitTest, ConeExactAndConventions) {
  auto f = Feature(205, 5);
  std::vector<CPoint3> p, v;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 4; ++i) {
      const double h = 2.0 + 2 * k, r = h * std::tan(0.5), t = kPi / 2 * i + 0.4 * k;
      p.emplace_back(1 + r * std::cos(t), 1 + r * std::sin(t), -1 + h);
      v.emplace_back(std::cos(t), std::sin(t), 0);
    }
  f->SetHits(p, v, 0);
  CVTXbest_fit_cone fit(&program, f.get(), 3, nullptr, nullptr, 0.0, 0.0);
  EXPECT_EQ(fit.given_half_angle, -1.0);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_NEAR(fit.cone_angle, 57.29577951308232, 1e-7);
  ExpectPoint(fit.axis_point, 1, 1, -1);
  ExpectPoint(fit.axis_vector, 0, 0, 1);
  EXPECT_NEAR(fit.axial_start, 2, 1e-9);
  EXPECT_NEAR(fit.axial_length, 4, 1e-9);
  CPoint3 out(7, 7, 7);
  fit.get_value(16, out);
  ExpectPoint(out, fit.cone_angle, 7, 7, 0);
  fit.get_value(14, out);
  EXPECT_EQ(out.z, 0.0);
  f->centres.resize(5);
  f->surface.resize(5);
  f->vectors.resize(5);
  f->radii.resize(5);
  CVTXbest_fit_cone five(&program, f.get(), 3, nullptr, nullptr, 0.0, 0.0);
  EXPECT_EQ(five.fit(nullptr, nullptr, 0.0), 0);
}

TEST_F(BestFitTest, ConeInnerCompensation) {
  // Ball centres of radius 0.5 inside a cone of half angle 0.4 about z from the apex (0, 0, 0).
  auto f = Feature(551, 5);
  std::vector<CPoint3> p, v;
  const double half = 0.4;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 4; ++i) {
      const double h = 3.0 + 2 * k, t = kPi / 2 * i + 0.5 * k;
      const CPoint3 radial(std::cos(t), std::sin(t), 0);
      const CPoint3 inward = radial * -std::cos(half) + CPoint3(0, 0, std::sin(half));
      const CPoint3 surface = radial * (h * std::tan(half)) + CPoint3(0, 0, h);
      p.push_back(surface + inward * 0.5);
      v.push_back(inward);
    }
  f->SetHits(p, v, 0.5);
  CVTXbest_fit_cone fit(&program, f.get(), 3, nullptr, nullptr, 0.0, 0.0);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_EQ(f->bit(INOUT), 1);
  EXPECT_NEAR(fit.cone_angle, 2 * half * 57.29577951308232, 1e-7);
  ExpectPoint(fit.axis_point, 0, 0, 0);
}

// ---- slot, ellipse, polygon ----
TEST_F(BestFitTest, SlotsAndNotch) {
  auto round = Feature(0, 9);
  std::vector<CPoint3> p;
  for (int end = -1; end <= 1; end += 2)
    for (double t : {-60.0, 0.0, 60.0}) {
      const double a = (end > 0 ? 0.0 : 180.0) + t;
      p.emplace_back(end * 5 + 3 * std::cos(a * kPi / 180), 3 * std::sin(a * kPi / 180), 1);
    }
  round->SetHits(p, std::vector<CPoint3>(p.size(), CPoint3(0, 0, 1)), 0);
  const double dir[3] = {-1, 0, 0};
  CVTXbest_fit_slot slot(&program, round.get(), 3, 0, 0, nullptr, dir, nullptr, 0, 0);
  ASSERT_EQ(slot.fit_slot(nullptr, nullptr), 1);
  EXPECT_NEAR(slot.slot_length, 16, 1e-9);
  EXPECT_NEAR(slot.slot_width, 6, 1e-9);
  ExpectPoint(slot.slot_center, 0, 0, 1);
  ExpectPoint(slot.slot_vector, -1, 0, 0);  // turned towards the given direction

  auto square = Feature(0, 9);
  square->SetHits({{-6, 3, 0}, {6, 3, 0}, {-6, -3, 0}, {6, -3, 0}, {8, 1, 0}, {8, -1, 0}, {-8, 1, 0}, {-8, -1, 0}},
                  std::vector<CPoint3>(8, CPoint3(0, 0, 1)), 0);
  CVTXbest_fit_slot sq(&program, square.get(), 3, 0, 1, nullptr, nullptr, nullptr, 0, 0);
  ASSERT_EQ(sq.fit_slot(nullptr, nullptr), 1);
  EXPECT_NEAR(sq.slot_length, 16, 1e-9);
  EXPECT_NEAR(sq.slot_width, 6, 1e-9);
  EXPECT_NEAR(std::fabs(sq.slot_vector.x), 1, 1e-9);

  auto notch = Feature(0, 9);
  notch->SetHits({{-4, 1, 0}, {-4, 3, 0}, {4, 1, 0}, {4, 3, 0}, {-2, 5, 0}, {2, 5, 0}},
                 std::vector<CPoint3>(6, CPoint3(0, 0, 1)), 0);
  CVTXbest_fit_slot n(&program, notch.get(), 3, 0, 2, nullptr, nullptr, nullptr, 4.5, 0);
  ASSERT_EQ(n.fit_slot(nullptr, nullptr), 1);
  EXPECT_EQ(n.slot_width, 4.5);
  auto three = Feature(0, 9);
  three->SetHits({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, std::vector<CPoint3>(3, CPoint3(0, 0, 1)), 0);
  CVTXbest_fit_slot few(&program, three.get(), 3, 0, 0, nullptr, nullptr, nullptr, 0, 0);
  EXPECT_EQ(few.fit_slot(nullptr, nullptr), 0);
}

struct EllipseArcCase { double from, to; double start, end; };
TEST_F(BestFitTest, EllipseExactAndArcAngles) {
  const EllipseArcCase cases[] = {{10, 80, 10, 80}, {-30, 40, 330, 40}};
  for (const auto& c : cases) {
    auto f = Feature(581, 11);
    std::vector<CPoint3> p;
    for (double d : Spread(c.from, c.to, 6)) {
      // On the ellipse with half axes 8 and 5 about (1, 2) at the polar angle d.
      const double a = d * kPi / 180, ca = std::cos(a), sa = std::sin(a);
      const double r = 1 / std::sqrt(ca * ca / 64 + sa * sa / 25);
      p.emplace_back(1 + r * ca, 2 + r * sa, 0.5);
    }
    f->SetHits(p, std::vector<CPoint3>(p.size(), CPoint3(0, 0, 1)), 0);
    CVTXbest_fit_ell fit(&program, f.get(), 3, 2, 2, nullptr);
    ASSERT_EQ(fit.fit(nullptr, nullptr, 0), 1);
    ExpectPoint(fit.ell_center, 1, 2, 0.5);
    EXPECT_NEAR(fit.half_axis1, 8, 1e-9);
    EXPECT_NEAR(fit.half_axis2, 5, 1e-9);
    CPoint3 arc;
    fit.get_value(16, arc);
    EXPECT_NEAR(arc.x, c.start, 1e-6);
    EXPECT_NEAR(arc.y, c.end, 1e-6);
  }
  // Hits in the first and third quadrants leave the arc undetermined.
  auto f = Feature(581, 11);
  std::vector<CPoint3> p;
  for (double d : {20.0, 50.0, 70.0, 200.0, 230.0, 250.0}) {
    const double a = d * kPi / 180;
    p.emplace_back(8 * std::cos(a), 5 * std::sin(a), 0);
  }
  f->SetHits(p, std::vector<CPoint3>(p.size(), CPoint3(0, 0, 1)), 0);
  CVTXbest_fit_ell fit(&program, f.get(), 3, 2, 2, nullptr);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0), 1);
  EXPECT_NEAR(fit.half_axis1, 8, 1e-9);
  EXPECT_EQ(fit.arc_start, -99.9);
  CPoint3 arc(1, 1, 1);
  fit.get_value(16, arc);
  ExpectPoint(arc, 0, 0, 1, 0);
  f->centres.resize(3);
  f->surface.resize(3);
  f->vectors.resize(3);
  f->radii.resize(3);
  CVTXbest_fit_ell few(&program, f.get(), 3, 2, 2, nullptr);
  EXPECT_EQ(few.fit(nullptr, nullptr, 0), 0);
}

TEST_F(BestFitTest, PolygonExactAndGivenDirection) {
  auto f = Feature(0, 20);
  std::vector<CPoint3> p;
  const double a0 = 10 * kPi / 180;
  for (int k = 0; k < 6; ++k)
    for (double t : {-0.4, 0.3}) {
      const double b = a0 + k * kPi / 3, along = t * 6 * std::tan(kPi / 6);
      p.emplace_back(2 + 6 * std::cos(b) - along * std::sin(b), -1 + 6 * std::sin(b) + along * std::cos(b), 4);
    }
  f->SetHits(p, std::vector<CPoint3>(p.size(), CPoint3(0, 0, 1)), 0);
  const double dir[3] = {-1, 0, 0};
  CVTXbest_fit_polygon fit(&program, f.get(), 3, 0, nullptr, dir, nullptr);
  fit.set_side_count(6);
  ASSERT_EQ(fit.fit_polygon(nullptr, nullptr), 1);
  ExpectPoint(fit.poly_center, 2, -1, 4);
  EXPECT_NEAR(fit.poly_size, 12, 1e-9);
  EXPECT_LT(fit.poly_vector.x, 0.0);  // reversed towards the given direction
  EXPECT_NEAR(std::fabs(fit.poly_vector.y / fit.poly_vector.x), std::tan(a0), 1e-9);
  CPoint3 sizes, v;
  fit.get_value(6, sizes);
  ExpectPoint(sizes, 12, 12, 12);
  fit.get_value(29, v);
  EXPECT_EQ(v, fit.poly_vector);
  f->centres.resize(3);
  f->surface.resize(3);
  CVTXbest_fit_polygon few(&program, f.get(), 3, 0, nullptr, nullptr, nullptr);
  few.set_side_count(6);
  EXPECT_EQ(few.fit_polygon(nullptr, nullptr), 0);
}

}  // namespace
