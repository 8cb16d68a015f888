#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandServices.h"
#include "core/command/command.h"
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

// An alignment whose part frame lies 100 along machine X.
class CShiftAlignment : public CVTXcommand {
 public:
  CShiftAlignment() : CVTXcommand(nullptr) {}
  void aaforw(int, int, double* in, double* out, int, CVTXcommand*) override {
    out[0] = in[0] - 100, out[1] = in[1], out[2] = in[2];
  }
  void aaback(int, int, double* in, double* out, int, CVTXcommand*) override {
    out[0] = in[0] + 100, out[1] = in[1], out[2] = in[2];
  }
};
CShiftAlignment* g_alignment = nullptr;

// A camera of 640 x 480 pixels of 0.01 with its optical centre 10 pixels right of and
// 10 pixels below the image centre.
int Camera(CVTXpart_program*, CCameraImageGeometry& g) {
  g = {330, 250, 640, 480, 0.01, 0.01};
  return 1;
}

TEST_F(VisionFov, CentreIsCorrectedForTheOpticalCentre) {
  GraphicsServices().CameraImage = Camera;
  const CPoint3 c(10, 20, 5);
  program.DrawVisionFOV(&c, 4.0, 3.0, 1, 1, 1, 0);
  EXPECT_NEAR(program.CameraPosition.x, 9.9, 1e-12);
  EXPECT_NEAR(program.CameraPosition.y, 20.1, 1e-12);
}

TEST_F(VisionFov, CornersAreLaidOutAlongTheCameraAxesInMachineCoordinates) {
  CShiftAlignment alignment;
  g_alignment = &alignment;
  CommandServices().CurrentAlignment = [](CVTXpart_program*) -> CVTXcommand* { return g_alignment; };
  // A camera turned a quarter turn: its image X runs along the machine's Y.
  GraphicsServices().CameraImageAxes = [](CVTXpart_program*, CPoint3& x, CPoint3& y) {
    x = CPoint3(0, 1, 0);
    y = CPoint3(-1, 0, 0);
    return 1;
  };
  const CPoint3 c(10, 20, 5);
  program.DrawVisionFOV(&c, 4.0, 2.0, 1, 1, 1, 0);
  // Through the machine frame and back the corners are where the part puts them.
  EXPECT_EQ(program.FovCorners[0], CPoint3(9, 18, 5));   // M - aX + bY
  EXPECT_EQ(program.FovCorners[3], CPoint3(11, 22, 5));  // M + aX - bY
  EXPECT_EQ(program.FovAlignment, &alignment);
  g_alignment = nullptr;
}

double g_liveMagnification = 0.0;

TEST_F(VisionFov, MagnificationForAFieldAndFromACorner) {
  GraphicsServices().CameraImage = Camera;
  GraphicsServices().MagnificationForPixelSize = [](CVTXpart_program*, double pixel, double& m) {
    m = 1.0 / pixel;
    return 1;
  };
  GraphicsServices().MagnificationToProgramUnits = [](CVTXpart_program*, double m) { return 1.0 / m; };
  GraphicsServices().SetLiveViewMagnification = [](CVTXpart_program*, double m) { g_liveMagnification = m; };
  program.SetMagnificationForFov(6.4, 3.0, 1);  // 0.01 a pixel across is the larger
  EXPECT_NEAR(program.CameraField1, 6.4, 1e-12);
  EXPECT_NEAR(program.CameraField2, 4.8, 1e-12);

  program.CameraPosition = CPoint3(10, 20, 5);
  program.SetFovFromCorner(CPoint3(13, 22, 0), 1);  // a field of 6 x 4
  EXPECT_NEAR(program.CameraField1, 6.0, 1e-12);
  EXPECT_NEAR(program.CameraField2, 4.5, 1e-12);

  program.SetMagnificationForFov(12.8, 1.0, 0);
  EXPECT_NEAR(g_liveMagnification, 50.0, 1e-9);
  EXPECT_EQ(program.FovMode, 0);
  const double before = program.CameraField1;
  GraphicsServices().MagnificationForPixelSize = nullptr;  // no magnification object
  program.SetMagnificationForFov(64.0, 48.0, 1);
  EXPECT_EQ(program.CameraField1, before);
}

