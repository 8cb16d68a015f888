#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"

namespace {

class GraphicsFacade : public ::testing::Test {
 protected:
  void SetUp() override { program.GraphicsView = &view; view.SetData(program.DisplayData.get()); }
  // The polyline most recently added to a list.
  const GElement* Last(int list) const {
    auto all = program.DisplayData->Elements(list);
    return all.empty() ? nullptr : all.back();
  }
  CVTXpart_program program;
  CGDispView view;
};

struct ArcCase {
  double start, end;
  size_t points;
};
const ArcCase kArcCases[] = {
    {0, 360, 38},       // full circle
    {10, 10.0001, 38},  // start and end within 0.001 rad
    {0, 10, 5},         // at least 5 points
    {0, 180, 19},
    {350, 10, 5},       // counter-clockwise across zero: a 20 degree sweep
    {-90, 90, 19},
};

TEST_F(GraphicsFacade, ArcPointCounts) {
  for (const auto& c : kArcCases) {
    CGraphicsDrawRequest r;
    r.List = 30;
    const long id = program.AddGraphicsArc(r, CPoint3(1, 2, 3), CPoint3(0, 0, 1), 4.0, c.start, c.end);
    ASSERT_NE(id, 0) << c.start << " " << c.end;
    const GElement* e = program.DisplayData->Find(id);
    EXPECT_EQ(e->Points.size(), c.points) << c.start << " " << c.end;
    for (const CPoint3& p : e->Points) {
      EXPECT_NEAR((p - CPoint3(1, 2, 3)).Length(), 2.0, 1e-9);
      EXPECT_NEAR(p.z, 3.0, 1e-9);
    }
    EXPECT_EQ(e->Params.Kind, 3);
    EXPECT_EQ(e->Params.Style, 4);
  }
}

TEST_F(GraphicsFacade, HalfArcEndsAtItsAngles) {
  CGraphicsDrawRequest r;
  r.List = 30;
  const GElement* e = program.DisplayData->Find(program.AddGraphicsArc(r, CPoint3(), CPoint3(0, 0, 1), 2.0, 0, 180));
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->Points.front().x, 1.0, 1e-9);
  EXPECT_NEAR(e->Points.back().x, -1.0, 1e-9);
  EXPECT_NEAR(e->Points[9].y, 1.0, 1e-9);
}

TEST_F(GraphicsFacade, NonFiniteInputAddsNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  CGraphicsDrawRequest r;
  r.List = 30;
  const CPoint3 bad(nan, 0, 0);
  EXPECT_EQ(program.AddGraphicsPoint(r, bad, 1.0), 0);
  EXPECT_EQ(program.AddGraphicsLine(r, CPoint3(), CPoint3(0, inf, 0)), 0);
  EXPECT_EQ(program.AddGraphicsArc(r, CPoint3(), CPoint3(0, 0, 1), nan, 0, 90), 0);
  EXPECT_EQ(program.AddGraphicsArc(r, CPoint3(), CPoint3(0, 0, 1), 1, inf, 90), 0);
  EXPECT_EQ(program.AddGraphicsArrow(r, CPoint3(), CPoint3(1, 0, 0), nan, 1, 0), 0);
  EXPECT_EQ(program.AddGraphicsSphere(r, bad, 1.0, 4), 0);
  const CPoint3 pts[2] = {CPoint3(), bad};
  EXPECT_EQ(program.AddGraphicsPolyline(r, pts, 2), 0);
  EXPECT_EQ(program.AddGraphicsTriangleMarker(r, CPoint3(), bad), 0);
  EXPECT_TRUE(program.IsGraphicsListEmpty(30));
}

