#include "core/helpers/RotaryTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/helpers/HelperServices.h"
#include "core/helpers/MachineMappingState.h"
#include "geometry/core/Point3.h"

namespace {

constexpr double kPi = 3.141592653589793;

CTransform Rotated(double degrees, const CPoint3& origin) {
  CTransform t;
  t.RotateAboutAxis(degrees * kPi / 180, 0);
  t.SetOrigin(origin);
  return t;
}

// A machine of a program in millimetres or inches, with a rotary table.
class RotaryTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = HelperServices();
    self_ = this;
    auto& s = HelperServices();
    s.UnitFactor = [](CVTXpart_program*) { return self_->unit_; };
    s.Arm1Machine = [](CVTXpart_program*) { return static_cast<CMachineMappingState*>(&self_->machine_); };
    s.StationTransform = [](CVTXpart_program*) -> const CTransform* {
      return self_->station_ ? &self_->stationTransform_ : nullptr;
    };
    s.CanUseArm1Machine = [](CVTXpart_program*) { return self_->mirrored_; };
    s.CncLink = [](CVTXpart_program*, CPoint3* u, CVTXcommand**) {
      if (!self_->cnc_) return 0;
      *u = CPoint3(5, 6, 7);
      return 1;
    };
    s.ExecuteMode = [](CVTXpart_program*) { return self_->executing_; };
    s.PathMode = [](CVTXpart_program*) { return 0; };  // the program is a stand-in
    s.NearestLoadedTip = [](CVTXpart_program*) -> CVTXtip_data* { return nullptr; };  // it loads no probe
    s.DebugPrint = [](LPCWSTR text) { self_->traces_.push_back(text); };
    machine_.MappingProgram = reinterpret_cast<CVTXpart_program*>(&dummy_);
    machine_.RotabMode = 1;
    machine_.Table[0].Calibration = Rotated(10, CPoint3(254, 0, 0));
    machine_.Table[0].AxisCode = 2;
    for (int i = 0; i <= 360; ++i) machine_.Table[0].Index.push_back(Rotated(i, CPoint3(i, 0, 0)));
    machine_.Table[0].Increment = 1;
  }
  void TearDown() override { HelperServices() = saved_; }
  CPoint3 RoundTrip(const CPoint3& p, double angle, int kind = 0) {
    CPoint3 q = p;
    rot_to_table(&machine_, kind, q, angle, nullptr, nullptr);
    rot_out_table(&machine_, kind, q, angle, nullptr, nullptr);
    return q;
  }
  static inline RotaryTableTest* self_ = nullptr;
  CHelperServices saved_;
  CMachineMappingState machine_;
  CTransform stationTransform_ = Rotated(33, CPoint3(1, 2, 3));
  double unit_ = 25.4;
  int station_ = 0, mirrored_ = 0, cnc_ = 0, executing_ = 0, dummy_ = 0;
  std::vector<CString> traces_;
};

TEST_F(RotaryTableTest, RoundTripsReturnThePoint) {
  struct Case { const char* name; int index, cnc, station, mirrored; double unit; };
  const Case cases[] = {
      {"continuous", 0, 0, 0, 0, 25.4}, {"indexed", 1, 0, 0, 0, 25.4}, {"cnc", 0, 1, 0, 0, 25.4},
      {"station", 0, 0, 1, 0, 25.4},    {"mirrored", 0, 0, 0, 1, 25.4}, {"inch", 1, 1, 1, 1, 1.0},
  };
  const CPoint3 p(12.5, -40.25, 7.125);
  for (const auto& c : cases) {
    machine_.RotabIsIndex = c.index;
    cnc_ = c.cnc;
    station_ = c.station;
    mirrored_ = c.mirrored;
    unit_ = c.unit;
    for (double angle : {0.0, 30.0, 271.5}) {
      CPoint3 q = RoundTrip(p, angle);
      EXPECT_NEAR(q.x, p.x, 1e-9) << c.name << " " << angle;
      EXPECT_NEAR(q.y, p.y, 1e-9) << c.name << " " << angle;
      EXPECT_NEAR(q.z, p.z, 1e-9) << c.name << " " << angle;
    }
  }
}

TEST_F(RotaryTableTest, VectorsTurnButTakeNoOffsets) {
  cnc_ = 1;
  machine_.Table[0].Calibration = CTransform();
  machine_.Table[0].Calibration.SetOrigin(CPoint3(100, 100, 100));
  CPoint3 v(1, 0, 0);
  rot_to_table(&machine_, 1, v, 90, nullptr, nullptr);
  EXPECT_NEAR(v.x, 0, 1e-12);
  EXPECT_NEAR(std::fabs(v.y), 1, 1e-12);
  EXPECT_NEAR(v.z, 0, 1e-12);
}

TEST_F(RotaryTableTest, ContinuousTableDirection) {
  struct Case { int axis, direction; double expectedDegrees; };
  const Case cases[] = {
      {2, 0, -30}, {2, 1, 30}, {5, 1, -30}, {5, 0, 30}, {7, 0, 30},
  };
  for (const auto& c : cases) {
    machine_.Table[0].Calibration = CTransform();
    machine_.Table[0].AxisCode = c.axis;
    machine_.Table[0].Direction = c.direction;
    machine_.CurrentTableAngle = -1000;  // force a build
    CPoint3 p(1, 0, 0);
    rot_to_table(&machine_, 1, p, 30, nullptr, nullptr);
    // expectedDegrees is the turn about the table's own axis; about -Z that is the
    // opposite turn about +Z.
    CTransform expected;
    double s = c.expectedDegrees * kPi / 180;
    if (c.axis == 5) s = -s;  // the negative axis turns the other way
    expected.RotateAboutAxis(s, 0);
    CPoint3 e(1, 0, 0);
    expected.go_trans(1, &e.x, &e.x, 0);
    EXPECT_NEAR(p.x, e.x, 1e-12) << c.axis << "/" << c.direction;
    EXPECT_NEAR(p.y, e.y, 1e-12) << c.axis << "/" << c.direction;
  }
}

