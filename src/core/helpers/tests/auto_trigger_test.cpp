#include "core/helpers/AutoTrigger.h"

#include <gtest/gtest.h>

#include <map>

#include "core/command/command.h"
#include "core/helpers/AutoTriggerBeep.h"
#include "core/helpers/HelperServices.h"
#include "core/program/MachineRequestBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

// A command of a given type whose items answer fixed points.
class ItemCommand : public CVTXcommand {
 public:
  ItemCommand(CVTXpart_program* p, int type) : CVTXcommand(p), m_type(type) {}
  int type() override { return m_type; }
  void gp(int item, int mode, int, CVTXcommand*, CPoint3& out, int) override {
    lastMode = mode;
    auto it = items.find(item);
    out = it != items.end() ? it->second : CPoint3();
  }
  CTransform get_alignment(int, int) override { return alignment; }
  std::map<int, CPoint3> items;
  CTransform alignment;
  int lastMode = -1;

 private:
  int m_type;
};

class Request : public CMachineRequestBase {
 public:
  explicit Request(int type) : m_type(type) {}
  int GetType() const override { return m_type; }
  void Execute() override {}
  void StorePoint(double, double, double, double, double, double) override {}

 private:
  int m_type;
};

struct AutoTriggerTest : ::testing::Test {
  AutoTriggerTest() {
    e = program.ActiveSettings;
    program.Units = 1;
    request.m_vector = CPoint3(0, 0, 1);
  }
  ~AutoTriggerTest() override {
    if (e) e->CurrentRequest = nullptr;
  }
  // Plane mode on an auto feature of `type`: target at the origin, vector +Z.
  void PlaneMode(ItemCommand& feature) {
    feature.items[0] = CPoint3(0, 0, 0);
    feature.items[1] = CPoint3(0, 0, 1);
    request.m_feature = &feature;
    request.m_secondCommand = &measured;
    e->TriggerPlaneOn = 1;
    e->CurrentRequest = &request;
  }
  CVTXpart_program program;
  CModalSettingsBase* e = nullptr;
  Request request{REQ_MANUAL_HIT};
  ItemCommand measured{&program, 1};
};

TEST_F(AutoTriggerTest, PlaneModeTakesTheHitWhereTheProbeCrossesThePlane) {
  ASSERT_NE(e, nullptr);
  ItemCommand circle(&program, 612);
  circle.items[21] = CPoint3(2, 0, 0);  // zone depth 2 mm: the plane lies 1 mm below the target
  PlaneMode(circle);
  struct Case {
    double from, to;
    int taken;
    double z;  // the reported position's z
  } cases[] = {
      {0.0, -2.0, 1, -1.0},   // 1 mm above to 1 mm below
      {-3.0, 5.0, 1, -1.0},   // crossing upwards
      {0.0, -1.0, 0, -1.0},   // stops on the plane: not yet
      {-1.0, -2.0, 0, -2.0},  // leaves the plane: it did not cross
      {0.0, -0.5, 0, -0.5},   // still above
  };
  for (const Case& c : cases) {
    CPoint3 position(3, 4, c.to), vector(9, 9, 9);
    int beep = -1;
    EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(3, 4, c.from), &beep), c.taken) << c.from << " " << c.to;
    EXPECT_DOUBLE_EQ(position.z, c.z) << c.from << " " << c.to;
    EXPECT_DOUBLE_EQ(position.x, 3.0);
    if (c.taken) EXPECT_EQ(vector, CPoint3(0, 0, 1));
    else EXPECT_EQ(vector, CPoint3(9, 9, 9));
    EXPECT_EQ(beep, 0);  // beeping is off
  }
}

TEST_F(AutoTriggerTest, PlaneModeZoneDepthAndVectorItems) {
  ASSERT_NE(e, nullptr);
  program.Units = 0;  // inches
  // No item 21: twice item 26 (millimetres) gives the zone depth.
  ItemCommand circle(&program, 648);
  circle.items[26] = CPoint3(2, 0, 0);
  PlaneMode(circle);
  CPoint3 position(0, 0, -1), vector;
  EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(0, 0, 1), nullptr), 1);
  EXPECT_NEAR(position.z, -2.0 / 25.4, 1e-12);

  // An edge point takes its vector from item 19.
  ItemCommand edge(&program, 604);
  edge.items[21] = CPoint3(0.2, 0, 0);
  PlaneMode(edge);
  edge.items[1] = CPoint3(0, 0, 1);
  edge.items[19] = CPoint3(1, 0, 0);
  position = CPoint3(-1, 5, 5);
  EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(1, 5, 5), nullptr), 1);
  EXPECT_NEAR(position.x, -0.1, 1e-12);
  EXPECT_DOUBLE_EQ(position.z, 5.0);
}

