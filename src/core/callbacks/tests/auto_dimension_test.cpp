#include <gtest/gtest.h>

#include <vector>

#include "core/callbacks/AutoDimension.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "core/vocabulary/AppGlobals.h"

namespace {

class Feature : public CVTXcommand {
 public:
  Feature(CVTXpart_program* p, int kind, int code) : CVTXcommand(p), kind(kind), code(code) {}
  int feature() override { return kind; }
  int type() override { return code; }
  int kind, code;
};

struct DimWorld {
  unsigned flags = 0;
  std::vector<int> made;  // characteristics of frames, 1 for LOCATION, 2 for TRUE POSITION
};
DimWorld* g_dim = nullptr;

class AutoDimensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_dim = &world;
    global_UseLegacyDimensions = 0;
    CAutoDimensionServices& s = AutoDimensionServices();
    s.OptionFlags3 = [](CVTXpart_program*) { return g_dim->flags; };
    s.CreateLocation = [](CVTXpart_program* p, CVTXcommand*) -> CVTXcommand* {
      g_dim->made.push_back(1);
      return new CVTXcommand(p);
    };
    s.CreateTruePosition = [](CVTXpart_program* p, CVTXcommand*) -> CVTXcommand* {
      g_dim->made.push_back(2);
      return new CVTXcommand(p);
    };
    s.CreateFrame = [](CVTXpart_program* p, CVTXcommand*, int c, unsigned) -> CVTXcommand* {
      g_dim->made.push_back(c);
      return new CVTXcommand(p);
    };
    s.CreateLegacyForm = [](CVTXpart_program* p, CVTXcommand*, int c) -> CVTXcommand* {
      g_dim->made.push_back(c);
      return new CVTXcommand(p);
    };
  }
  void TearDown() override {
    AutoDimensionServices() = CAutoDimensionServices();
    global_UseLegacyDimensions = 0;
  }
  DimWorld world;
  CVTXpart_program program;
};

}  // namespace

TEST(AutoDimensionRules, LocationKindAndFormShape) {
  EXPECT_EQ(AutoLocationRule(10, 211, false, false, false), AUTO_PROFILE_FRAME);
  EXPECT_EQ(AutoLocationRule(1, 201, false, true, false), AUTO_POSITION_FRAME);
  EXPECT_EQ(AutoLocationRule(2, 202, true, true, false), AUTO_TRUE_POSITION);
  EXPECT_EQ(AutoLocationRule(1, 201, true, true, false), AUTO_LOCATION);
  EXPECT_EQ(AutoLocationRule(10, 212, true, false, false), AUTO_LEGACY_PROFILE);
  EXPECT_EQ(AutoLocationRule(7, 207, false, false, true), AUTO_PREVIEWED);
  EXPECT_EQ(AutoFormCharacteristic(7), FCF_FLATNESS);
  EXPECT_EQ(AutoFormCharacteristic(5), FCF_CIRCULARITY);
  EXPECT_EQ(AutoFormCharacteristic(1), 0);
  EXPECT_EQ(AutoFormCharacteristic(11), 0);
}

TEST_F(AutoDimensionTest, PlaneGetsAFlatnessFrameRightBehindIt) {
  auto* plane = new Feature(&program, 7, 207);
  ASSERT_EQ(plane->InsertAtEnd(0, 0), 0);
  world.flags = AUTODIM_FORM;
  CVTXcommand* cursor = plane;
  EXPECT_EQ(auto_dimension_feature(&program, &cursor, 1, 1), 0);
  EXPECT_EQ(world.made, (std::vector<int>{FCF_FLATNESS}));
  EXPECT_EQ(cursor, plane->GetNext());
  // Nothing when not created.
  CVTXcommand* untouched = plane;
  auto_dimension_feature(&program, &untouched, 0, 1);
  EXPECT_EQ(untouched, plane);
}

TEST_F(AutoDimensionTest, ScanWithLocationAndFormGetsOneProfile) {
  auto* scan = new Feature(&program, 10, 211);
  ASSERT_EQ(scan->InsertAtEnd(0, 0), 0);
  world.flags = AUTODIM_FORM | AUTODIM_LOCATION;
  CVTXcommand* cursor = scan;
  auto_dimension_feature(&program, &cursor, 1, 1);
  EXPECT_EQ(world.made, (std::vector<int>{FCF_SURFACE_PROFILE}));
}

TEST_F(AutoDimensionTest, LegacyPositionMakesTruePositionForCircles) {
  global_UseLegacyDimensions = 1;
  auto* circle = new Feature(&program, 2, 202);
  ASSERT_EQ(circle->InsertAtEnd(0, 0), 0);
  world.flags = AUTODIM_LOCATION | AUTODIM_POSITION | AUTODIM_FORM;
  CVTXcommand* cursor = circle;
  auto_dimension_feature(&program, &cursor, 1, 1);
  EXPECT_EQ(world.made, (std::vector<int>{2, FCF_CIRCULARITY}));
  EXPECT_EQ(circle->GetNext()->GetNext(), cursor);
}
