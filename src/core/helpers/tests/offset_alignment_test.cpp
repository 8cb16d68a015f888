#include <gtest/gtest.h>

#include <cmath>

#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/helpers/FeatureIds.h"
#include "core/helpers/OffsetAlignment.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A program with the pattern switched on and a current alignment of its own.
struct PatternProgram {
  PatternProgram() {
    p.ActiveSettings = new CModalSettingsBase(&p);  // the program deletes it
    p.PatternAccepted = 1;
    current = CreateCommandByType(&p, 1, nullptr);
    CTransform machine;
    machine.SetOrigin(CPoint3(100.0, 0.0, 0.0));
    current->set_alignment(0, machine, 1);
    p.ActiveSettings->CurrentAlignment = current;
  }
  ~PatternProgram() {
    p.ActiveSettings->CurrentAlignment = nullptr;
    delete current;
  }
  CVTXpart_program p;
  CVTXcommand* current = nullptr;
};

void ExpectNear(const CTransform& a, const CTransform& b) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.m_origin[k], b.m_origin[k], 1e-9) << "origin " << k;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.m_matrix[r][k], b.m_matrix[r][k], 1e-9) << r << "," << k;
}

TEST(OffsetAlignment, RepetitionZeroOrPatternOffRemovesTheObjects) {
  PatternProgram t;
  t.p.PatternOffset = CPoint3(10.0, 0.0, 0.0);
  offset_alignment(&t.p, 2);
  ASSERT_NE(t.p.OffsetAlignment, nullptr);
  ASSERT_NE(t.p.OffsetTransform, nullptr);
  EXPECT_EQ(CommandServices().OffsetAlignment(&t.p), t.p.OffsetAlignment.get());
  const CTransform base = t.p.PatternBaseAlignment;
  offset_alignment(&t.p, 0);
  EXPECT_EQ(t.p.OffsetAlignment, nullptr);
  EXPECT_EQ(t.p.OffsetTransform, nullptr);
  ExpectNear(t.p.PatternBaseAlignment, base);

  offset_alignment(&t.p, 2);
  t.p.PatternAccepted = 0;
  offset_alignment(&t.p, 3);
  EXPECT_EQ(t.p.OffsetAlignment, nullptr);
  EXPECT_EQ(CommandServices().OffsetAlignment(&t.p), nullptr);
}

TEST(OffsetAlignment, ConsumesNoAlignmentIds) {
  PatternProgram t;
  CString before, after;
  create_id(&t.p, 1, before);
  decrement_id_count(&t.p, 1);
  offset_alignment(&t.p, 3);
  create_id(&t.p, 1, after);
  EXPECT_EQ(before, after);
}

TEST(OffsetAlignment, ShiftAndRotate) {
  struct Case {
    double angle;
    int workplane;
    int i;
    double patternTurn;  // degrees the offset transform turns about the workplane axis
  };
  const Case kCases[] = {
      {0.0, 0, 3, 0.0},
      {90.0, 0, 1, -90.0},
      {90.0, 3, 1, 90.0},   // below the workplane: the other sense
      {30.0, 0, 2, -60.0},
  };
  for (const Case& c : kCases) {
    PatternProgram t;
    static int workplane;
    workplane = c.workplane;
    auto saved = CommandServices().CurrentWorkplane;
    CommandServices().CurrentWorkplane = [](CVTXpart_program*) { return workplane; };
    t.p.PatternOffset = CPoint3(10.0, 0.0, 0.0);
    t.p.PatternAngle = c.angle;
    offset_alignment(&t.p, c.i);
    CommandServices().CurrentWorkplane = saved;
    ASSERT_NE(t.p.OffsetTransform, nullptr);

    CTransform pattern;
    pattern.SetOrigin(CPoint3(-10.0 * c.i, 0.0, 0.0));
    if (c.patternTurn != 0.0) pattern.RotateAboutAxis(c.patternTurn / 180.0 * kPi, c.workplane);
    ExpectNear(t.p.OffsetTransform->get_alignment(0, 1), pattern);

    // The machine offset alignment carries the part origin's machine position to the
    // shifted one, and the machine X direction to the turned one.
    const CTransform machine = t.p.OffsetAlignment->get_alignment(0, 1);
    double origin[3] = {100.0, 0.0, 0.0}, moved[3] = {};
    machine.go_trans(0, origin, moved, 0);
    EXPECT_NEAR(moved[0], 100.0 + 10.0 * c.i, 1e-9);
    EXPECT_NEAR(moved[1], 0.0, 1e-9);
    CTransform turn;
    if (c.patternTurn != 0.0) turn.RotateAboutAxis(-c.patternTurn / 180.0 * kPi, c.workplane);
    double x[3] = {1.0, 0.0, 0.0}, got[3] = {}, want[3] = {};
    machine.go_trans(1, x, got, 0);
    turn.out_trans(1, x, want, 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << c.angle << " " << k;
  }
}

TEST(OffsetAlignment, MirrorModesNegateOneAxisWhateverTheRepetition) {
  for (int mode : {1, 2, 3}) {
    PatternProgram t;
    t.p.PatternMode = mode;
    t.p.PatternOffset = CPoint3(10.0, 20.0, 30.0);
    offset_alignment(&t.p, 1);
    CTransform mirror;
    mirror.m_matrix[mode - 1][mode - 1] = -1.0;
    ExpectNear(t.p.OffsetTransform->get_alignment(0, 1), mirror);
    // CAD: C2 M C2^-1 with an identity CAD-to-part is the mirror itself.
    ExpectNear(t.p.OffsetAlignment->get_alignment(2, 1), mirror);
    // Machine: C0 combined with the mirror and the (identity) graphics transform.
    ExpectNear(t.p.OffsetAlignment->get_alignment(0, 1), t.current->get_alignment(0, 1).Combine(mirror));
    const CTransform first = t.p.OffsetAlignment->get_alignment(0, 1);
    offset_alignment(&t.p, 4);
    ExpectNear(t.p.OffsetAlignment->get_alignment(0, 1), first);
  }
}

}  // namespace
