#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"
#include "platform/afx/CException.h"
#include "platform/win/CWnd.h"
#include "suite/GEOMIXU/GEOMIXU.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class GraphicsView : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GraphicsServices();
    program.GraphicsView = &view;
    view.SetData(program.DisplayData.get());
  }
  void TearDown() override { GraphicsServices() = saved; }
  long Point(int list, const CPoint3& p, CVTXcommand* owner = nullptr) {
    CGraphicsDrawRequest r;
    r.List = list;
    r.Owner = owner;
    return program.AddGraphicsPoint(r, p, 1.0);
  }
  CGraphicsServices saved;
  CVTXpart_program program;
  CGDispView view;
};

int Collect(long id, void*, void* data) {
  static_cast<std::vector<long>*>(data)->push_back(id);
  return 1;
}

TEST_F(GraphicsView, SelectionInIdOrderAndInPickOrder) {
  const long a = Point(30, CPoint3(0, 0, 0)), b = Point(30, CPoint3(1, 0, 0)), c = Point(31, CPoint3(2, 0, 0));
  program.SelectGraphicsElement(c, 0);
  program.SelectGraphicsElement(a, 0);
  program.SelectGraphicsElement(b, 0);
  program.UnselectGraphicsElement(a, 0);
  program.SelectGraphicsElement(a, 0);
  std::vector<long> byId, picked;
  EXPECT_EQ(program.EnumSelectedGraphics(Collect, &byId), 3);
  EXPECT_EQ(program.EnumOrderedSelectedGraphics(Collect, &picked), 3);
  EXPECT_EQ(byId, (std::vector<long>{a, b, c}));
  EXPECT_EQ(picked, (std::vector<long>{c, b, a}));
  EXPECT_EQ(program.GetNextOrderedSelection(b), a);
  EXPECT_EQ(program.GetNextGraphicsSelection(c), 0);
  program.DeleteGraphicsElement(b);  // a deleted element drops out of both walks
  EXPECT_EQ(program.GetNextOrderedSelection(c), a);
  program.UnselectGraphics(-1);
  EXPECT_EQ(program.GetNextOrderedSelection(0), 0);
}

TEST_F(GraphicsView, TemporaryDisableKeepsTheSelectableLists) {
  const long a = Point(30, CPoint3());
  program.EnableGraphicsSelection(30);
  EXPECT_EQ(program.IsGraphicsElementSelectable(a), 1);
  EXPECT_EQ(program.DisableGraphicsSelectionTemporarily(), 1);
  EXPECT_EQ(program.IsGraphicsElementSelectable(a), 0);
  EXPECT_EQ(program.DisableGraphicsSelectionTemporarily(), 0);  // already aside: not lost
  EXPECT_EQ(program.ReenableGraphicsSelection(), 1);
  EXPECT_EQ(program.IsGraphicsListSelectable(30), 1);
  program.HideGraphicsElement(a);
  EXPECT_EQ(program.IsGraphicsElementSelectable(a), 0);

  EXPECT_EQ(program.ChangeGraphicsSelectionLists(0, 1, -1, -1), 1);
  EXPECT_EQ(program.ChangeGraphicsSelectionOrder(1), 1);
  EXPECT_EQ(program.ChangeGraphicsSelectionOrder(1), 0);  // already first
  EXPECT_EQ(view.SelectionOrder(), (std::vector<int>{1, 0}));
}

TEST_F(GraphicsView, RotationToTheViewAndBackIsTheSameDirection) {
  CTransform r(CPoint3(1, 1, 1), CPoint3(), 0);
  program.SetGraphicsRotation(r);
  program.QuickFixTransform = CTransform(CPoint3(0, 1, 0), CPoint3(5, 5, 5), 0);
  const double in[3] = {0.3, -0.2, 0.9};
  double screen[3], back[3];
  ASSERT_EQ(program.RotateGraphicsToView(in, screen), 1);
  ASSERT_EQ(program.RotateGraphicsFromView(screen, back), 1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], in[i], 1e-12);
  EXPECT_NEAR(std::hypot(screen[0], screen[1], screen[2]), std::hypot(in[0], in[1], in[2]), 1e-12);
  const double bad[3] = {kNaN, 0, 0};
  EXPECT_EQ(program.RotateGraphicsToView(bad, screen), 0);
}

