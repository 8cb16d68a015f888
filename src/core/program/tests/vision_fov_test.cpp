#include <gtest/gtest.h>

#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"

namespace {

int g_visionProbe = 1;

class VisionFov : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GraphicsServices();
    GraphicsServices().IsVisionMachine = [](CVTXpart_program*) { return 1; };
    GraphicsServices().IsVisionProbe = [](CVTXpart_program*) { return g_visionProbe; };
    g_visionProbe = 1;
    program.GraphicsView = &view;
    view.SetData(program.DisplayData.get());
  }
  void TearDown() override { GraphicsServices() = saved; }
  // How many times the symbol was drawn: each drawing puts four points on list 57.
  size_t Points() const { return program.DisplayData->Elements(57).size(); }
  const GFovSymbol* Symbol() const { return program.DisplayData->FindFOVSymbol(-99); }

  CGraphicsServices saved;
  CVTXpart_program program;
  CGDispView view;
};

TEST_F(VisionFov, DrawsCornersAndSymbol) {
  const CPoint3 c(10, 20, 5);
  program.DrawVisionFOV(&c, 4.0, 3.0, 1, 1, 1, 0);
  ASSERT_NE(Symbol(), nullptr);
  EXPECT_EQ(Points(), 4u);
  EXPECT_EQ(program.FovCorners[0], CPoint3(8, 21.5, 5));   // (-X,+Y)
  EXPECT_EQ(program.FovCorners[3], CPoint3(12, 18.5, 5));  // (+X,-Y)
  // The record holds (-X,-Y), (+X,-Y), (+X,+Y), (-X,+Y).
  EXPECT_EQ(Symbol()->Corners[0], 8.0);
  EXPECT_EQ(Symbol()->Corners[1], 18.5);
  EXPECT_EQ(Symbol()->Corners[9], 8.0);
  EXPECT_EQ(Symbol()->Corners[10], 21.5);
  EXPECT_DOUBLE_EQ(Symbol()->Sizes[0], 0.1);
  EXPECT_DOUBLE_EQ(Symbol()->Sizes[1], 0.25);  // no machine state yet
  EXPECT_DOUBLE_EQ(Symbol()->Sizes[2], 0.2);
  EXPECT_DOUBLE_EQ(Symbol()->Sizes[3], 0.1);
  EXPECT_EQ(Symbol()->Colors[0], 65280u);
  EXPECT_TRUE(program.DisplayData->IsFOVSymbolShown(-99));
  EXPECT_FALSE(program.IsGraphicsListHidden(57));
}

TEST_F(VisionFov, RedrawsOnlyOnChange) {
  const CPoint3 c(10, 20, 5);
  program.DrawVisionFOV(&c, 4.0, 3.0, 1, 1, 1, 0);
  const long first = program.DisplayData->GetNext(57, 0);
  program.DrawVisionFOV(&c, 4.0, 3.0, 1, 1, 1, 0);
  const CPoint3 nudged(10.00005, 20, 5);  // within 0.0001 inch
  program.DrawVisionFOV(&nudged, 4.0, 3.0, 1, 1, 1, 0);
  EXPECT_EQ(program.DisplayData->GetNext(57, 0), first);
  EXPECT_EQ(program.CameraPosition, c);
  program.DrawVisionFOV(&c, 4.0, 3.0, 1, 1, 1, 1);  // forced
  EXPECT_NE(program.DisplayData->GetNext(57, 0), first);
  EXPECT_EQ(Points(), 4u);
}

TEST_F(VisionFov, BadSizesAndMissingCentreChangeNothing) {
  const CPoint3 c(1, 1, 1);
  program.DrawVisionFOV(&c, 0.0, 3.0, 1, 1, 1, 1);
  program.DrawVisionFOV(&c, 4.0, -1.0, 1, 1, 1, 1);
  program.DrawVisionFOV(nullptr, 4.0, 3.0, 1, 1, 1, 1);
  EXPECT_EQ(Symbol(), nullptr);
  EXPECT_EQ(program.CameraField1, 0.0);
  EXPECT_EQ(program.CameraPosition, CPoint3());
}

TEST_F(VisionFov, MagnificationModeDropsTwoSizeMarks) {
  const CPoint3 c(0, 0, 0);
  program.DrawVisionFOV(&c, 6.0, 3.0, 1, 1, 1, 0);
  program.SetFovMode(3, nullptr);
  ASSERT_NE(Symbol(), nullptr);
  EXPECT_EQ(Symbol()->Sizes[1], 0.0);
  EXPECT_EQ(Symbol()->Sizes[2], 0.0);
  program.SetFovMode(0, nullptr);
  EXPECT_GT(Symbol()->Sizes[1], 0.0);
}

TEST_F(VisionFov, HiddenWithoutVisionProbeAndOnOtherMachines) {
  const CPoint3 c(0, 0, 0);
  program.DrawVisionFOV(&c, 6.0, 3.0, 1, 1, 1, 0);
  g_visionProbe = 0;
  program.DrawVisionFOV(&c, 6.0, 3.0, 1, 1, 1, 1);
  EXPECT_FALSE(program.DisplayData->IsFOVSymbolShown(-99));
  EXPECT_TRUE(program.IsGraphicsListHidden(57));
  GraphicsServices().IsVisionMachine = nullptr;
  g_visionProbe = 1;
  program.DrawVisionFOV(&c, 6.0, 3.0, 1, 1, 1, 1);
  EXPECT_FALSE(program.DisplayData->IsFOVSymbolShown(-99));
}

}  // namespace
