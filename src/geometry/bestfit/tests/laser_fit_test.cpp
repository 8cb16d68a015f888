#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "geometry/bestfit/BestFitCircle.h"
#include "geometry/bestfit/BestFitContext.h"
#include "geometry/bestfit/BestFitCylinder.h"
#include "geometry/bestfit/BestFitLine.h"
#include "geometry/bestfit/BestFitPlane.h"
#include "geometry/bestfit/BestFitServices.h"
#include "geometry/bestfit/BestFitSlot.h"
#include "geometry/bestfit/BestFitSphere.h"
#include "geometry/bestfit/tests/FakeFeature.h"
#include "probes/TipData.h"

namespace {

constexpr double kPi = 3.141592653589793;

// What the registered services answer; one machine for the whole test binary.
struct Machine {
  CVTXtip_data* tip = nullptr;
  int connected = 1;
  DWORD flags = 0;
  int blocked = 0;
  CPoint3 probe;
} machine;

void ExpectPoint(const CPoint3& p, const CPoint3& q, double tol = 1e-6) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

// A program executing on a machine whose active tip is a laser line sensor; the hits
// of a block are given vectors that no fit would produce, so that a rewrite shows.
class LaserFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CBestFitServices& s = BestFitServices();
    s.GetActiveTip = [](CVTXpart_program*) { return machine.tip; };
    s.Connected = [](CVTXpart_program*) { return machine.connected; };
    s.ProgramFlags = [](CVTXpart_program*) { return machine.flags; };
    s.PositionReadBlocked = [](CVTXpart_program*) { return machine.blocked; };
    s.ProbePosition = [](CVTXpart_program*, CPoint3* p) {
      *p = machine.probe;
      return true;
    };
    machine = Machine{};
    tip.tiptype = TIP_LINE_SENSOR;
    machine.tip = &tip;
    settings.ExecuteMode = 1;
    saved = program.ActiveSettings;
    program.ActiveSettings = &settings;
  }
  void TearDown() override {
    program.ActiveSettings = saved;
    program.DeleteAllCommands();
    BestFitServices() = CBestFitServices{};
    machine = Machine{};
  }
  // Hits at the points, each with the vector `wrong`, then the end of the block and a
  // stray hit after it that belongs to no block.
  std::vector<FakeHit*> Block(const std::vector<CPoint3>& points, CPoint3 wrong) {
    std::vector<FakeHit*> hits;
    for (const CPoint3& p : points) {
      hits.push_back(new FakeHit(&program, p, wrong, 0.0));
      EXPECT_EQ(hits.back()->InsertAtEnd(0, 0), 0);
    }
    EXPECT_EQ((new FakeEndFeature(&program))->InsertAtEnd(0, 0), 0);
    stray = new FakeHit(&program, CPoint3(50, 50, 50), wrong, 0.0);
    EXPECT_EQ(stray->InsertAtEnd(0, 0), 0);
    return hits;
  }

  CVTXpart_program program;
  CModalSettingsBase settings{&program};
  CModalSettingsBase* saved = nullptr;
  CVTXtip_data tip{&program};
  FakeHit* stray = nullptr;
};

TEST_F(LaserFitTest, LaserNeedsAnExecutionOnAMachineWithALineSensorTip) {
  struct Case { int mode; int connected; DWORD type; bool tip; int laser; };
  const Case cases[] = {
      {1, 1, TIP_LINE_SENSOR, true, 1},
      {1, 1, TIP_LINE_SENSOR | TIP_MODIFIED | 0x200, true, 1},
      {0, 1, TIP_LINE_SENSOR, true, 0},  // learning
      {2, 1, TIP_LINE_SENSOR, true, 0},  // simulated
      {1, 0, TIP_LINE_SENSOR, true, 0},  // offline
      {1, 1, 0x1, true, 0},              // a contact tip
      {1, 1, TIP_LINE_SENSOR, false, 0}, // no active tip
  };
  for (const Case& c : cases) {
    settings.ExecuteMode = c.mode;
    machine.connected = c.connected;
    tip.tiptype = c.type;
    machine.tip = c.tip ? &tip : nullptr;
    EXPECT_EQ(bf_laser_in_use(&program), c.laser) << c.mode << " " << c.connected << " " << c.type;
  }
  program.ActiveSettings = nullptr;
  EXPECT_EQ(bf_laser_in_use(&program), 0);
  EXPECT_EQ(bf_laser_in_use(nullptr), 0);
}