TEST_F(GraphicsView, ScaleToFitCentresWhatIsShown) {
  Point(30, CPoint3(0, 0, 0));
  Point(30, CPoint3(100, 50, 0));
  Point(31, CPoint3(1000, 1000, 0));
  program.HideGraphicsList(31, 0);
  program.ScaleGraphicsToFit();
  CPoint3 offset;
  program.GetGraphicsOffset(offset);
  EXPECT_EQ(offset, CPoint3(50, 25, 0));
  EXPECT_DOUBLE_EQ(program.GetGraphicsScale(), 0.9 * 640 / 100);
  const POINT corner = view.ModelToScreen(CPoint3(100, 50, 0));
  EXPECT_EQ(corner.x, 320 + 288);
}

TEST_F(GraphicsView, AnimationAndCollisionDetection) {
  program.QuickFixTransform = CTransform(CPoint3(0, 0, 1), CPoint3(1, 2, 3), 0);
  EXPECT_EQ(program.AnimateProbe(26, CPoint3(1, 2, 3)), 1);
  ASSERT_NE(view.AnimatedPosition(26), nullptr);
  EXPECT_EQ(*view.AnimatedPosition(26), CPoint3(0, 0, 0));
  EXPECT_EQ(program.AnimateProbe(26, CPoint3(kNaN, 0, 0)), 0);

  EXPECT_EQ(program.EnableCollisionDetection(), 1);
  EXPECT_EQ(program.DisplayData->IsCollDetectEnabled(), 6);
  EXPECT_EQ(program.DisplayData->CollDetectLists().size(), 9u);  // all lists and 8 probe lists
  EXPECT_EQ(program.DisableCollisionDetection(), 1);
  EXPECT_EQ(program.DisplayData->IsCollDetectEnabled(), 0);
}

struct ChartData {
  int unused = 0;
} g_chart;

TEST_F(GraphicsView, ChartsAndPicturesKeepTheHiddenStateOfTheOwnersElement) {
  auto* owner = reinterpret_cast<CVTXcommand*>(&g_chart);  // only compared, never used
  CGraphicsDrawRequest r;
  r.Owner = owner;
  r.List = 40;
  const long first = program.AddGraphicsSpcChart(r, &g_chart, CPoint3(1, 1, 1), CPoint3());
  ASSERT_NE(first, 0);
  EXPECT_EQ(program.DisplayData->Find(first)->Params.Kind, 10);
  program.HideGraphicsElement(first);
  program.HideElementText(first, 2);
  program.DeleteGraphicsElement(first);  // gone: nothing to keep
  const long second = program.AddGraphicsSpcChart(r, &g_chart, CPoint3(1, 1, 1), CPoint3());
  EXPECT_FALSE(program.IsGraphicsElementHidden(second));
  program.HideGraphicsElement(second);
  program.HideElementText(second, 2);
  const CPoint3 leaders[2] = {CPoint3(0, 0, 0), CPoint3(1, 0, 0)};
  const long picture = program.AddGraphicsBitmapWithLeaders(r, &g_chart, CPoint3(), leaders, 2, 1);
  ASSERT_NE(picture, 0);
  const GElement* e = program.DisplayData->Find(picture);
  EXPECT_EQ(e->Params.Kind, 12);
  EXPECT_EQ(e->Params.Style, 21);
  EXPECT_EQ(e->Points.size(), 3u);
  EXPECT_TRUE(e->Hidden);
  EXPECT_TRUE(e->TextHidden[2]);
  EXPECT_FALSE(e->TextHidden[0]);
}

TEST_F(GraphicsView, NonFiniteInputAddsNothing) {
  const CPoint3 bad(0, kNaN, 0), good(1, 2, 3);
  const CPoint3 pair[2] = {good, bad};
  const COLORREF colours[2] = {1, 2};
  CGraphicsDrawRequest r;
  r.List = 40;
  EXPECT_EQ(program.AddGraphicsPointset(pair, 2, nullptr, L"set", nullptr), 0);
  EXPECT_EQ(program.AddGraphicsPointCloud(r, pair, pair, colours, 2), 0);
  EXPECT_EQ(program.AddGraphicsSpcChart(r, &g_chart, bad, good), 0);
  EXPECT_EQ(program.AddGraphicsBitmapWithLeaders(r, &g_chart, good, pair, 2, 0), 0);
  EXPECT_EQ(program.AddGraphicsLabel(r, &bad, L"x", nullptr, 40), 0);
  EXPECT_EQ(program.AddGraphicsLabel(r, &good, L"x", &bad, 40), 0);
  EXPECT_TRUE(program.IsGraphicsListEmpty(-1));

  const CPoint3 normals[2] = {CPoint3(0, 0, 1), CPoint3(0, 0, 1)};
  const CPoint3 points[2] = {good, good};
  const long cloud = program.AddGraphicsPointCloud(r, points, normals, colours, 2);
  ASSERT_NE(cloud, 0);
  EXPECT_EQ(program.DisplayData->Find(cloud)->Params.Kind, 11);
  EXPECT_EQ(program.DisplayData->Find(cloud)->Colors.size(), 2u);
}

