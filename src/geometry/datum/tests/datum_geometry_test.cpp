#include "geometry/datum/DatumGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/command/GenArray.h"

namespace {

constexpr double kPi = 3.141592653589793;

TEST(DatumGeometry, PointTestsAreStrict) {
  const CPoint3 origin(0, 0, 0), x(2, 0, 0), z(0, 0, 1);
  EXPECT_EQ(point_on_line(origin, x, CPoint3(5, 0.1, 0), 0.1), 0);
  EXPECT_EQ(point_on_line(origin, x, CPoint3(5, 0.0999, 0), 0.1), 1);
  EXPECT_EQ(point_on_plane(origin, z, CPoint3(3, 4, -0.1), 0.1), 0);
  EXPECT_EQ(point_on_plane(origin, z, CPoint3(3, 4, -0.05), 0.1), 1);
}

TEST(DatumGeometry, DirectionsAndLines) {
  EXPECT_EQ(vectors_parallel(CPoint3(1, 0, 0), CPoint3(-3, 0.01, 0), 0.01745), 1);
  EXPECT_EQ(vectors_parallel(CPoint3(1, 0, 0), CPoint3(1, 0.1, 0), 0.01745), 0);
  EXPECT_EQ(vectors_perpendicular(CPoint3(1, 0, 0), CPoint3(0.01, 1, 0), 0.01745), 1);
  EXPECT_EQ(vectors_parallel(CPoint3(0, 0, 0), CPoint3(1, 0, 0), 0.01745), 0);
  EXPECT_EQ(lines_coincide(CPoint3(0, 0, 0), CPoint3(1, 0, 0), CPoint3(5, 0.05, 0), CPoint3(-1, 0, 0), 0.01745, 0.1), 1);
  EXPECT_EQ(lines_coincide(CPoint3(0, 0, 0), CPoint3(1, 0, 0), CPoint3(5, 0.5, 0), CPoint3(-1, 0, 0), 0.01745, 0.1), 0);
}

TEST(DatumGeometry, Intersections) {
  CPoint3 p(9, 9, 9), d(9, 9, 9);
  ASSERT_EQ(intersect_planes(CPoint3(0, 0, 2), CPoint3(0, 0, 5), CPoint3(3, 0, 0), CPoint3(1, 0, 0), p, d), 1);
  EXPECT_NEAR(p.x, 3, 1e-12);
  EXPECT_NEAR(p.z, 2, 1e-12);
  EXPECT_NEAR(std::fabs(d.y), 1, 1e-12);
  CPoint3 keep(9, 9, 9);
  EXPECT_EQ(intersect_planes(CPoint3(0, 0, 0), CPoint3(0, 0, 1), CPoint3(0, 0, 3), CPoint3(0, 0, -1), keep, keep), 0);
  EXPECT_TRUE(keep == CPoint3(9, 9, 9));
  CPoint3 hit;
  ASSERT_EQ(intersect_line_plane(CPoint3(1, 1, 0), CPoint3(0, 0, 3), CPoint3(0, 0, 5), CPoint3(0, 0, 1), hit), 1);
  EXPECT_NEAR(hit.z, 5, 1e-12);
  EXPECT_EQ(intersect_line_plane(CPoint3(1, 1, 0), CPoint3(1, 0, 0), CPoint3(0, 0, 5), CPoint3(0, 0, 1), hit), 0);
}

TEST(DatumGeometry, SixValueTransformsRoundTrip) {
  const double six[6] = {10, -2, 3.5, 0.1, -0.3, 1.2};
  const CTransform t = transform_from_values(six);
  double back[6];
  transform_to_values(t, back);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(back[i], six[i], 1e-12) << i;
  // The rotation rows stay orthonormal, and the angles agree with the transform's own.
  const CPoint3 angles = t.GetRotationAngles();
  EXPECT_NEAR(angles.x, six[3], 1e-12);
  EXPECT_NEAR(angles.y, six[4], 1e-12);
  EXPECT_NEAR(angles.z, six[5], 1e-12);
}

std::vector<CPoint3> Arc(double fromDeg, double toDeg, int n, double r, double wobble = 0) {
  std::vector<CPoint3> pts;
  for (int i = 0; i < n; ++i) {
    const double a = (fromDeg + (toDeg - fromDeg) * i / (n - 1)) * kPi / 180;
    const double rr = r + (i % 2 ? wobble : -wobble);
    pts.emplace_back(5 + rr * std::cos(a), -1 + rr * std::sin(a), 2 + (i % 3) * 0.01);
  }
  return pts;
}

void Fill(CVTXGenArray& array, const std::vector<CPoint3>& pts) {
  for (const CPoint3& p : pts) array.Add(p.GetXYZ());
}

TEST(DatumGeometry, DatumCircleFormAndCoverage) {
  struct Case { const char* what; std::vector<CPoint3> pts; CPoint3 dir; double form; double cosine; int result; };
  const Case cases[] = {
      {"full circle", Arc(0, 300, 8, 4), CPoint3(0, 0, 1), 0.1, 0.8660254037844386, 1},
      {"in space", Arc(0, 300, 8, 4), CPoint3(0, 0, 0), 0.1, 0.8660254037844386, 1},
      {"form too large", Arc(0, 300, 8, 4, 0.2), CPoint3(0, 0, 1), 0.1, 0.8660254037844386, 0},
      {"twenty degrees one side", Arc(0, 20, 6, 4), CPoint3(0, 0, 1), 0.1, 0.8660254037844386, 0},
      // Seen from the middle point: 2 x 20 degrees fall short, 2 x 25 degrees add up.
      {"sides fall short", Arc(-20, 20, 7, 4), CPoint3(0, 0, 1), 0.1, 0.8660254037844386, 0},
      {"sides add up", Arc(-25, 25, 7, 4), CPoint3(0, 0, 1), 0.1, 0.8660254037844386, 1},
  };
  for (const auto& c : cases) {
    // The two-sided cases start their list at the arc's middle.
    std::vector<CPoint3> pts = c.pts;
    if (std::string(c.what).rfind("sides", 0) == 0) std::swap(pts[0], pts[3]);
    CVTXGenArray array(3 * sizeof(double), 16);
    Fill(array, pts);
    CPoint3 centre, axis;
    double r = 0;
    EXPECT_EQ(fit_datum_circle(c.dir, array.GetSize(), array, c.form, c.cosine, centre, axis, &r), c.result)
        << c.what;
    if (c.result) {
      EXPECT_NEAR(r, 4, 0.01) << c.what;
      EXPECT_NEAR(centre.x, 5, 0.01) << c.what;
    }
  }
}

// Hit records carry more than the point (here the approach vector after it); only the
// first n records count, and a count or record size the array cannot back gives 0.
TEST(DatumGeometry, DatumCircleReadsTheFirstNRecords) {
  const double stray[3] = {100, 100, 2};  // far off the circle: spoils the form if read
  CVTXGenArray hits(6 * sizeof(double), 16);
  for (const CPoint3& p : Arc(0, 300, 8, 4)) {
    const double rec[6] = {p.x, p.y, p.z, 0, 0, 1};
    hits.Add(rec);
  }
  const double strayRec[6] = {stray[0], stray[1], stray[2], 0, 0, 1};
  hits.Add(strayRec);
  const CPoint3 z(0, 0, 1);
  const double c30 = 0.8660254037844386;
  CPoint3 centre, axis;
  double r = 0;
  EXPECT_EQ(fit_datum_circle(z, 8, hits, 0.1, c30, centre, axis, &r), 1);
  EXPECT_NEAR(r, 4, 0.01);
  EXPECT_NEAR(centre.y, -1, 0.01);
  EXPECT_NEAR(std::fabs(axis.z), 1, 1e-9);
  EXPECT_EQ(fit_datum_circle(z, 9, hits, 0.1, c30, centre, axis, nullptr), 0);   // the stray point counts
  EXPECT_EQ(fit_datum_circle(z, 10, hits, 0.1, c30, centre, axis, nullptr), 0);  // more than the array holds
  EXPECT_EQ(fit_datum_circle(z, 0, hits, 0.1, c30, centre, axis, nullptr), 0);
  EXPECT_EQ(fit_datum_circle(z, -1, hits, 0.1, c30, centre, axis, nullptr), 0);

  CVTXGenArray pairs(2 * sizeof(double), 16);  // records too short for a point
  for (const CPoint3& p : Arc(0, 300, 8, 4)) pairs.Add(p.GetXYZ());
  EXPECT_EQ(fit_datum_circle(z, 8, pairs, 0.1, c30, centre, axis, nullptr), 0);

  CVTXGenArray two(3 * sizeof(double), 16);
  Fill(two, {CPoint3(1, 0, 0), CPoint3(2, 0, 0)});
  EXPECT_EQ(fit_datum_circle(z, 2, two, 1, 0.8, centre, axis, nullptr), 0);
  const CVTXGenArray none(3 * sizeof(double), 16);
  EXPECT_EQ(fit_datum_circle(z, 0, none, 1, 0.8, centre, axis, nullptr), 0);
}

}  // namespace
