#include <gtest/gtest.h>

#include <vector>

#include "core/callbacks/Marking.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {

// A command whose answers the test sets.
class Fake : public CVTXcommand {
 public:
  enum Kind { MOVE, FEATURE, HIT, FEAT_START, FEAT_END, TIP, PLAIN, EXTERNAL };
  Fake(CVTXpart_program* p, Kind k, bool markable = true) : CVTXcommand(p), kind(k), markable(markable) {}
  int type() override {
    switch (kind) {
      case MOVE: return 150;
      case FEAT_END: return 213;
      case EXTERNAL: return 725;
      default: return 31;
    }
  }
  int is_hit() override { return kind == HIT; }
  int feature() override { return kind == FEATURE || kind == FEAT_START; }
  int can_be_unmarked() override { return markable; }
  int is_measured_feature_command(int start, int) override {
    if (start) return kind == FEAT_START;
    return kind == FEAT_START || kind == HIT || kind == FEAT_END;
  }
  int changes_tip() override { return kind == TIP; }
  int generates_motion() override { return kind == MOVE || kind == FEATURE; }
  int should_print() override { return kind == EXTERNAL; }
  Kind kind;
  bool markable;
};

int g_mode = 0;
int g_answer = 7;
bool g_inAlignment = false;

class MarkingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_mode = 0;
    g_answer = 7;
    g_inAlignment = false;
    CommandServices().MachineMode = [](CVTXpart_program*) { return g_mode; };
    MarkingServices().InsideAlignmentBlock = [](CVTXpart_program*, CVTXcommand*) { return g_inAlignment; };
    CommandServices().MessageBox = [](CVTXpart_program*, unsigned, const wchar_t*, unsigned) { return g_answer; };
  }
  void TearDown() override {
    MarkingServices() = CMarkingServices();
    CommandServices().MessageBox = nullptr;
  }
  Fake* Add(Fake::Kind k, bool markable = true) {
    auto* c = new Fake(&program, k, markable);
    EXPECT_EQ(c->InsertAtEnd(0, 0), 0);
    return c;
  }
  static bool Marked(CVTXcommand* c) { return c->GetFlags().Intersects(MARKED); }
  CVTXpart_program program;
};

}  // namespace

TEST_F(MarkingTest, MovesFollowTheModeAndTheNextFeature) {
  Fake* move1 = Add(Fake::MOVE);
  Add(Fake::FEATURE, true);
  Fake* move2 = Add(Fake::MOVE);
  Add(Fake::FEAT_START, false);
  Fake* move3 = Add(Fake::MOVE);
  EXPECT_EQ(is_object_markable(&program, move1, 0), 1);
  EXPECT_EQ(is_object_markable(&program, move3, 0), 1);  // no feature before the next move
  g_mode = 1;
  EXPECT_EQ(is_object_markable(&program, move1, 0), 0);  // manual: only with a yes
  EXPECT_EQ(is_object_markable(&program, move1, 1), 1);
  g_mode = 0;
  EXPECT_EQ(is_object_markable(&program, move2, 0), 1);  // the following start is measured: mode rule
  EXPECT_EQ(is_object_markable(nullptr, nullptr, 1), 0);
}

TEST_F(MarkingTest, UnmarkableMeasuredFeatureLeavesItsHitsAndEndUnmarked) {
  g_mode = 1;
  g_inAlignment = true;  // manual mode inside an alignment block, operator said no
  Fake* start = Add(Fake::FEAT_START);
  Fake* hit = Add(Fake::HIT);
  Fake* end = Add(Fake::FEAT_END);
  Fake* plain = Add(Fake::PLAIN);
  Fake* external = Add(Fake::EXTERNAL);
  for (CVTXcommand* c : {static_cast<CVTXcommand*>(start), static_cast<CVTXcommand*>(hit), static_cast<CVTXcommand*>(end),
                         static_cast<CVTXcommand*>(plain), static_cast<CVTXcommand*>(external)})
    c->sbit(MARKED, 0);  // marking only sets the flag
  EXPECT_EQ(mark_all_features(&program), 5);
  EXPECT_FALSE(Marked(start));
  EXPECT_FALSE(Marked(hit));
  EXPECT_FALSE(Marked(end));
  EXPECT_TRUE(Marked(plain));
  EXPECT_FALSE(Marked(external));  // set to print
}

TEST_F(MarkingTest, TipChangeNeedsMarkableMotionBeforeTheNextTipChange) {
  Fake* tip = Add(Fake::TIP);
  Add(Fake::PLAIN);
  Add(Fake::TIP);
  Add(Fake::MOVE);
  EXPECT_EQ(is_object_markable(&program, tip, 0), 0);
  EXPECT_EQ(is_object_markable(&program, tip, 1), 1);
}

TEST(ImmediateRun, KindFromTheSwitches) {
  int extra = 0;
  EXPECT_EQ(ImmediateKind(1, 1, nullptr), IMMEDIATE_PATH_ALL);
  EXPECT_EQ(ImmediateKind(1, 0, &extra), IMMEDIATE_PATH_EXTRA);
  EXPECT_EQ(ImmediateKind(1, 0, nullptr), IMMEDIATE_PATH_STOP);
  EXPECT_EQ(ImmediateKind(0, 1, nullptr), IMMEDIATE_RUN_ALL);
  EXPECT_EQ(ImmediateKind(0, 0, nullptr), IMMEDIATE_RUN);
}