TEST_F(GraphicsView, OwnersAndDataOfElements) {
  int a = 0, b = 0, data = 0;
  auto* ownerA = reinterpret_cast<CVTXcommand*>(&a);
  auto* ownerB = reinterpret_cast<CVTXcommand*>(&b);
  const long e1 = Point(30, CPoint3(), ownerA), e2 = Point(31, CPoint3(), ownerA);
  EXPECT_EQ(program.ReplaceElementAppID(ownerA, ownerB), 2);
  EXPECT_EQ(program.GetElementCommand(e2), ownerB);
  EXPECT_EQ(program.SetElementAppData(e1, &data), 1);
  EXPECT_EQ(program.GetElementAppData(e1), &data);
  EXPECT_EQ(program.SetElementAppData(999, &data), 0);
}

TEST(GraphicsViewNeutral, WithoutAViewOrDisplayData) {
  CVTXpart_program p;
  p.DisplayData.reset();
  const double in[3] = {1, 0, 0};
  double out[3];
  EXPECT_EQ(p.RotateGraphicsToView(in, out), 0);
  EXPECT_EQ(p.GetNextGraphicsSelection(0), 0);
  EXPECT_EQ(p.EnableCollisionDetection(), 0);
  EXPECT_EQ(p.GetGraphicsBackgroundColor(), 0u);
  EXPECT_EQ(p.AnimateProbe(26, CPoint3()), 0);
  CGraphicsDrawRequest r;
  const CPoint3 c;
  EXPECT_EQ(p.AddGraphicsLabel(r, &c, L"x", nullptr, 30), 0);
}

// ---- labels, handles and lamps ----

TEST_F(GraphicsView, LabelsTakeTheHiddenTextsOfTheirOwnersLastLabel) {
  int owner = 0;
  auto* command = reinterpret_cast<CVTXcommand*>(&owner);
  CGraphicsDrawRequest r;
  r.Owner = command;
  r.Type = 6;  // plain text: no feature deviations are asked for
  const CPoint3 at(1, 2, 3), leader(4, 5, 6);
  const long first = program.AddGraphicsLabel(r, &at, L"CIR1", &leader, 40);
  ASSERT_NE(first, 0);
  const GElement* e = program.DisplayData->Find(first);
  EXPECT_EQ(e->Text, CString(L"CIR1"));
  EXPECT_EQ(e->Points, (std::vector<CPoint3>{at, leader}));
  program.HideElementText(first, 1);
  const long second = program.AddGraphicsLabel(r, &at, L"CIR1", nullptr, 40);
  EXPECT_TRUE(program.DisplayData->Find(second)->TextHidden[1]);
  EXPECT_EQ(program.DisplayData->Find(second)->Points.size(), 2u);  // a leader of one point
}

TEST_F(GraphicsView, HandlesAreHitWithinFivePixels) {
  // A square of 100 units at scale 1: one unit is one pixel.
  program.HandlePoints[0] = CPoint3(-50, 50, 0);
  program.HandlePoints[1] = CPoint3(50, 50, 0);
  program.HandlePoints[2] = CPoint3(-50, -50, 0);
  program.HandlePoints[3] = CPoint3(50, -50, 0);
  struct Case {
    CPoint3 at;
    int hit;
    CPoint3 offset;
  };
  const Case centre[] = {
      {CPoint3(4, 50, 0), 1, CPoint3(0, 50, 0)},  // 4 pixels from the top midpoint
      {CPoint3(5, 50, 0), 0, CPoint3()},          // 5 pixels: not hit
      {CPoint3(0, 3, 0), 1, CPoint3(0, 0, 0)},    // the centre
      {CPoint3(50, 0, 0), 1, CPoint3(50, 0, 0)},
  };
  for (const Case& c : centre) {
    CPoint3 offset;
    EXPECT_EQ(program.HitTestCentreHandles(c.at, offset), c.hit) << c.at.x << "," << c.at.y;
    if (c.hit) {
      EXPECT_EQ(offset, c.offset);
    }
  }
  double angle = 0.0;
  EXPECT_EQ(program.HitTestCornerHandles(CPoint3(52, 48, 0), angle), 1);
  // (+X,+Y) lies up and to the right: -45 degrees on the screen, plus a turn.
  EXPECT_NEAR(angle, 2.0 * std::numbers::pi - std::numbers::pi / 4, 1e-12);
  EXPECT_EQ(program.HitTestCornerHandles(CPoint3(0, 0, 0), angle), 0);

  GraphicsServices().AnyArmMoving = [](CVTXpart_program*) { return 1; };
  CPoint3 offset;
  EXPECT_EQ(program.HitTestCentreHandles(CPoint3(0, 0, 0), offset), 0);
}