TEST_F(GraphicsFacade, PolylineOfOneOrNoPoints) {
  CGraphicsDrawRequest r;
  r.List = 31;
  const CPoint3 pts[3] = {CPoint3(0, 0, 0), CPoint3(1, 0, 0), CPoint3(1, 1, 0)};
  EXPECT_EQ(program.AddGraphicsPolyline(r, pts, 0), 0);
  EXPECT_TRUE(program.IsGraphicsListEmpty(31));
  const GElement* one = program.DisplayData->Find(program.AddGraphicsPolyline(r, pts, 1));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->Points.size(), 1u);
  EXPECT_EQ(one->Params.Kind, 1);
  EXPECT_EQ(one->Params.Style, 11);
  const GElement* three = program.DisplayData->Find(program.AddGraphicsPolyline(r, pts, 3));
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->Points.size(), 3u);
  EXPECT_EQ(three->Params.Kind, 3);
  EXPECT_EQ(three->Params.Style, 11);
}

struct TypeCase {
  int type, kind, style;
};
const TypeCase kTypes[] = {{1, 1, 1}, {2, 1, 7},   {10, 2, 2},  {11, 2, 6},  {24, 4, 14}, {25, 3, 13},
                           {26, 2, 4}, {29, 2, 6}, {30, 1, 11}, {33, 6, 16}, {36, 12, 21},
                           {27, 7, 7}, {0, 7, 7},  {99, 7, 7}};  // unknown types keep the preset

TEST_F(GraphicsFacade, DrawRequestTranslation) {
  CVTXcommand* owner = reinterpret_cast<CVTXcommand*>(0x1234);
  for (const auto& c : kTypes) {
    CGraphicsDrawRequest r{owner, 0xFF00, 1, 40, 3, 32, c.type};
    GDrawParams p{.Kind = 7, .Style = 7};
    CVTXpart_program::TranslateDrawRequest(r, p);
    EXPECT_EQ(p.Kind, c.kind) << c.type;
    EXPECT_EQ(p.Style, c.style) << c.type;
    EXPECT_EQ(p.AppID, owner);
    EXPECT_EQ(p.List, 40);
    EXPECT_EQ(p.Width, 3);
    EXPECT_EQ(p.Flags, 33u);  // bit 1 from the highlight-once flag
    EXPECT_EQ(r.HighlightOnce, 0);
  }
}

TEST_F(GraphicsFacade, SphereDrawsMeridiansEquatorAndTwoLatitudes) {
  CGraphicsDrawRequest r;
  r.List = 32;
  const long first = program.AddGraphicsSphere(r, CPoint3(0, 0, 10), 2.0, 4);
  EXPECT_NE(first, 0);
  auto all = program.DisplayData->Elements(32);
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all.front()->Id, first);
  EXPECT_NEAR(all[5]->Points[0].z, 10 - 2 * 0.3535534, 1e-9);
  EXPECT_NEAR(all[6]->Points[0].z, 10 + 2 * 0.3535534, 1e-9);
  EXPECT_NEAR((all[6]->Points[0] - CPoint3(0, 0, all[6]->Points[0].z)).Length(), 0.7071068, 1e-9);
}

TEST_F(GraphicsFacade, ArrowWithAndWithoutHead) {
  CGraphicsDrawRequest r;
  r.List = 33;
  const GElement* plain =
      program.DisplayData->Find(program.AddGraphicsArrow(r, CPoint3(1, 1, 1), CPoint3(0, 0, 2), 4.0, 0, 0));
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(plain->Points.size(), 2u);
  EXPECT_NEAR(plain->Points[1].z, 5.0, 1e-12);
  const GElement* headed =
      program.DisplayData->Find(program.AddGraphicsArrow(r, CPoint3(0, 0, 0), CPoint3(0, 0, 1), 10.0, 1, 0));
  ASSERT_NE(headed, nullptr);
  ASSERT_EQ(headed->Points.size(), 13u);
  // Every barb sits 0.15 of the length off the shaft, 0.85 of the length along it.
  int barbs = 0;
  for (const CPoint3& p : headed->Points)
    if (std::fabs(p.z - 8.5) < 1e-9) {
      EXPECT_NEAR(std::hypot(p.x, p.y), 1.5, 1e-9);
      ++barbs;
    }
  EXPECT_EQ(barbs, 8);  // the ring of four barbs closed, then three spokes from the tip
  EXPECT_EQ(headed->Params.Kind, 3);
  EXPECT_EQ(headed->Params.Style, 11);
}

