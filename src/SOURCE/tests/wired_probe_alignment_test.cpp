// The probe data and the alignments answering, in the started program, what earlier
// areas ask of them.
#include "SOURCE/testing/HeadlessApp.h"
#include "alignments/start_align.h"
#include "core/Globals.h"
#include "core/callbacks/AlignmentFollowUps.h"
#include "core/callbacks/Marking.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/end_align.h"
#include "core/program/GraphicsServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/AppGlobals.h"
#include "core/helpers/HelperServices.h"
#include "probes/TipData.h"
#include "probes/load_probes.h"

#include <gtest/gtest.h>

namespace {

class WiredProbeAlignment : public HeadlessAppTest {};

// A plain alignment step (a type between a block's start and its end).
struct StepCommand : CVTXcommand {
  using CVTXcommand::CVTXcommand;
  int type() override { return 5; }
};

struct Program {
  Program() { p.ActiveSettings = new CModalSettingsBase(&p); }  // the program deletes it
  template <class T>
  T* Add(T* c) {
    c->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c);
    return c;
  }
  CVTXpart_program p;
};

TEST_F(WiredProbeAlignment, TipGeometryGivesNominalRadiusAndVectorInTheAlignment) {
  const auto geometry = CommandServices().probe.TipGeometry;
  ASSERT_TRUE(geometry);
  Program t;
  CVTXtip_data tip(&t.p);
  tip.set_diam(4.0);
  tip.get_ijk(0) = CPoint3(0, 0, 1);
  double radius = -1;
  CPoint3 vector;
  // Without an alignment in force the vector stays in machine coordinates.
  geometry(&t.p, &tip, &radius, &vector);
  EXPECT_DOUBLE_EQ(radius, 2.0);
  EXPECT_DOUBLE_EQ(vector.z, 1.0);
  // With the identity alignment in force the vector is unchanged.
  auto* a = t.Add(new CVTXstart_align(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A1"));
  t.p.ActiveSettings->SetCurrentAlignment(a, 0, 0);
  vector = CPoint3();
  geometry(&t.p, &tip, nullptr, &vector);
  EXPECT_NEAR(vector.x, 0.0, 1e-12);
  EXPECT_NEAR(vector.z, 1.0, 1e-12);
  // No tip: nothing is touched.
  radius = -1;
  geometry(&t.p, nullptr, &radius, &vector);
  EXPECT_DOUBLE_EQ(radius, -1);
}

TEST_F(WiredProbeAlignment, StepsOfAnAlignmentBlockAreInsideIt) {
  const auto inside = MarkingServices().InsideAlignmentBlock;
  ASSERT_TRUE(inside);
  Program t;
  auto* before = t.Add(new StepCommand(&t.p));
  auto* start = t.Add(new CVTXstart_align(&t.p, NO_FLAGS, CTransform(), CTransform(), L"A1"));
  auto* step1 = t.Add(new StepCommand(&t.p));
  auto* step2 = t.Add(new StepCommand(&t.p));
  auto* end = t.Add(new CVTXend_align(&t.p));
  auto* after = t.Add(new StepCommand(&t.p));
  const struct {
    CVTXcommand* command;
    bool expected;
  } cases[] = {{before, false}, {start, false}, {step1, true}, {step2, true}, {end, false}, {after, false},
               {nullptr, false}};
  for (const auto& c : cases) EXPECT_EQ(inside(&t.p, c.command), c.expected);
}

TEST_F(WiredProbeAlignment, DefaultAlignmentIsTheMainProgramsAlignmentInForce) {
  const auto transform = GraphicsServices().DefaultAlignmentTransform;
  ASSERT_TRUE(transform);
  Program t;
  CTransform out;
  EXPECT_EQ(transform(&t.p, out), 0);
  const CTransform machine(CPoint3(1, 0, 0), CPoint3(10, 20, 30), 0);
  auto* a = t.Add(new CVTXstart_align(&t.p, NO_FLAGS, CTransform(), machine, L"A1"));
  t.p.ActiveSettings->SetCurrentAlignment(a, 0, 0);
  ASSERT_EQ(transform(&t.p, out), 1);
  EXPECT_TRUE(out == a->get_alignment(0, 1));
  const CPoint3 mapped = out.go_trans(CPoint3(10, 20, 30));
  EXPECT_NEAR(mapped.x, 0.0, 1e-9);
  EXPECT_NEAR(mapped.y, 0.0, 1e-9);
  EXPECT_NEAR(mapped.z, 0.0, 1e-9);
}

TEST_F(WiredProbeAlignment, SavedAlignmentFoldersFollowTheSearchOrder) {
  const auto folders = AlignmentServices().AlignmentFolders;
  ASSERT_TRUE(folders);
  const DWORD savedOrder = global_search_order;
  const CString savedUser = global_recall_alignment_user_search_directory;
  global_recall_alignment_user_search_directory = L"/user/alignments/";
  Program t;
  t.p.Path = L"/programs/";
  const struct {
    DWORD order;
    std::vector<CString> expected;
  } cases[] = {
      {0x1, {L"/programs/"}},
      {0x3, {L"/programs/", L"/user/alignments/"}},
      {0x2, {L"/user/alignments/"}},
      {0x0, {L"/user/alignments/"}},
      {0x3 | 0x18, {L"/programs/", L"/user/alignments/"}},  // other kinds' bits play no part
  };
  for (const auto& c : cases) {
    global_search_order = c.order;
    EXPECT_EQ(folders(&t.p), c.expected) << c.order;
  }
  global_search_order = savedOrder;
  global_recall_alignment_user_search_directory = savedUser;
}

TEST_F(WiredProbeAlignment, NearestLoadedTipIsTheActiveTipOfTheProbeAbove) {
  const auto nearest = HelperServices().NearestLoadedTip;
  ASSERT_TRUE(nearest);
  Program t;
  auto* tip = new CVTXtip_data(&t.p);  // the probe owns its tips
  auto* probe = t.Add(new CVTXload_probes(&t.p, NO_FLAGS, L"P1", nullptr, tip, tip));
  auto* step = t.Add(new StepCommand(&t.p));
  // Not executing: no command to search from.
  t.p.SetActiveTipForArm(t.p.GetCurrentArmNumber(), tip);
  EXPECT_EQ(nearest(&t.p), nullptr);
  t.p.ActiveSettings->ExecutingCommand = step;
  EXPECT_EQ(nearest(&t.p), tip);
  // The probe's own line is not above itself.
  t.p.ActiveSettings->ExecutingCommand = probe;
  EXPECT_EQ(nearest(&t.p), nullptr);
  // A tip the arm has active that is not one of the probe's.
  t.p.ActiveSettings->ExecutingCommand = step;
  CVTXtip_data other(&t.p);
  t.p.SetActiveTipForArm(t.p.GetCurrentArmNumber(), &other);
  EXPECT_EQ(nearest(&t.p), nullptr);
  t.p.SetActiveTipForArm(t.p.GetCurrentArmNumber(), nullptr);
  t.p.ActiveSettings->ExecutingCommand = nullptr;
}

}  // namespace
