#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "cad/CPolyLine.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/SimpleExceptions.h"

namespace {

constexpr double kPi = std::numbers::pi;
const CPoint3 kZ(0, 0, 1);

void ExpectNear(const CPoint3& a, const CPoint3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << what;
  EXPECT_NEAR(a.y, b.y, 1e-9) << what;
  EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

// Whether the call raised the framework's invalid-argument exception (deleted here).
template <class F>
bool RaisesInvalidArg(F call) {
  try {
    call();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  }
  return false;
}

// A square 2 x 2 in the XY plane, its first side a half circle bulging outwards (below).
void MakeSquare(CPolyLine& p, bool arcFirst) {
  p.m_normal = kZ;
  p.AddPoint(CPoint3(0, 0, 0), arcFirst ? 1.0 : 0.0, 0);
  p.AddPoint(CPoint3(2, 0, 0), 0.0, 1);
  p.AddPoint(CPoint3(2, 2, 0), 0.0, 0);
  p.AddPoint(CPoint3(0, 2, 0), 0.0, 1);
}

TEST(PolyLine, NewPolylineIsClosedEmptyAndWithoutNormal) {
  CPolyLine p;
  EXPECT_TRUE(p.m_closed);
  EXPECT_EQ(p.GetPointCount(), 0);
  EXPECT_EQ(p.GetNormal().x, 1.7976931348623157e308);
  EXPECT_EQ(p.GetLength(), 0.0);
  CPoint3 point;
  EXPECT_FALSE(p.Interpolate(0.5, &point, nullptr));
}

TEST(PolyLine, BulgesGiveArcsAboutTheNormal) {
  struct Case {
    double bulge;
    bool arc;
  };
  for (const Case& c : {Case{0.001, false}, Case{-0.001, false}, Case{0.0011, true}, Case{-0.5, true}})
    EXPECT_EQ(IsBulgeArc(c.bulge), c.arc) << c.bulge;

  // Bulge 1: a half circle on the chord's midpoint, swept counter-clockwise from P0.
  CPoint3 centre, r0, r1;
  double radius = 0;
  EXPECT_EQ(ArcFromBulge(CPoint3(0, 0, 0), CPoint3(2, 0, 0), kZ, 1.0, &centre, &radius, &r0, &r1), 1);
  ExpectNear(centre, CPoint3(1, 0, 0), "centre");
  EXPECT_NEAR(radius, 1.0, 1e-12);
  ExpectNear(r0, CPoint3(-1, 0, 0), "start radial");
  ExpectNear(r1, CPoint3(1, 0, 0), "end radial");
  // The negative bulge gives the reflected arc with the radials exchanged.
  EXPECT_EQ(ArcFromBulge(CPoint3(0, 0, 0), CPoint3(2, 0, 0), kZ, -1.0, &centre, &radius, &r0, &r1), -1);
  ExpectNear(centre, CPoint3(1, 0, 0), "centre");
  ExpectNear(r0, CPoint3(1, 0, 0), "start radial");
  // A quarter-circle bulge (tan 22.5 degrees) has its centre off the chord.
  ArcFromBulge(CPoint3(1, 0, 0), CPoint3(0, 1, 0), kZ, std::tan(kPi / 8), &centre, &radius, nullptr, nullptr);
  ExpectNear(centre, CPoint3(0, 0, 0), "quarter centre");
  EXPECT_NEAR(radius, 1.0, 1e-12);
  EXPECT_NEAR(CounterClockwiseAngle(CPoint3(1, 0, 0), CPoint3(0, -1, 0), kZ), 1.5 * kPi, 1e-12);
}

TEST(PolyLine, SegmentsLengthsAndIndexErrors) {
  CPolyLine p;
  MakeSquare(p, true);
  EXPECT_EQ(p.GetSegmentCount(), 4);
  CPoint3 s, e;
  ASSERT_TRUE(p.GetSegment(3, &s, &e));
  ExpectNear(e, CPoint3(0, 0, 0), "closing segment ends at vertex 0");
  EXPECT_FALSE(p.GetSegment(4, &s, &e));
  EXPECT_FALSE(p.GetSegment(-1, &s, &e));
  EXPECT_NEAR(p.GetSegmentLength(0), kPi, 1e-12);
  EXPECT_NEAR(p.GetLength(), kPi + 6.0, 1e-12);
  p.m_closed = false;
  EXPECT_EQ(p.GetSegmentCount(), 3);
  EXPECT_NEAR(p.GetLength(), kPi + 4.0, 1e-12);

  EXPECT_TRUE(RaisesInvalidArg([&] { p.GetPoint(4); }));
  EXPECT_TRUE(RaisesInvalidArg([&] { p.SetBulge(-1, 0.5); }));
  EXPECT_TRUE(RaisesInvalidArg([&] { p.GetSegmentArc(1, nullptr, nullptr, nullptr, nullptr); }));  // straight
  EXPECT_FALSE(RaisesInvalidArg([&] { p.GetSegmentArc(0, nullptr, nullptr, nullptr, nullptr); }));
  EXPECT_EQ(p.GetPointCount(), 4);

  p.SetFlags(2, 0x6, 0x2);
  EXPECT_EQ(p.GetFlags(2, 0xFF), 0x2u);
  EXPECT_EQ(p.GetFlags(1, 1), 1u);
  p.InsertPoint(4, CPoint3(5, 5, 0), 0.0);
  p.InsertPoint(0, CPoint3(-1, 0, 0), 0.3);
  EXPECT_EQ(p.GetPointCount(), 6);
  EXPECT_EQ(p.GetFlags(0, 0xFF), 0u);
  EXPECT_EQ(p.GetFlags(3, 0xFF), 0x2u);
  p.RemovePoint(0);
  EXPECT_EQ(p.GetBulge(0), 1.0);
}

TEST(PolyLine, FullCircleArcMeasuresTwoPiRadius) {
  CPolyLine p;
  p.m_normal = kZ;
  p.AddPoint(CPoint3(0, 0, 0), 1.0, 0);
  EXPECT_EQ(p.GetSegmentCount(), 1);
  // The segment runs from vertex 0 to itself: a chord of 0 and equal radials.
  CPoint3 r0, r1;
  p.GetSegmentArc(0, nullptr, nullptr, &r0, &r1);
  ExpectNear(r0, r1, "radials");
  EXPECT_EQ(p.GetSegmentLength(0), 0.0);  // the radius of a zero chord is 0
}

TEST(PolyLine, ClosestPointsOnLinesAndArcs) {
  CPolyLine p;
  MakeSquare(p, true);
  struct Case {
    int segment;
    CPoint3 point;
    double a, b;
    double t, distance;
  };
  const Case cases[] = {
      {1, CPoint3(3, 1, 0), 0, 1, 0.5, 1.0},                  // straight side, middle
      {1, CPoint3(2, 5, 0), 0, 1, 1.0, 3.0},                  // beyond its end
      {0, CPoint3(1, -2, 0), 0, 1, 0.5, 1.0},                 // under the half circle's middle
      {0, CPoint3(2.5, 0.5, 0), 0, 1, 1.0, std::sqrt(0.5)},   // on the arc's extension: its end vertex
      {0, CPoint3(0.1, -0.2, 0), 0.2, 0.8, 0.2, std::sqrt(0.05)},  // near the start, bounded: the start vertex
      {0, CPoint3(1, 0, 0), 0.3, 1, 0.3, 1.0},                // the centre itself: bound a and the radius
  };
  for (const auto& c : cases) {
    double d = -1;
    EXPECT_NEAR(p.ClosestPointOnSegment(c.segment, c.point, &d, c.a, c.b), c.t, 1e-9) << c.point.x << c.point.y;
    EXPECT_NEAR(d, c.distance, 1e-9) << c.point.x << c.point.y;
  }
}

TEST(PolyLine, InterpolatesPointsAndRightHandDirections) {
  CPolyLine p;
  MakeSquare(p, true);
  CPoint3 point, direction;
  ASSERT_TRUE(p.InterpolateSegment(0, 0.5, &point, &direction));
  ExpectNear(point, CPoint3(1, -1, 0), "arc middle");
  ExpectNear(direction, CPoint3(0, -1, 0), "arc outward");
  ASSERT_TRUE(p.InterpolateSegment(1, 0.25, &point, &direction));
  ExpectNear(point, CPoint3(2, 0.5, 0), "side");
  ExpectNear(direction, CPoint3(1, 0, 0), "side right");
  EXPECT_FALSE(p.InterpolateSegment(0, 0.5, nullptr, nullptr));
  EXPECT_FALSE(p.InterpolateSegment(4, 0.5, &point, nullptr));

  // Half of pi + 6 lies on the second side, (pi + 6) / 2 - pi from its start.
  int index = -1;
  double t = -1;
  ASSERT_TRUE(p.FindSegmentAt(0.5, &index, &t));
  EXPECT_EQ(index, 1);
  EXPECT_NEAR(t, ((kPi + 6) / 2 - kPi) / 2, 1e-12);
  EXPECT_FALSE(p.FindSegmentAt(1.5, &index, &t));
  ASSERT_TRUE(p.Interpolate(1.0, &point, nullptr));
  ExpectNear(point, CPoint3(0, 0, 0), "end of the closing side");
}

std::vector<BYTE> Store(CPolyLine& p) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    p.Serialize(ar);
    ar.Close();
  }
  const auto length = static_cast<size_t>(file.GetLength());
  BYTE* data = file.Detach();
  std::vector<BYTE> bytes(data, data + length);
  std::free(data);
  return bytes;
}