TEST_F(GraphicsFacade, RelativeArrowOfNoLengthTakesModelWidth) {
  GraphicsServices().ModelWidth = [](CVTXpart_program*) { return 200.0; };
  CGraphicsDrawRequest r;
  r.List = 34;
  const GElement* e =
      program.DisplayData->Find(program.AddGraphicsArrow(r, CPoint3(), CPoint3(1, 0, 0), 0.0, 0, 1));
  GraphicsServices().ModelWidth = nullptr;
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->Points[1].x, 10.0, 1e-12);
}

TEST_F(GraphicsFacade, TriangleMarkerScalesWithInchFactor) {
  program.InchFactor = 25.4;
  CGraphicsDrawRequest r;
  r.List = 35;
  const GElement* e =
      program.DisplayData->Find(program.AddGraphicsTriangleMarker(r, CPoint3(5, 5, 5), CPoint3(0, 0, 1)));
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->Points.size(), 4u);
  EXPECT_EQ(e->Points[0], e->Points[3]);
  const double side = 2 * 0.10825 * 25.4;
  EXPECT_NEAR((e->Points[0] - e->Points[2]).Length(), side, 1e-9);
  EXPECT_NEAR(e->Points[1].z, 5.0, 1e-12);
}

TEST_F(GraphicsFacade, ListsZeroAndOneClearTogether) {
  CGraphicsDrawRequest r;
  r.List = 0;
  program.AddGraphicsPoint(r, CPoint3(), 1);
  r.List = 3;
  program.AddGraphicsPoint(r, CPoint3(), 1);
  EXPECT_EQ(program.ClearGraphicsList(1, 0), 1);
  EXPECT_TRUE(program.IsGraphicsListEmpty(0));
  EXPECT_TRUE(program.GraphicsListHasElements(3));
  EXPECT_EQ(program.ClearGraphicsList(-5, 0), 1);  // below 0: all lists
  EXPECT_TRUE(program.IsGraphicsListEmpty(3));
  EXPECT_EQ(program.ClearGraphicsList(3, 0), 0);
}

TEST(GraphicsFacadeNeutral, WithoutViewOrDisplayData) {
  CVTXpart_program program;
  program.DisplayData.reset();
  CGraphicsDrawRequest r;
  EXPECT_EQ(program.GetGraphicsUnits(), 99);
  EXPECT_EQ(program.IsGraphicsListEmpty(30), 1);
  EXPECT_EQ(program.GraphicsListHasElements(30), 0);
  EXPECT_EQ(program.EnableGraphicsSelection(30), -1);
  EXPECT_EQ(program.GetGraphicsMouseMode(), -1);
  EXPECT_EQ(program.GetGraphicsDrawMode(), -1);
  EXPECT_EQ(program.SetGraphicsDrawMode(2), -1);
  EXPECT_EQ(program.AddGraphicsPoint(r, CPoint3(), 1), 0);
  EXPECT_EQ(program.ClearGraphicsList(0, 1), 0);
  EXPECT_EQ(program.UnselectGraphics(30), nullptr);
  EXPECT_EQ(program.IsGraphicsCategoryShown(1), 0);
}

TEST_F(GraphicsFacade, DisplayDataSetUp) {
  CGDispData& d = *program.DisplayData;
  EXPECT_EQ(d.GetListCount(), 85);
  EXPECT_TRUE(d.IsSnapEnabled(3));
  EXPECT_EQ(d.GetListKind(26), 1);
  EXPECT_EQ(d.GetListKind(17), 2);
  EXPECT_EQ(d.GetCollisionLists().size(), 8u);
}

