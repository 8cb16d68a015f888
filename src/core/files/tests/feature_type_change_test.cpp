// Changing a measured feature's type by a fit over its hits, replacing a command in the
// list, the points of a feature's hits and the marking of the commands after a marked one.
#include "core/files/FeatureTypeChange.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandIndex.h"
#include "core/command/GenArray.h"
#include "core/helpers/MessageBox.h"
#include "core/program/part_program.h"
#include "geometry/bestfit/tests/FakeFeature.h"

namespace {

// A measured feature whose hit count and values the test sets; it records marking.
class Measured : public FakeFeature {
 public:
  Measured(CVTXpart_program* p, int type, int kind) : FakeFeature(p, type, kind) {}
  void mark(int) override { ++marked; }
  int use_pointer(CVTXcommand* c) override { return c == uses; }
  int is_pointed_to() override { return pointedTo; }
  void replace_ptr(CVTXcommand* from, CVTXcommand* to, int) override {
    if (uses == from) uses = to;
  }
  int marked = 0;
  int pointedTo = 0;
  CVTXcommand* uses = nullptr;
};

struct Made {
  int kind = 0;
  CString id;
  CVTXcommand* firstHit = nullptr;
  CMeasuredFeatureValues values;
};
std::vector<Made> made;
int questions = 0;
double shown = -1;

class FeatureTypeChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = FeatureTypeChangeServices();
    savedBoxes = MessageBoxServices();
    made.clear();
    questions = 0;
    FeatureTypeChangeServices().CreateMeasuredFeature = [](CVTXpart_program* p, int kind, const CBitVector&,
                                                          const CString& id, CVTXcommand* firstHit,
                                                          const CMeasuredFeatureValues& values) -> CVTXcommand* {
      made.push_back({kind, id, firstHit, values});
      return new Measured(p, 200 + kind, kind);
    };
    FeatureTypeChangeServices().ShowStatusValue = [](double v) { shown = v; };
    MessageBoxServices().PresentPlain = [](LPCWSTR, LPCWSTR, UINT) {
      ++questions;
      return IDNO;
    };
    program.UndoStack.Suspended = 1;
  }
  void TearDown() override {
    FeatureTypeChangeServices() = saved;
    MessageBoxServices() = savedBoxes;
  }
  // A feature of the type with its hits (one of every point) and its end, in the program.
  Measured* Feature(int type, int kind, const std::vector<CPoint3>& points) {
    auto* f = new Measured(&program, type, kind);
    f->InsertAtEnd(0, 0);
    for (const CPoint3& p : points) {
      auto* hit = new FakeHit(&program, p, CPoint3(0, 0, 1), 0.0);
      hit->InsertAtEnd(0, 0);
      f->SetHits(points, std::vector<CPoint3>(points.size(), CPoint3(0, 0, 1)), 0.0);
    }
    (new FakeEndFeature(&program))->InsertAtEnd(0, 0);
    f->values[{22, 3}] = CPoint3(static_cast<double>(points.size()), 0, 0);
    f->values[{0, 3}] = CPoint3(1, 2, 3);
    f->values[{1, 3}] = CPoint3(0, 0, 1);
    return f;
  }

  CVTXpart_program program;
  CFeatureTypeChangeServices saved;
  CMessageBoxServices savedBoxes;
};