int g_installedLamps = 0;

TEST_F(GraphicsView, LampSettingsSumAndClampTheColours) {
  GraphicsServices().InstalledLampCount = [](CVTXpart_program*) { return g_installedLamps; };
  GraphicsServices().LampValues = [](CVTXpart_program*, int lamp, int request, CLampValues& out) {
    static const int sectors = 7;
    const CLampValues lamps[4] = {{1, 1, 200, 10, 0, 0, nullptr},
                                  {2, 0, 100, 20, 5, 0, nullptr},
                                  {3, 0, 0, 0, 0, 80, nullptr},
                                  {1, 4, 0, 0, 0, 0, &sectors}};
    if (lamp < 0 || lamp > 3) return 0;
    out = lamps[lamp];
    if (request == 0) out.Level = 0;
    return 1;
  };
  int level = 0, sectorCount = 0;
  COLORREF colour = 0;
  const void* sectors = nullptr;
  g_installedLamps = 4;
  program.GetLampSettings(level, colour, sectors, sectorCount, 1);
  EXPECT_EQ(colour, 255u | 30u << 8 | 5u << 16);  // red 300 clamped
  EXPECT_EQ(level, 80);
  EXPECT_EQ(sectorCount, 4);
  EXPECT_NE(sectors, nullptr);
  g_installedLamps = 0;  // none installed: lamp 0's colour and lamp 1's level
  program.GetLampSettings(level, colour, sectors, sectorCount, 1);
  EXPECT_EQ(colour, 200u | 10u << 8);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(sectors, nullptr);
}

HBITMAP g_shown = nullptr;
int g_shownWidth = 0;

TEST_F(GraphicsView, SimulatedCameraImageHasTheLiveViewsSize) {
  GraphicsServices().IsVisionMachine = [](CVTXpart_program*) { return 1; };
  GraphicsServices().HasLiveImageView = [](CVTXpart_program*) { return 1; };
  GraphicsServices().LiveImageState = [](CVTXpart_program*) { return 1; };
  GraphicsServices().LiveImageSize = [](CVTXpart_program*, int& w, int& h) {
    w = 64;
    h = 48;
    return 1;
  };
  GraphicsServices().ShowSimulatedImage = [](CVTXpart_program*, HBITMAP image) {
    BITMAP bm{};
    GetObject(image, sizeof bm, &bm);
    g_shownWidth = bm.bmWidth;
    g_shown = image;
  };
  program.CameraField1 = 120;
  program.CameraField2 = 90;
  EXPECT_EQ(program.DrawSimulatedCameraImage(), 0);  // not enabled
  program.SimulatedCameraEnabled = 1;
  EXPECT_EQ(program.DrawSimulatedCameraImage(), 1);  // without a CAD rendering: the state
  EXPECT_EQ(g_shown, nullptr);
  view.SetCadRendering(1);
  program.SetSimulatedMaterialColour(0x00FF00);
  EXPECT_EQ(view.GetMaterialColor(), 0x00FF00u);
  EXPECT_NE(g_shown, nullptr);
  EXPECT_EQ(g_shownWidth, 64);
}

int g_rebuilds = 0;

