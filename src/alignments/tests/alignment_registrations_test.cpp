#include <gtest/gtest.h>

#include <memory>

#include "alignments/start_align.h"
#include "core/callbacks/ClosestTip.h"
#include "core/command/CommandServices.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"
#include "platform/win/TestEventLoop.h"
#include "probes/MachineModelJoints.h"
#include "probes/TrackerProbes.h"

namespace {

void ExpectNear(const CPoint3& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// A program whose alignment in force has the part's Z axis along the machine's +X and
// the part origin at machine (10, 0, 0); CAD and part coincide.
class AlignmentRegistrationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    program = std::make_unique<CVTXpart_program>(L"aligned.PRG");
    const CTransform machine(CPoint3(1, 0, 0), CPoint3(10, 0, 0), 0);
    alignment = std::make_unique<CVTXstart_align>(program.get(), CBitVector(), CTransform(), machine,
                                                  CString(L"A1"));
    SetCurrentAlignmentOf(program.get(), alignment.get());
  }
  void TearDown() override {
    SetCurrentAlignmentOf(program.get(), nullptr);
    alignment.reset();
    program.reset();
  }
  std::unique_ptr<CVTXpart_program> program;
  std::unique_ptr<CVTXstart_align> alignment;
};

TEST_F(AlignmentRegistrationsTest, CurrentAlignmentIsTheOneInForce) {
  EXPECT_EQ(CommandServices().CurrentAlignment(program.get()), alignment.get());
  SetCurrentAlignmentOf(program.get(), nullptr);
  EXPECT_EQ(CommandServices().CurrentAlignment(program.get()), nullptr);
  EXPECT_EQ(CommandServices().CurrentAlignment(nullptr), nullptr);
}

// Directions turn with the alignment and ignore its origin; points move with both.
TEST_F(AlignmentRegistrationsTest, DirectionsAndPointsFollowTheAlignment) {
  double back[3] = {0, 0, 1};  // the part's Z axis
  ClosestTipServices().AlignmentBack(program.get(), back);
  ExpectNear(CPoint3(back), 1, 0, 0);

  CPoint3 forward(1, 0, 0);  // the machine's X axis
  MachineModelServices().AlignmentForward(program.get(), alignment.get(), &forward);
  ExpectNear(forward, 0, 0, 1);

  CPoint3 point(15, 0, 0);  // five beyond the part origin along the part's Z axis
  ASSERT_TRUE(TrackerLevelServices().MapThroughAlignment(program.get(), &point));
  ExpectNear(point, 0, 0, 5);
}

// Without an alignment in force nothing is mapped.
TEST_F(AlignmentRegistrationsTest, NothingMappedWithoutAlignment) {
  SetCurrentAlignmentOf(program.get(), nullptr);
  double back[3] = {0, 0, 1};
  ClosestTipServices().AlignmentBack(program.get(), back);
  ExpectNear(CPoint3(back), 0, 0, 1);
  CPoint3 point(15, 0, 0);
  EXPECT_FALSE(TrackerLevelServices().MapThroughAlignment(program.get(), &point));
  ExpectNear(point, 15, 0, 0);
  CPoint3 vector(1, 0, 0);
  MachineModelServices().AlignmentForward(program.get(), nullptr, &vector);
  ExpectNear(vector, 1, 0, 0);
}

// A comment line of the program.
class CNoteLine : public CVTXcommand {
 public:
  using CVTXcommand::CVTXcommand;
  int type() override { return 195; }
};

TEST_F(AlignmentRegistrationsTest, AlignmentInForceIsTheNearestAbove) {
  auto* before = new CNoteLine(program.get());
  before->InsertAtEnd(0, 0);  // the program owns the commands it lists
  auto* block = new CVTXstart_align(program.get(), CBitVector(), CTransform(), CTransform(), CString(L"A2"));
  block->InsertAtEnd(0, 0);
  auto* after = new CNoteLine(program.get());
  after->InsertAtEnd(0, 0);
  EXPECT_EQ(HelperServices().AlignmentInForce(after), block);
  EXPECT_EQ(HelperServices().AlignmentInForce(before), nullptr);
  EXPECT_EQ(HelperServices().AlignmentInForce(nullptr), nullptr);
}

}  // namespace