TEST_F(FeatureTypeChangeTest, AChangeIsDecidedByTheFitBeforeAnythingMoves) {
  struct Case {
    const char* what;
    int type, kind, newKind;
    std::vector<CPoint3> hits;
    bool changed;
  } cases[] = {
      {"two hits are too few for a circle", 201, KIND_POINT, KIND_CIRCLE, {{0, 0, 0}, {1, 0, 0}}, false},
      {"three hits on a circle", 201, KIND_POINT, KIND_CIRCLE, {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}}, true},
      {"hits far off any circle", 201, KIND_POINT, KIND_CIRCLE,
       {{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}, {1, 1, 0}, {500, 5, 0}}, false},
      {"a manual scan is never refused", 212, KIND_SET, KIND_CIRCLE, {{0, 0, 0}, {1, 0, 0}}, true},
      {"no hits: any kind", 201, KIND_POINT, KIND_PLANE, {}, true},
      {"the same kind", 202, KIND_CIRCLE, KIND_CIRCLE, {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}}, false},
      {"a curve is no change", 201, KIND_POINT, KIND_CURVE, {}, false},
  };
  for (const Case& c : cases) {
    program.DeleteAllCommands();
    made.clear();
    questions = 0;
    Measured* f = Feature(c.type, c.kind, c.hits);
    std::unique_ptr<CVTXcommand> changed(ChangeFeatureType(f, c.newKind, nullptr));
    EXPECT_EQ(changed != nullptr, c.changed) << c.what << " (fit value " << shown << ")";
    EXPECT_EQ(made.size(), c.changed ? 1u : 0u) << c.what << ": a refused change makes nothing";
    EXPECT_EQ(questions, c.changed ? 1 : 0) << c.what << ": the ID question only for a change";
    if (!c.changed) continue;
    EXPECT_EQ(made[0].kind, c.newKind) << c.what;
    EXPECT_EQ(made[0].id, f->get_id(0, 0)) << c.what << ": No keeps the ID";
  }
  // The circle's values come from the fit; the scan's from the old feature and an inch.
  program.DeleteAllCommands();
  made.clear();
  Measured* f = Feature(201, KIND_POINT, {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}});
  std::unique_ptr<CVTXcommand> circle(ChangeFeatureType(f, KIND_CIRCLE, nullptr));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0].values.Sizes.x, 20.0, 1e-6);
  EXPECT_NEAR(made[0].values.Position.Length(), 0.0, 1e-6);
  program.DeleteAllCommands();
  made.clear();
  program.InchFactor = 25.4;
  f = Feature(212, KIND_SET, {{0, 0, 0}, {1, 0, 0}});
  std::unique_ptr<CVTXcommand> scan(ChangeFeatureType(f, KIND_CIRCLE, nullptr));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].values.Sizes.x, 25.4);
  EXPECT_EQ(made[0].values.Position.x, 1.0);
}

TEST_F(FeatureTypeChangeTest, ReplacingMovesReferencesAndDeletesTheOld) {
  Measured* old = Feature(201, KIND_POINT, {{0, 0, 0}});
  auto* user = new Measured(&program, 900, 0);
  user->uses = old;
  user->InsertAtEnd(0, 0);
  old->pointedTo = 1;
  auto* replacement = new Measured(&program, 202, KIND_CIRCLE);
  EXPECT_EQ(ReplaceCommand(old, replacement, 0), 1);
  EXPECT_EQ(program.FirstCommand, replacement);
  ASSERT_NE(replacement->GetNext(), nullptr);
  EXPECT_TRUE(replacement->GetNext()->is_hit()) << "the hits stay where they were";
  EXPECT_EQ(user->uses, replacement);

  // A whole block: the scan and its hits up to its end go, the new block stands there.
  program.DeleteAllCommands();
  Measured* scan = Feature(212, KIND_SET, {{0, 0, 0}, {1, 0, 0}});
  auto* after = new Measured(&program, 900, 0);
  after->InsertAtEnd(0, 0);
  auto* block = new Measured(&program, 202, KIND_CIRCLE);
  auto* end = new FakeEndFeature(&program);
  block->SetNextLink(end);
  end->SetPrevLink(block);
  EXPECT_EQ(ReplaceCommand(scan, block, 1), 1);
  EXPECT_EQ(program.FirstCommand, block);
  EXPECT_EQ(block->GetNext(), end);
  EXPECT_EQ(end->GetNext(), after);
  EXPECT_EQ(after->GetPrev(), end);
}

TEST_F(FeatureTypeChangeTest, FeaturePointsAndMarking) {
  Measured* f = Feature(202, KIND_CIRCLE, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  CVTXGenArray* array = nullptr;
  int count = 0;
  CollectFeaturePoints(f, 0, 3, 13, nullptr, &count, array, 0);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(array->get_item(2)[0], 3.0);
  count = 2;  // room for 3 points from position 2 is too small
  CollectFeaturePoints(f, 0, 3, 13, nullptr, &count, array, 0);
  EXPECT_EQ(count, 0);
  array->SetSize(5);
  count = 2;
  CollectFeaturePoints(f, 0, 3, 13, nullptr, &count, array, 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(array->get_item(4)[0], 3.0);
  delete array;
  array = nullptr;
  CollectFeaturePoints(f->GetNext(), 0, 3, 13, nullptr, &count, array, 0);
  EXPECT_EQ(count, 1) << "a hit gives its own point";
  delete array;

  // A command that is not marked yet.
  struct Unmarked : Measured {
    using Measured::Measured;
    int bit(const CBitVector&) override { return marked; }
  };
  auto* next = new Unmarked(&program, 900, 0);
  next->InsertAtEnd(0, 0);
  CCommandIndex set;
  program.PassSet = &set;
  program.MarkMode = 1;
  MarkFollowingCommands(next);  // not in the set: nothing
  EXPECT_EQ(next->marked, 0);
  set.Insert(f->get_UID(), f);
  MarkFollowingCommands(f);
  EXPECT_NE(next->marked, 0);
  EXPECT_NE(set.Find(next->get_UID()), nullptr);
  program.PassSet = nullptr;
}

}  // namespace