TEST_F(LaserFitTest, ProgramFlagsConnectionAndProbePosition) {
  EXPECT_EQ(bf_2d_line_flag(&program), 0);
  machine.flags = PROGRAM_2D_LINE | 0x1;
  EXPECT_EQ(bf_2d_line_flag(&program), 1);
  EXPECT_EQ(bf_connected(&program), 1);
  machine.probe = CPoint3(1, 2, 3);
  ExpectPoint(bf_probe_position(&program), CPoint3(1, 2, 3));
  machine.blocked = 1;
  EXPECT_EQ(bf_position_read_blocked(&program), 1);
  BestFitServices() = CBestFitServices{};
  EXPECT_EQ(bf_2d_line_flag(&program), 0);
  EXPECT_EQ(bf_connected(&program), 0);
  EXPECT_EQ(bf_active_tip(&program), nullptr);
  EXPECT_EQ(bf_position_read_blocked(&program), 0);
  ExpectPoint(bf_probe_position(&program), CPoint3());
}

TEST_F(LaserFitTest, TipTypeLeavesOutTheModifiedBitAndTheDiskBitOfAnAbcWrist) {
  tip.tiptype = TIP_LINE_SENSOR | TIP_MODIFIED | TIP_WRIST_ABC | TIP_DISK_OR_SHANK;
  EXPECT_EQ(tip.get_tiptype(0), static_cast<int>(TIP_LINE_SENSOR | TIP_WRIST_ABC));
  EXPECT_EQ(tip.get_tiptype(1), static_cast<int>(TIP_LINE_SENSOR | TIP_WRIST_ABC | TIP_DISK_OR_SHANK));
  tip.clear_modified();
  tip.set_tiptype(TIP_LINE_SENSOR | TIP_WRIST_ABC | TIP_DISK_OR_SHANK);
  EXPECT_EQ(tip.is_modified(), 0);
  tip.SetProbeRadius(0.5);
  EXPECT_EQ(tip.is_modified(), 1);
  EXPECT_DOUBLE_EQ(tip.ProbeRadius(0), 0.5);
}

// The circle keeps the side the owner carries and turns every hit of the block, and
// no hit after it, radial: outward for an outer circle, inward for an inner one.
TEST_F(LaserFitTest, CircleKeepsTheOwnersSideAndTurnsHitVectorsRadial) {
  for (int inout : {0, 1}) {
    std::vector<CPoint3> points;
    for (double d : {0.0, 90.0, 180.0, 270.0})
      points.emplace_back(1 + 10 * std::cos(d * kPi / 180), 2 + 10 * std::sin(d * kPi / 180), 3);
    std::vector<FakeHit*> hits = Block(points, CPoint3(0, 0, 1));
    hits[0]->sbit(INOUT, inout);
    CVTXbest_fit_circle fit(&program, hits[0], 3, 2, 2, 0, 0, nullptr, 360);
    ASSERT_EQ(fit.compensate, 1);
    ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
    EXPECT_EQ(hits[0]->bit(INOUT), inout);
    EXPECT_NEAR(fit.diameter, 20, 1e-9);
    const double s = inout ? -1 : 1;
    for (size_t i = 0; i < hits.size(); ++i) {
      CPoint3 radial = (points[i] - CPoint3(1, 2, 3)) / 10.0;
      ExpectPoint(hits[i]->vector(), radial * s);
      ExpectPoint(hits[i]->position(), points[i]);
    }
    ExpectPoint(stray->vector(), CPoint3(0, 0, 1));
    EXPECT_EQ(stray->writes, 0);
    program.DeleteAllCommands();
  }
}