TEST_F(GraphicsView, RefreshShowsTheArmsProbeListsAndRebuildsAnEmptyDrawingOnce) {
  GraphicsServices().HasActiveProbe = [](CVTXpart_program*) { return 1; };
  GraphicsServices().RebuildActiveProbeDrawing = [](CVTXpart_program*) { ++g_rebuilds; };
  g_rebuilds = 0;
  for (int list = 26; list <= 29; ++list) program.HideGraphicsList(list, 0);
  program.HideGraphicsList(15, 0);
  program.RefreshGraphicsLists(1);
  for (int list = 26; list <= 29; ++list) EXPECT_FALSE(program.IsGraphicsListHidden(list)) << list;
  EXPECT_TRUE(program.IsGraphicsListHidden(15));  // arm 2 not asked for
  EXPECT_EQ(g_rebuilds, 1);

  // An arm with its own display object whose master list is shown keeps its lists.
  int armObject = 0;
  program.ArmObjects[0] = &armObject;
  program.HideGraphicsList(27, 0);
  program.RefreshGraphicsLists(1);
  EXPECT_TRUE(program.IsGraphicsListHidden(27));
  program.ArmObjects[0] = nullptr;

  GraphicsServices().HasActiveProbe = nullptr;  // no active probe: nothing
  program.RefreshGraphicsLists(1);
  EXPECT_TRUE(program.IsGraphicsListHidden(27));
}

TEST_F(GraphicsView, VisionArcsAndProbeListTransforms) {
  const long circle = program.AddVisionCircle(CPoint3(), CPoint3(0, 0, 1), 2.0, 255);
  ASSERT_NE(circle, 0);
  EXPECT_EQ(program.DisplayData->Find(circle)->Params.List, 58);
  EXPECT_EQ(program.DisplayData->Find(circle)->Points.size(), 38u);
  EXPECT_EQ(program.AddVisionArc(CPoint3(), CPoint3(0, 0, 1), kNaN, 0, 90, 255), 0);

  // Only list 27's collection holds a probe component; it is shifted by the head.
  GraphicsServices().ProbeComponentTransform = [](CVTXpart_program*, long collection, CTransform& out) {
    if (collection != 7) return 0;
    out = CTransform();
    return 1;
  };
  GraphicsServices().ProbeHeadTransform = [](CVTXpart_program*, CTransform& out) {
    out = CTransform(CPoint3(0, 0, 1), CPoint3(0, 0, 10), 0);
    return 1;
  };
  program.SetListProbeCollection(27, 7);
  program.UpdateProbeListTransforms(1);
  EXPECT_EQ(program.DisplayData->GetListTransform(26), nullptr);
  ASSERT_NE(program.DisplayData->GetListTransform(27), nullptr);
  CPoint3 origin;
  program.DisplayData->GetListTransform(27)->GetOrigin(origin);
  EXPECT_EQ(origin, CPoint3(0, 0, 10));
}

TEST_F(GraphicsView, DialogMovesToTheMainFramesFarEdge) {
  GraphicsServices().LiveViewFrameRects = [](CVTXpart_program*, RECT& main, RECT& frame) {
    main = {0, 0, 1000, 800};
    frame = {0, 0, 600, 800};  // the program's frame on the left: dialogs go right
    return 1;
  };
  CWnd dialog;
  dialog.MoveWindow(10, 100, 200, 300);
  program.MoveWndClearOfLiveView(&dialog);
  RECT r;
  dialog.GetWindowRect(&r);
  EXPECT_EQ(r.left, 800);
  EXPECT_EQ(r.right, 1000);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.bottom, 400);
}

CVTXpart_program* g_drawnInto = nullptr;

TEST_F(GraphicsView, PartModelIsRedrawnIntoListZeroAndTheViewKept) {
  GraphicsServices().CadCollectionIsEmpty = [](CVTXpart_program*, WORD c) { return c == 9 ? 1 : 0; };
  GraphicsServices().DrawCadCollection = [](CVTXpart_program* p, WORD) {
    g_drawnInto = CVTXpart_program::CadDrawTarget();
    CGraphicsDrawRequest r;
    r.List = 0;
    p->AddGraphicsPoint(r, CPoint3(), 1.0);
    p->SetGraphicsScale(7.0);  // drawing may move the view
  };
  Point(1, CPoint3(5, 5, 5));  // an old drawing on list 1 goes
  program.SetGraphicsScale(2.0);
  program.RedrawCadModel(4, 1);
  EXPECT_EQ(g_drawnInto, &program);
  EXPECT_EQ(CVTXpart_program::CadDrawTarget(), nullptr);
  EXPECT_EQ(program.CadModel, 4);
  EXPECT_EQ(program.DisplayData->Elements(0).size(), 1u);
  EXPECT_TRUE(program.IsGraphicsListEmpty(1));
  EXPECT_EQ(program.GetGraphicsScale(), 2.0);
  EXPECT_EQ(program.DisplayData->CollectionLevelResets(), 1);

  program.RedrawCadModel(9, 0);  // an empty model is forgotten
  EXPECT_EQ(program.CadModel, 0);
  EXPECT_TRUE(program.IsGraphicsListEmpty(0));
}