TEST_F(GraphicsFacade, CategoriesHideAndShowSevenLists) {
  program.HideGraphicsCategory(19);
  for (int list = 19; list <= 25; ++list) EXPECT_TRUE(program.IsGraphicsListHidden(list)) << list;
  EXPECT_FALSE(program.IsGraphicsListHidden(26));
  program.ShowGraphicsCategory(19);
  EXPECT_FALSE(program.IsGraphicsListHidden(22));
  EXPECT_EQ(view.CategoryCalls().back(), 16);
  EXPECT_EQ(program.IsGraphicsCategoryShown(1), 1);
  program.HideGraphicsList(15, 0);
  EXPECT_EQ(program.IsGraphicsCategoryShown(3), 0);  // flag 2 decides
}

struct MouseCase {
  int set, library, reported, probeState;
};
const MouseCase kMouse[] = {
    {0, 1, 0, 0}, {1, 2, 1, 0}, {2, 3, 2, 0}, {3, 0, 3, 3}, {4, 5, 4, 4}, {5, 6, 5, 5}, {6, 7, 6, 6},
};

TEST_F(GraphicsFacade, MouseModes) {
  for (const auto& c : kMouse) {
    program.ProbeModeState = 0;
    program.SetGraphicsMouseMode(c.set);
    EXPECT_EQ(view.GetMouseMode(), c.library) << c.set;
    EXPECT_EQ(program.GetGraphicsMouseMode(), c.reported) << c.set;
    EXPECT_EQ(program.ProbeModeState, c.probeState) << c.set;
    EXPECT_EQ(view.GetRotation(), c.set == 2 ? 1 : 0);
  }
  // Another view takes only the first three modes; probe mode 0 there is unknown.
  CGDispView other(program.DisplayData.get());
  program.SetTempGraphicsView(&other);
  other.SetMouseMode(2);
  program.SetGraphicsMouseMode(4);
  EXPECT_EQ(other.GetMouseMode(), 2);
  other.SetMouseMode(0);
  EXPECT_EQ(program.GetGraphicsMouseMode(), -1);
  other.SetMouseMode(4);
  EXPECT_EQ(program.GetGraphicsMouseMode(), -1);
}

TEST_F(GraphicsFacade, HideGraphicsListsSparesArmsWithDisplayObjects) {
  program.HideGraphicsLists(3);
  EXPECT_TRUE(program.IsGraphicsListHidden(27));
  EXPECT_TRUE(program.IsGraphicsListHidden(16));
  program.ShowGraphicsList(27, 0);
  program.ShowGraphicsList(16, 0);
  int armObject = 0;
  program.ArmObjects[0] = &armObject;
  program.HideGraphicsLists(3);
  EXPECT_FALSE(program.IsGraphicsListHidden(27));
  EXPECT_FALSE(program.IsGraphicsListHidden(16));
  program.ArmObjects[0] = nullptr;
}

TEST_F(GraphicsFacade, ProgramUnits) {
  EXPECT_EQ(program.SetProgramUnits(2), 0);
  EXPECT_EQ(program.Units, 0);
  EXPECT_EQ(program.InchFactor, 1.0);
  program.SetProgramUnits(1);
  EXPECT_EQ(program.Units, 1);
  EXPECT_EQ(program.InchFactor, 25.4);
  EXPECT_EQ(program.GetGraphicsUnits(), 1);
}

TEST_F(GraphicsFacade, ElementsByOwnerAndSelection) {
  CVTXcommand* owner = reinterpret_cast<CVTXcommand*>(0x40);
  CGraphicsDrawRequest r;
  r.Owner = owner;
  r.List = 40;
  const long a = program.AddGraphicsPoint(r, CPoint3(), 1);
  EXPECT_EQ(program.FindGraphicsElementByAppID(-1, owner), a);
  EXPECT_EQ(program.GetElementCommand(a), owner);
  EXPECT_EQ(program.SelectGraphicsElement(a, 0), 1);
  EXPECT_EQ(program.CountSelectedElements(40, 0), 1);
  EXPECT_EQ(program.UnselectGraphics(-1), owner);
  EXPECT_EQ(program.CountSelectedElements(40, 0), 0);
  EXPECT_EQ(program.HideElementText(a, 2), 1);
  EXPECT_EQ(program.AreAllElementTextsHidden(a), 0);
  for (int slot = 0; slot < 4; ++slot) program.HideElementText(a, slot);
  EXPECT_EQ(program.AreAllElementTextsHidden(a), 1);
  EXPECT_EQ(program.DeleteElementsWithAppID(owner), 1);
  EXPECT_EQ(program.FindGraphicsElementByAppID(-1, owner), 0);
}