TEST_F(VisionFov, ResetOfArmGraphicsClearsTheArmsProbeLists) {
  GraphicsServices().MachinePosition = [](CVTXpart_program*, int, CPoint3& out) {
    out = CPoint3(1, 2, 3);
    return 1;
  };
  program.CameraField1 = 4.0;
  program.CameraField2 = 3.0;
  for (int list : {26, 29, 15, 18}) {
    CGraphicsDrawRequest r;
    r.List = list;
    program.AddGraphicsPoint(r, CPoint3(), 1.0);
  }
  program.CreateArmProbeCollection(0, 0);
  program.CreateArmComponentCollection(0, 6, 1);
  program.CreateArmProbeCollection(1, 1);
  program.ResetArmGraphics(1);
  EXPECT_TRUE(program.IsGraphicsListEmpty(26));
  EXPECT_TRUE(program.IsGraphicsListEmpty(29));
  EXPECT_FALSE(program.IsGraphicsListEmpty(15));
  EXPECT_EQ(program.ArmProbeCollections[0][0], 0);
  EXPECT_EQ(program.ArmComponentCollections[1][0][6], 0);
  EXPECT_NE(program.ArmProbeCollections[1][1], 0);  // arm 2's stays
  program.DestroyAllCadCollections();
  EXPECT_EQ(program.CameraPosition, CPoint3(1, 2, 3));  // the field follows the machine
}

int g_handles[2];

TEST_F(VisionFov, CadElementsAreHighlightedByName) {
  // Two objects named "FACE": the handles come round to the first again.
  GraphicsServices().CadObjectHandle = [](CVTXpart_program*, const CString& name, void* previous) -> void* {
    if (name != L"FACE") return nullptr;
    return previous == &g_handles[0] ? &g_handles[1] : &g_handles[0];
  };
  long elements[2];
  for (int i = 0; i < 2; ++i) {
    CGraphicsDrawRequest r;
    r.List = 0;
    r.Owner = reinterpret_cast<CVTXcommand*>(&g_handles[i]);
    elements[i] = program.AddGraphicsPoint(r, CPoint3(), 1.0);
  }
  EXPECT_EQ(program.HighlightCadElement(L"FACE", 0), 1);
  EXPECT_EQ(program.CountHighlightedElements(0, 0), 1);
  EXPECT_EQ(program.HighlightCadElement(L"FACE", 1), 1);
  EXPECT_EQ(program.CountHighlightedElements(0, 0), 2);
  EXPECT_EQ(program.UnhighlightCadElement(L"FACE", 1), 1);
  EXPECT_EQ(program.CountHighlightedElements(0, 0), 0);
  EXPECT_EQ(program.HighlightCadElement(L"EDGE", 1), 0);
  (void)elements;
}

TEST_F(VisionFov, NothingChangesWhileTheViewTimerRuns) {
  GraphicsServices().ViewTimerRunning = [](CVTXpart_program*) { return 1; };
  const CPoint3 c(10, 20, 5);
  program.DrawVisionFOV(&c, 4.0, 3.0, 1, 1, 1, 1);
  EXPECT_EQ(Symbol(), nullptr);
  EXPECT_EQ(program.CameraPosition, CPoint3());
}

int g_timing = 0;

TEST_F(VisionFov, VisionTimingStartsAndStopsWithTheExecution) {
  GraphicsServices().HasLiveImageView = [](CVTXpart_program*) { return 1; };
  GraphicsServices().StartLiveViewTiming = [](CVTXpart_program*) { ++g_timing; };
  GraphicsServices().StopLiveViewTiming = [](CVTXpart_program*) { --g_timing; };
  program.NotifyVisionTME(16);
  EXPECT_EQ(program.VisionTME.FlagByte, 1);
  EXPECT_EQ(g_timing, 1);
  program.NotifyVisionTME(8);
  EXPECT_EQ(g_timing, 1);
  program.NotifyVisionTME(32);
  EXPECT_EQ(g_timing, 0);
}

}  // namespace