TEST_F(AutoTriggerTest, PlaneModeOnMeasuredFeatures) {
  ASSERT_NE(e, nullptr);
  ItemCommand feature(&program, 1), measuredCircle(&program, 202), nominal(&program, 1);
  measuredCircle.items[0] = CPoint3(0, 0, 10);
  measuredCircle.items[1] = CPoint3(0, 0, 1);
  nominal.items[0] = CPoint3(0, 0, 20);
  nominal.items[1] = CPoint3(0, 0, 1);
  request.m_feature = &feature;
  request.m_secondCommand = &measuredCircle;
  e->TriggerPlaneOn = 1;
  e->CurrentRequest = &request;
  program.LastAutoFeatureZoneDepth = 4.0;

  // Without a nominal object the measured feature's own items count (plane z = 8).
  CPoint3 position(0, 0, 7), vector;
  EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(0, 0, 9), nullptr), 1);
  EXPECT_DOUBLE_EQ(position.z, 8.0);
  EXPECT_EQ(measuredCircle.lastMode, 2);

  auto saved = HelperServices().MeasuredNominal;
  static CVTXcommand* s_nominal = nullptr;
  s_nominal = &nominal;
  HelperServices().MeasuredNominal = [](CVTXcommand*) { return s_nominal; };
  position = CPoint3(0, 0, 17);
  EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(0, 0, 19), nullptr), 1);
  EXPECT_DOUBLE_EQ(position.z, 18.0);
  EXPECT_EQ(nominal.lastMode, 3);
  HelperServices().MeasuredNominal = saved;
}

TEST_F(AutoTriggerTest, PlaneModeBeepsTheDistanceFromThePlane) {
  ASSERT_NE(e, nullptr);
  ItemCommand circle(&program, 612);
  circle.items[21] = CPoint3(2, 0, 0);
  PlaneMode(circle);
  e->AutoTriggerBeep = 1;
  CPoint3 position(0, 0, 39), vector;
  int beep = 0;
  EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(0, 0, 50), &beep), 0);
  EXPECT_EQ(beep, CalcBeepFrequency(&program, 40.0));
}

TEST_F(AutoTriggerTest, RadiusModeTakesTheHitNearTheLine) {
  ASSERT_NE(e, nullptr);
  e->AutoTriggerOn = 1;
  e->AutoTriggerDist = 0.5;
  e->CurrentRequest = &request;
  program.AutoTriggerPoint = CPoint3(1, 1, 0);
  struct Case {
    double x;
    int beepOn;
    int taken;
    int beep;
  } cases[] = {
      {1.4, 0, 1, 0},
      {0.6, 1, 1, 0},
      {1.5, 1, 1, 0},  // on the radius itself
      {1.0, 1, 1, 0},  // on the line itself
      {1.6, 0, 0, 0},
      {1.6, 1, 0, CalcBeepFrequency(&program, 0.6)},
  };
  for (const Case& c : cases) {
    e->AutoTriggerBeep = c.beepOn;
    CPoint3 position(c.x, 1, 7), vector(5, 5, 5);
    int beep = -1;
    EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(), &beep), c.taken) << c.x;
    EXPECT_EQ(position, CPoint3(c.x, 1, 7));  // never moved
    EXPECT_EQ(vector, c.taken ? CPoint3(0, 0, 1) : CPoint3(5, 5, 5));
    EXPECT_EQ(beep, c.beep) << c.x;
  }
  // An owning command without an alignment of its own stops the radius mode.
  ItemCommand owner(&program, 1);
  request.m_command = &owner;
  CPoint3 position(1, 1, 7), vector;
  EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(), nullptr), 0);
  owner.alignment.m_origin[0] = 10.0;
  EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(), nullptr), 1);
}

TEST_F(AutoTriggerTest, NothingWithoutAHitRequest) {
  ASSERT_NE(e, nullptr);
  e->AutoTriggerOn = 1;
  e->TriggerPlaneOn = 1;
  e->AutoTriggerBeep = 1;
  e->AutoTriggerDist = 100.0;
  CPoint3 position(0, 0, 1), vector(2, 2, 2);
  int beep = -1;
  EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(), &beep), 0);  // no request
  EXPECT_EQ(beep, 0);
  Request move(REQ_MOVE_ABSOLUTE);
  e->CurrentRequest = &move;
  beep = -1;
  EXPECT_EQ(AutoTrigger(&program, position, vector, CPoint3(), &beep), 0);
  EXPECT_EQ(beep, 0);
  EXPECT_EQ(vector, CPoint3(2, 2, 2));
  EXPECT_EQ(AutoTrigger(nullptr, position, vector, CPoint3(), &beep), 0);
}

}  // namespace
