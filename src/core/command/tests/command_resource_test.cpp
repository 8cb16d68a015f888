#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandResource.h"
#include "core/command/basic_feature.h"
#include "core/program/part_program.h"

namespace {
class Typed : public CVTXcommand {
 public:
  Typed(CVTXpart_program* p, int t) : CVTXcommand(p), m_type(t) {}
  int type() override { return m_type; }
  int is_alignment() override { return m_type == 1; }
  int generates_motion() override { return m_type >= 150 && m_type <= 162; }
  void gp(int, int, int, CVTXcommand*, CPoint3& out, int) override { out = CPoint3(m_type, 0, 0); }
  int m_type;
};

struct Program {
  CVTXpart_program p;
  std::vector<CVTXcommand*> c;
  explicit Program(std::initializer_list<int> types) {
    for (int t : types) {
      c.push_back(new Typed(&p, t));
      c.back()->InsertAtEnd(0, 0);
    }
  }
};
}  // namespace

TEST(CommandResource, ContextAndPredecessors) {
  // machine, fixture, alignment, move, comment, move
  Program g({171, 172, 1, 150, 170, 155});
  CCommandResource comment(g.c[4]);
  EXPECT_EQ(comment.m_blockStart, g.c[4]);
  EXPECT_FALSE(comment.m_predecessors.Find(g.c[4])) << "never its own predecessor";
  EXPECT_EQ(comment.m_alignment, g.c[2]);
  EXPECT_EQ(comment.m_loadFixture, g.c[1]);
  EXPECT_EQ(comment.m_loadMachine, g.c[0]);
  EXPECT_EQ(comment.m_probeChanger, nullptr);
  EXPECT_EQ(comment.m_position, CPoint3(150, 0, 0)) << "the nearest earlier move";

  CCommandResource move(g.c[5]);
  EXPECT_EQ(move.m_prevMove, g.c[4]);
  // Outside any block each command is its own block, so only bit 1 differs.
  EXPECT_EQ(move.CompareResources(&comment), 1);
  EXPECT_EQ(move.MotionDistance(&comment), 0.0) << "the comment does not move";
  CCommandResource first(g.c[3]);
  EXPECT_DOUBLE_EQ(move.MotionDistance(&first), 5.0);

  CCommandPtrList placed;
  EXPECT_EQ(comment.PredecessorsPlaced(placed), 0);
  for (int i = 0; i < 4; ++i) placed.AddTail(g.c[i]);
  EXPECT_EQ(comment.PredecessorsPlaced(placed), 1);

  Program bare({170});
  CCommandResource lone(bare.c[0]);
  EXPECT_EQ(lone.m_loadMachine, nullptr);
  EXPECT_EQ(lone.m_loadFixture, nullptr);
  EXPECT_EQ(lone.CompareResources(&comment) & 256, 256);
}