TEST_F(GraphicsView, CollectionsOfArmsAndExtraLists) {
  const WORD extra = program.CreateExtraCollection(60);
  ASSERT_NE(extra, 0);
  EXPECT_EQ(program.DisplayData->GetListProbeCollection(60), extra);
  EXPECT_EQ(program.CreateExtraCollection(58), 0);
  EXPECT_EQ(program.CreateArmProbeCollection(0, 4), 0);
  EXPECT_EQ(program.CreateArmComponentCollection(0, 7, 0), 0);
  const WORD first = program.CreateArmProbeCollection(1, 0);
  const WORD second = program.CreateArmProbeCollection(1, 0);  // replaces the first
  EXPECT_NE(second, 0);
  EXPECT_EQ(program.ArmProbeCollections[1][0], second);
  (void)first;
  Point(27, CPoint3());
  program.ClearArmProbeDrawing(1);
  EXPECT_TRUE(program.IsGraphicsListEmpty(27));
  EXPECT_EQ(program.ArmProbeCollections[1][0], 0);
  program.ClearListCollection(60);
  EXPECT_EQ(program.ExtraCollections[1], 0);
  EXPECT_EQ(program.DisplayData->GetListProbeCollection(60), 0);
}

TEST_F(GraphicsView, VisionOverlayPointsGoIntoTheImageFrame) {
  GraphicsServices().ImageTransform = [](CVTXpart_program*, CTransform& out) {
    out = CTransform(CPoint3(0, 0, 1), CPoint3(10, 0, 0), 0);  // the image starts 10 along X
    return 1;
  };
  const long point = program.AddVisionPoint(CPoint3(12, 1, 0), 255, 1.0, 0);
  ASSERT_NE(point, 0);
  EXPECT_EQ(program.DisplayData->Find(point)->Points[0], CPoint3(2, 1, 0));
  const CPoint3 line[2] = {CPoint3(10, 0, 0), CPoint3(11, 0, 0)};
  const long polyline = program.AddVisionPolyline(line, 2, 255, 1, 0);
  ASSERT_NE(polyline, 0);
  EXPECT_EQ(program.DisplayData->Find(polyline)->Points[1], CPoint3(1, 0, 0));
  EXPECT_EQ(program.DisplayData->Find(polyline)->Params.Flags, 32u);
}

TEST(GraphicsCollections, AProgramDestroysItsCollections) {
  WORD made = 0;
  {
    CVTXpart_program p;
    made = p.CreateArmProbeCollection(0, 1);
    ASSERT_NE(made, 0);
    EXPECT_TRUE(CADCollShowTestPnt(made, std::array<double, 3>{0, 0, 0}.data(), std::array<double, 3>{0, 0, 1}.data()));
  }
  const double p[3] = {0, 0, 0}, v[3] = {0, 0, 1};
  EXPECT_FALSE(CADCollShowTestPnt(made, p, v));  // unknown once the program is gone
}

double g_tipRadius = 1.0;

TEST_F(GraphicsView, CrossMarkerWithArrowOfTwiceTheTipRadiusAndOffset) {
  GraphicsServices().ActiveTipRadius = [](CVTXpart_program*) { return g_tipRadius; };
  GraphicsServices().ListProbeOffset = [](CVTXpart_program*, int) { return 0.5; };
  g_tipRadius = 1.0;
  program.CurrentMarkerIndex = 2;
  CGraphicsDrawRequest r;
  const CPoint3 centre(1, 1, 1), vector(0, 0, 2);
  const long marker = program.AddGraphicsCrossMarker(r, &centre, &vector, 0.5, 30, 1);
  ASSERT_NE(marker, 0);
  ASSERT_EQ(program.MarkerArrows.size(), 3u);
  const GElement* arrow = program.DisplayData->Find(program.MarkerArrows[2]);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->Params.Color, 255u);
  EXPECT_EQ(arrow->Points[1], CPoint3(1, 1, 4));  // 2 x (1 + 0.5) along the vector

  g_tipRadius = kNaN;  // the arrow cannot be drawn: the command handler gets an exception
  bool thrown = false;
  try {
    program.AddGraphicsCrossMarker(r, &centre, &vector, 0.5, 30, 1);
  } catch (CException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

}  // namespace