TEST_F(RotaryTableTest, IndexedTablePicksTheNearestStep) {
  machine_.RotabIsIndex = 1;
  unit_ = 25.4;
  struct Case { double angle; double increment; int count; double expectedIndex; };
  const Case cases[] = {
      {359.6, 1, 361, 360}, {-0.4, 1, 361, 360}, {0.49, 1, 361, 0}, {0.5, 1, 361, 1},
      {360, 7, 52, 51}, {358, 7, 52, 51}, {720, 1, 361, 360}, {-720, 1, 361, 0},
  };
  for (const auto& c : cases) {
    machine_.Table[0].Increment = c.increment;
    machine_.Table[0].Index.clear();
    for (int i = 0; i < c.count; ++i) machine_.Table[0].Index.push_back(Rotated(0, CPoint3(i, 0, 0)));
    machine_.CurrentTableAngle = -1000;
    CPoint3 p(0, 0, 0);
    rot_to_table(&machine_, 0, p, c.angle, nullptr, nullptr);
    EXPECT_NEAR(-p.x, c.expectedIndex, 1e-9) << c.angle;  // the origin carries the index
  }
}

TEST_F(RotaryTableTest, HugeIndexedAnglesStillEnd) {
  // Reducing by whole turns one at a time would never end for these.
  machine_.RotabIsIndex = 1;
  for (double angle : {1e300, -1e300, std::nan(""), double(INFINITY)}) {
    machine_.CurrentTableAngle = -1000;
    CPoint3 p;
    rot_to_table(&machine_, 0, p, angle, nullptr, nullptr);
    EXPECT_LE(-p.x, 360.0) << angle;
    EXPECT_GE(-p.x, 0.0) << angle;
  }
}

TEST_F(RotaryTableTest, WorkingTransformIsCached) {
  CPoint3 p;
  machine_.TableBuilds = 0;
  machine_.CurrentTableAngle = -1000;
  rot_to_table(&machine_, 0, p, 45, nullptr, nullptr);
  rot_to_table(&machine_, 0, p, 45, nullptr, nullptr);
  EXPECT_EQ(machine_.TableBuilds, 1);
  EXPECT_EQ(machine_.CurrentTableAngle, 45);
  unit_ = 1.0;
  rot_out_table(&machine_, 0, p, 45, nullptr, nullptr);
  EXPECT_EQ(machine_.TableBuilds, 2);
  unit_ = 25.4;
  rot_to_table(&machine_, 0, p, 45, nullptr, nullptr);
  EXPECT_EQ(machine_.TableBuilds, 3);
  CPoint3 o;
  machine_.WorkingTransform.GetOrigin(o);
  EXPECT_NEAR(o.x, 254, 1e-9);  // in program units: millimetres here
}

TEST_F(RotaryTableTest, ExternalTableIgnoresTheAngleArgument) {
  machine_.ExternalTable = 1;
  machine_.Table[0].Calibration = CTransform();
  machine_.CurrentTableAngle = 90;
  CPoint3 a(1, 0, 0), b(1, 0, 0);
  rot_to_table(&machine_, 1, a, 0, nullptr, nullptr);
  rot_to_table(&machine_, 1, b, 45, nullptr, nullptr);
  EXPECT_NEAR(a.x, b.x, 1e-12);
  EXPECT_NEAR(a.y, b.y, 1e-12);
  EXPECT_NEAR(a.x, 0, 1e-12);
  EXPECT_EQ(machine_.ReportedAngleKey, 90);
}

TEST_F(RotaryTableTest, SuppressBitsLeavePointsButUpdateTheTable) {
  machine_.RotabMode = 1 | 0x100;
  machine_.CurrentTableAngle = -1000;
  CPoint3 p(3, 4, 5);
  rot_to_table(&machine_, 0, p, 60, nullptr, nullptr);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
  EXPECT_EQ(machine_.CurrentTableAngle, 60);
}

TEST_F(RotaryTableTest, TracesOfMirroredAxesAndMissingTip) {
  mirrored_ = 1;
  CPoint3 p(1, 2, 3);
  rot_to_table(&machine_, 0, p, 0, nullptr, nullptr);
  EXPECT_TRUE(traces_.empty());
  rot_out_table(&machine_, 0, p, 0, nullptr, nullptr);
  ASSERT_EQ(traces_.size(), 1u);
  EXPECT_EQ(traces_[0].Left(12), CString(L"ReverseAxis:"));
  traces_.clear();
  mirrored_ = 0;
  executing_ = 1;
  rot_out_table(&machine_, 0, p, 0, nullptr, nullptr);
  ASSERT_EQ(traces_.size(), 2u);
  EXPECT_EQ(traces_[0], CString(L"WARNING:  No tip passed in to rot_out_table\n"));
  EXPECT_EQ(traces_[1], CString(L"SERIOUS WARNING:  No tip available for rot_out_table\n"));
}

}  // namespace