// 0 when read, else the archive exception's cause.
int Load(std::vector<BYTE> bytes, CPolyLine& p) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  try {
    p.Serialize(ar);
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return 0;
}

TEST(PolyLine, FilesHoldTheNormalOnlyForItsSchemasAndDropFlags) {
  CVTXpart_program program;
  CVTXpart_program* const before = global_part_program_active;
  global_part_program_active = &program;
  struct Case {
    int schema;
    bool normal;
  };
  const Case cases[] = {{1003, false}, {1004, true}, {1999, true}, {2000, false}, {2002, false}, {2003, true}, {3091, true}};
  for (const auto& c : cases) {
    program.SchemaNumber = c.schema;
    CPolyLine written;
    MakeSquare(written, true);
    written.m_closed = false;
    std::vector<BYTE> bytes = Store(written);
    EXPECT_EQ(bytes.size(), 4 + 4 * 32 + 4 + (c.normal ? 24u : 0u)) << c.schema;
    CPolyLine read;
    ASSERT_EQ(Load(bytes, read), 0) << c.schema;
    EXPECT_EQ(read.GetPointCount(), 4);
    EXPECT_FALSE(read.m_closed);
    EXPECT_EQ(read.GetBulge(0), 1.0);
    EXPECT_EQ(read.GetFlags(1, 0xFFFFFFFF), 0u);  // flags are not kept in files
    EXPECT_EQ(read.GetNormal() == kZ, c.normal) << c.schema;
  }

  // A count larger than the data raises the archive's error and keeps the polyline.
  program.SchemaNumber = 3091;
  CPolyLine written;
  MakeSquare(written, false);
  std::vector<BYTE> bytes = Store(written);
  bytes[0] = 9;
  CPolyLine kept, original;
  MakeSquare(kept, true);
  MakeSquare(original, true);
  EXPECT_EQ(Load(bytes, kept), CArchiveException::endOfFile);
  EXPECT_TRUE(kept.IsEqual(original));
  global_part_program_active = before;
}

TEST(PolyLine, CopiesCompareEqualExactly) {
  CPolyLine a;
  MakeSquare(a, true);
  CPolyLine b;
  b.Copy(a);
  EXPECT_TRUE(b.IsEqual(a));
  b.SetFlags(0, 1, 1);
  EXPECT_FALSE(b.IsEqual(a));
  b.Copy(a);
  b.SetPoint(2, CPoint3(2, 2, 1e-12));
  EXPECT_FALSE(b.IsEqual(a));
  b.Copy(a);
  b.RemovePoint(3);
  EXPECT_FALSE(b.IsEqual(a));
  EXPECT_FALSE(a.IsEqual(b));
}

}  // namespace
