#include <gtest/gtest.h>

#include "probes/MachineModelJoints.h"
#include "probes/ProbeComponent.h"
#include "probes/load_probes.h"
#include "probes/tests/ProbeTestProgram.h"

namespace {

// X, Y and Z carriages of 0 to 100, 0 to 200 and -100 to 0 mm.
const wchar_t* kMachine =
    L"linearjoint 0 0 0 0 0 1 0 0 0 100 xcarriage\n"
    L"linearjoint 0 0 0 0 0 1 0 0 0 200 ycarriage\n"
    L"linearjoint 0 0 0 0 0 1 0 0 -100 0 zram\n"
    L"connect 0 0 0 0 0 1 ARM\n";

class MachineModel : public ProbeTestProgram {
 protected:
  void SetUp() override {
    ProbeTestProgram::SetUp();
    model = new CProbeComponent(program.get(), L"BRIDGE", kMachine, nullptr, 0, 0, COMP_MACHINE_MODEL, 0, 0, 0, 0);
    CMachineDrawing& d = program->MachineDrawing[0];
    d.model = model;
    for (int i = 0; i < 3; ++i) {
      d.axisJoint[i] = i;
      d.axisIndex[i] = i;
    }
  }
  void TearDown() override {
    program->MachineDrawing[0] = CMachineDrawing();
    delete model;
    ProbeTestProgram::TearDown();
  }
  CProbeComponent* model = nullptr;
};

TEST_F(MachineModel, AxesAreHeldWithinTheirTravel) {
  struct Case {
    CPoint3 requested;
    int result;
    CPoint3 excess;
  };
  const Case kCases[] = {
      {CPoint3(50, 100, -50), 0, CPoint3(0, 0, 0)},
      {CPoint3(110, 100, -50), 1, CPoint3(-10, 0, 0)},   // 10 beyond the X travel
      {CPoint3(-5, 250, 20), 1, CPoint3(5, -50, -20)},   // below, above, above
      {CPoint3(100.00005, 0, 0), 0, CPoint3(-0.00005, 0, 0)},  // within the tolerance of 0.0001
  };
  for (const Case& c : kCases) {
    CPoint3 position = c.requested, excess(9, 9, 9), reached;
    EXPECT_EQ(SetCMMJoints(program.get(), 0, position, excess, reached), c.result) << c.requested.x;
    EXPECT_NEAR(excess.x, c.excess.x, 1e-9);
    EXPECT_NEAR(excess.y, c.excess.y, 1e-9);
    EXPECT_NEAR(excess.z, c.excess.z, 1e-9);
    EXPECT_NEAR(reached.x, c.requested.x + c.excess.x, 1e-9);
    EXPECT_NEAR(position.y, c.requested.y + c.excess.y, 1e-9);
  }
  CPoint3 position(1, 2, 3), excess(9, 9, 9), reached;
  EXPECT_EQ(SetCMMJoints(program.get(), 1, position, excess, reached), 0);  // arm 2 has no model
  EXPECT_EQ(excess.x, 0.0);
}

TEST_F(MachineModel, CollisionIdsListHeadThenModel) {
  EXPECT_EQ(CollisionJointIds(program.get(), 1, nullptr), (std::vector<int>{0}));  // nothing on arm 2
  EXPECT_EQ(CollisionJointIds(program.get(), 0, nullptr), (std::vector<int>{19, 20, 21, 22, 0}));
  CVTXload_probes probe(program.get());
  SetActiveProbe(program.get(), &probe);
  auto* head = new CProbeComponent(program.get(), L"HEAD",
                                   L"autojoint 0 0 0 0 0 1 0 7.5 -180 180 b\nautojoint 0 0 0 1 0 0 0 7.5 0 90 a\n",
                                   nullptr, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(CollisionJointIds(program.get(), 0, head), (std::vector<int>{26, 27, 28, 19, 20, 21, 22, 0}));
  EXPECT_EQ(CollisionJointTransforms(program.get(), 0, head).size(), 7u * 12u);
  program->MachineDrawing[2].model = nullptr;
  EXPECT_EQ(CollisionJointIds(program.get(), 2, head), (std::vector<int>{15, 16, 17, 0}));
}

// A vision machine whose table carries a component turned across the table's axis:
// the position loses its part along the table axis, and on the six vision models
// with a second table correction also its part along the carried component.
TEST(VisionMachineModel, SecondTableCorrectionOnlyForItsModels) {
  CVTXpart_program program;  // inch units: the x travel is 0 to 100 mm, about 3.94
  struct Case {
    const wchar_t* name;
    CPoint3 expected;
  };
  const Case kCases[] = {
      {L"OPTRA", CPoint3(0, 20, 0)}, {L"optra", CPoint3(0, 20, 0)}, {L"TQ61", CPoint3(0, 20, 0)},
      {L"BRIDGE", CPoint3(3, 20, 0)},
  };
  for (const Case& c : kCases) {
    auto* model = new CProbeComponent(&program, c.name,
                                      L"linearjoint 0 0 0 0 0 1 0 0 0 100 x\n"
                                      L"autojoint 0 0 0 0 0 1 0 1 -360 360 table\n"
                                      L"tablecenter 0 0 0 0 0 1\nconnect 0 0 0 1 0 0 M2\n",
                                      nullptr, 0, 0, COMP_MACHINE_MODEL, 0, 0, 0, 0);
    int joints = 0;
    CProbeComponent* table = model->get_table(joints);
    ASSERT_NE(table, nullptr);
    new CProbeComponent(&program, L"carried", L"hotspot 0 0 0 0 0 1 1 0 ball\n", table, 0, 0, 0, 0, 0, 0, 0);
    CMachineDrawing& d = program.MachineDrawing[0];
    d.model = model;
    d.axisJoint[0] = 0;
    d.tableJoint = 1;
    CPoint3 position(3, 20, 30), excess, reached;
    EXPECT_EQ(SetCMMJoints(&program, 0, position, excess, reached), 0) << c.name;
    EXPECT_NEAR(position.x, c.expected.x, 1e-9) << c.name;
    EXPECT_NEAR(position.y, c.expected.y, 1e-9) << c.name;
    EXPECT_NEAR(position.z, c.expected.z, 1e-9) << c.name;
    d = CMachineDrawing();
    delete model;
  }
}

}  // namespace