TEST_F(LaserFitTest, CircleWithoutLaserDecidesTheSideAndLeavesHitsAlone) {
  settings.ExecuteMode = 2;  // simulated
  std::vector<CPoint3> points, outward;
  for (double d : {0.0, 90.0, 180.0, 270.0}) {
    const CPoint3 v(std::cos(d * kPi / 180), std::sin(d * kPi / 180), 0);
    points.push_back(v * 10.0);
    outward.push_back(v);
  }
  std::vector<FakeHit*> hits;
  for (size_t i = 0; i < points.size(); ++i) {
    hits.push_back(new FakeHit(&program, points[i], outward[i], 0.0));
    ASSERT_EQ(hits.back()->InsertAtEnd(0, 0), 0);
  }
  hits[0]->sbit(INOUT, 1);
  CVTXbest_fit_circle fit(&program, hits[0], 3, 2, 2, 0, 0, nullptr, 360);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_EQ(hits[0]->bit(INOUT), 0);
  for (FakeHit* h : hits) EXPECT_EQ(h->writes, 0);
}

// A maximum inscribed circle through the sensor's points grows or shrinks by the
// probe radius on the owner's side, without the last-hit test of a contact probe.
TEST_F(LaserFitTest, CircleMaximumInscribedTakesTheOwnersSide) {
  struct Case { int inout; double diameter; };
  for (const Case& c : {Case{0, 18.0}, Case{1, 22.0}}) {
    FakeFeature f(&program, 520, 2);
    std::vector<CPoint3> p, v;
    for (double d : {0.0, 72.0, 144.0, 216.0, 288.0}) {
      p.emplace_back(10 * std::cos(d * kPi / 180), 10 * std::sin(d * kPi / 180), 0);
      v.emplace_back(0, 0, 1);
    }
    f.SetHits(p, v, 1.0);
    f.sbit(INOUT, c.inout);
    f.values[{BF_HIT_RADIUS, BF_MEASURED}] = CPoint3(1, 1, 1);
    CVTXbest_fit_circle fit(&program, &f, 3, 2, 2, 0, BF_MATH_MAX_INSCRIBED, nullptr, 360);
    ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
    EXPECT_NEAR(fit.diameter, c.diameter, 1e-6) << c.inout;
    EXPECT_EQ(f.bit(INOUT), c.inout);
  }
}

TEST_F(LaserFitTest, SphereTurnsHitVectorsAwayFromTheCentre) {
  const CPoint3 centre(1, 1, 1);
  const std::vector<CPoint3> dirs = {CPoint3(1, 0, 0), CPoint3(0, 1, 0), CPoint3(-1, 0, 0), CPoint3(0, 0, 1),
                                     CPoint3(0, -1, 0)};
  std::vector<CPoint3> points;
  for (const CPoint3& d : dirs) points.push_back(centre + d * 5.0);
  std::vector<FakeHit*> hits = Block(points, CPoint3(0.6, 0.8, 0));
  hits[0]->sbit(INOUT, 1);
  CVTXbest_fit_sphere fit(&program, hits[0], 3, 2, 2);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  ExpectPoint(fit.centre, centre);
  for (size_t i = 0; i < hits.size(); ++i) ExpectPoint(hits[i]->vector(), -dirs[i]);
  EXPECT_EQ(stray->writes, 0);
}

TEST_F(LaserFitTest, CylinderTurnsHitVectorsRadialFromItsAxis) {
  // Two rings of hits around the axis x = 2, y = -1 along z.
  std::vector<CPoint3> points, radial;
  for (double z : {0.0, 10.0})
    for (double d : {0.0, 90.0, 180.0, 270.0}) {
      const CPoint3 r(std::cos(d * kPi / 180 + z), std::sin(d * kPi / 180 + z), 0);
      points.push_back(CPoint3(2, -1, z) + r * 4.0);
      radial.push_back(r);
    }
  std::vector<FakeHit*> hits = Block(points, CPoint3(0, 0, 1));
  CVTXbest_fit_cylinder fit(&program, hits[0], 3, 0, 0, nullptr, nullptr, 0);
  ASSERT_EQ(fit.compensate, 1);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  for (size_t i = 0; i < hits.size(); ++i) ExpectPoint(hits[i]->vector(), radial[i], 1e-5);
}