TEST_F(GraphicsFacade, CrossMarkerInLevelledFrame) {
  CGraphicsDrawRequest r;
  const CPoint3 centre(1, 2, 3), zero;
  const GElement* e = program.DisplayData->Find(program.AddGraphicsCrossMarker(r, &centre, &zero, 0.5, 41));
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->Points.size(), 8u);
  EXPECT_EQ(e->Params.List, 41);
  // A zero vector levels to +Z: the last two points lie along Z.
  EXPECT_NEAR(e->Points[6].z, 3.5, 1e-12);
  EXPECT_NEAR(e->Points[7].z, 2.5, 1e-12);
  EXPECT_EQ(e->Points[2], centre);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(program.AddGraphicsCrossMarker(r, &centre, nullptr, nan, 41), 0);
  const CPoint3 bad(nan, 0, 0);
  EXPECT_EQ(program.AddGraphicsCrossMarker(r, &bad, nullptr, 1.0, 41), 0);
}

struct CameraCase {
  CPoint3 x, y, z;  // where the machine transform takes the axes
  double a1, a2, a3;
};
const CameraCase kCamera[] = {
    {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}, -90, 0, -90},  // codes 5, 0, 4
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, 0, 0},        // identity: codes 1, 2, 0
    {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, 90, 90, 0},    // codes 0, 4, 5
    {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0, 0, 0},        // not in the table
};

TEST(SimulatedCamera, AnglesFromMachineAxes) {
  for (const auto& c : kCamera) {
    CTransform t;
    t.m_origin[0] = 5;  // the origin must not count
    const CPoint3 axes[3] = {c.x, c.y, c.z};  // row i of the matrix is the image of axis i
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) t.m_matrix[i][j] = axes[i].GetXYZ()[j];
    ASSERT_EQ(t.out_trans(CPoint3(1, 0, 0)) - t.out_trans(CPoint3()), c.x);
    double a[3];
    CVTXpart_program::SimulatedCameraAngles(t, a);
    EXPECT_EQ(a[0], c.a1);
    EXPECT_EQ(a[1], c.a2);
    EXPECT_EQ(a[2], c.a3);
  }
}

TEST(LiveViewPlacement, DialogAndOwnerGoToTheFarEdge) {
  const RECT mainFrame{0, 0, 1000, 800};
  // Program frame on the right: both windows go to the left edge.
  RECT dialog{600, 700, 800, 900}, owner{500, 100, 900, 400};
  CVTXpart_program::PlaceClearOfLiveView(mainFrame, RECT{500, 0, 1000, 800}, dialog, owner);
  EXPECT_EQ(owner.left, 0);
  EXPECT_EQ(owner.right - owner.left, 400);
  EXPECT_EQ(dialog.left, 100);
  EXPECT_EQ(dialog.top, 150);  // centred on the owner
  // Program frame on the left: the right edge; a tall dialog stays inside the frame.
  RECT dialog2{0, 0, 200, 300}, owner2{0, 700, 400, 800};
  CVTXpart_program::PlaceClearOfLiveView(mainFrame, RECT{0, 0, 500, 800}, dialog2, owner2);
  EXPECT_EQ(owner2.right, 1000);
  EXPECT_EQ(dialog2.right, 900);
  EXPECT_EQ(dialog2.bottom, 800);
  EXPECT_EQ(dialog2.bottom - dialog2.top, 300);
}

}  // namespace
