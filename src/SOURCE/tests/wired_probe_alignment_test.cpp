// The probe data and the alignments answering, in the started program, what earlier
// areas ask of them.
#include "SOURCE/testing/HeadlessApp.h"
#include "alignments/start_align.h"
#include "core/callbacks/Marking.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/end_align.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "probes/TipData.h"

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

}  // namespace