// The plane starts from the side the probe looked from and gives every hit the
// fitted normal; with the position read blocked it takes no start values.
TEST_F(LaserFitTest, PlaneStartsFromTheProbeSideAndGivesHitsItsNormal) {
  struct Case { double probeZ; int blocked; int start; };
  for (const Case& c : {Case{100, 0, 1}, Case{-100, 0, 1}, Case{100, 1, 0}}) {
    machine.probe = CPoint3(0, 0, c.probeZ);
    machine.blocked = c.blocked;
    const std::vector<CPoint3> points = {CPoint3(0, 0, 2), CPoint3(5, 0, 2), CPoint3(0, 5, 2), CPoint3(5, 5, 2)};
    std::vector<FakeHit*> hits = Block(points, CPoint3(1, 0, 0));
    CVTXbest_fit_plane fit(&program, hits[0], 3, 2, nullptr);
    ASSERT_EQ(fit.compensate, 1);
    ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
    EXPECT_EQ(fit.use_start_values, c.start);
    EXPECT_NEAR(fit.plane_point.z, 2, 1e-9);
    EXPECT_NEAR(std::fabs(fit.plane_vector.z), 1, 1e-9);
    if (c.start) {
      ExpectPoint(fit.start_point, CPoint3(2.5, 2.5, 2));
      EXPECT_GT(fit.start_vector.z * c.probeZ, 0.0);
      EXPECT_GT(fit.plane_vector.z * c.probeZ, 0.0);
    }
    for (FakeHit* h : hits) ExpectPoint(h->vector(), fit.plane_vector);
    EXPECT_EQ(stray->writes, 0);
    program.DeleteAllCommands();
  }
}

TEST_F(LaserFitTest, LineGivesItsHitsTheReferenceTowardsTheProbe) {
  machine.probe = CPoint3(5, 30, 0);
  const std::vector<CPoint3> points = {CPoint3(0, 0, 0), CPoint3(4, 0, 0), CPoint3(8, 0, 0), CPoint3(12, 0, 0)};
  std::vector<FakeHit*> hits = Block(points, CPoint3(0, 0, 1));
  CVTXbest_fit_line fit(&program, hits[0], 3, nullptr, -1);
  ASSERT_EQ(fit.compensate, 1);
  ASSERT_EQ(fit.fit(nullptr, nullptr, 0.0), 1);
  EXPECT_NEAR(std::fabs(fit.line_vector.x), 1, 1e-9);
  const CPoint3 v = hits[0]->vector();
  EXPECT_GT(v.y, 0.0);
  for (FakeHit* h : hits) ExpectPoint(h->vector(), v);
  EXPECT_EQ(stray->writes, 0);
}

// Hits on the walls of a slot get the wall's outward normal: radial from the end
// centre on a round end, across or along the slot on a square one.
TEST_F(LaserFitTest, SlotHitsTakeTheirWallsNormal) {
  struct Hit { CPoint3 p, v; };
  std::vector<Hit> round;
  for (int end = -1; end <= 1; end += 2)
    for (double t : {-60.0, 0.0, 60.0}) {
      const double a = ((end > 0 ? 0.0 : 180.0) + t) * kPi / 180;
      const CPoint3 r(std::cos(a), std::sin(a), 0);
      round.push_back({CPoint3(end * 5, 0, 1) + r * 3.0, r});
    }
  const std::vector<Hit> square = {{{-6, 3, 0}, {0, 1, 0}},  {{6, 3, 0}, {0, 1, 0}},   {{-6, -3, 0}, {0, -1, 0}},
                                   {{6, -3, 0}, {0, -1, 0}}, {{8, 1, 0}, {1, 0, 0}},   {{8, -1, 0}, {1, 0, 0}},
                                   {{-8, 1, 0}, {-1, 0, 0}}, {{-8, -1, 0}, {-1, 0, 0}}};
  struct Case { int kind; const std::vector<Hit>* hits; };
  for (const Case& c : {Case{0, &round}, Case{1, &square}}) {
    std::vector<CPoint3> points;
    for (const Hit& h : *c.hits) points.push_back(h.p);
    std::vector<FakeHit*> hits = Block(points, CPoint3(0, 0, 1));
    CVTXbest_fit_slot fit(&program, hits[0], 3, 1, c.kind, nullptr, nullptr, nullptr, 0, 0);
    ASSERT_EQ(fit.fit_slot(nullptr, nullptr), 1) << c.kind;
    for (size_t i = 0; i < hits.size(); ++i) ExpectPoint(hits[i]->vector(), (*c.hits)[i].v, 1e-6);
    EXPECT_EQ(stray->writes, 0);
    program.DeleteAllCommands();
  }
}

}  // namespace
