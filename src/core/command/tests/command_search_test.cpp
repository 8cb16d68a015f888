#include <gtest/gtest.h>

#include <vector>

#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {
// A command of any type, with the kind answers the search asks.
class Kind : public CVTXcommand {
 public:
  Kind(CVTXpart_program* p, int t) : CVTXcommand(p), m_type(t) {}
  int type() override { return m_type; }
  int is_alignment() override { return m_type >= 1 && m_type <= 10; }
  int feature() override { return m_type == 20 ? 1 : 0; }
  int is_measured_feature_command(int, int) override { return m_type == 20; }
  int changes_tip() override { return m_type == 60; }
  int m_type;
};

// A program built from a list of types, appended in order.
struct Program {
  CVTXpart_program p;
  std::vector<Kind*> c;
  explicit Program(std::initializer_list<int> types) {
    for (int t : types) {
      c.push_back(new Kind(&p, t));
      c.back()->InsertAtEnd(0, 0);
    }
  }
};
}  // namespace

TEST(CommandSearch, FindsInWalkOrderEachKindOnce) {
  // alignment, clearance plane, feature, alignment, feature, (searching command)
  Program g({1, 130, 20, 3, 20, 1002});
  CVTXcommand* found[4] = {};
  DWORD bits[4] = {};
  g.c[5]->search_up(0x1 | 0x8, bits, found, 0, nullptr, nullptr, 0);
  EXPECT_EQ(found[0], g.c[4]);
  EXPECT_EQ(bits[0], 0x8u);
  EXPECT_EQ(found[1], g.c[3]);
  EXPECT_EQ(bits[1], 0x1u);

  // The clearance plane is the last motion reference only while no measured feature
  // lies between it and the searcher.
  g.c[5]->search_up(0x8000, bits, found, 0, nullptr, nullptr, 0);
  EXPECT_EQ(found[0], nullptr);
  g.c[2]->search_up(0x8000, bits, found, 0, nullptr, nullptr, 0);
  EXPECT_EQ(found[0], g.c[1]);

  g.c[0]->search_up(0x1, bits, found, 0, nullptr, nullptr, 0);
  EXPECT_EQ(found[0], nullptr) << "nothing before the first command";

  g.c[0]->search_down(0x8 | 0x100000, bits, found, 0, nullptr, 0);
  EXPECT_EQ(found[0], g.c[2]);
  EXPECT_EQ(found[1], g.c[5]);
  EXPECT_EQ(bits[1], 0x100000u);
}

TEST(CommandSearch, UnlinkedCommandsStartAtTheInsertionPoint) {
  Program g({21, 1, 20});
  g.p.SetCurrentCommand(g.c[1]);
  Kind fresh(&g.p, 1002);
  CVTXcommand* found[2] = {};
  DWORD bits[2] = {};
  fresh.search_up(0x1 | 0x2, bits, found, 0, nullptr, nullptr, 0);
  EXPECT_EQ(found[0], g.c[1]) << "the current command is examined first";
  EXPECT_EQ(found[1], g.c[0]);
}

TEST(CommandSearch, TipChangesPerArm) {
  Program g({60, 60, 1002});
  g.p.MultiArmMode = 1;
  g.p.ActiveArmCount = 2;
  g.c[0]->SetExecuteOnArm(2, 0);  // arm 1 only
  g.c[1]->SetExecuteOnArm(2, 1);
  g.c[1]->SetExecuteOnArm(1, 0);  // arm 2 only
  ASSERT_EQ(g.c[1]->IsExecutedByArm(1), 0);
  CVTXcommand* found[2] = {};
  CVTXcommand* perArm[4] = {};
  DWORD bits[2] = {};
  g.c[2]->search_up(0x800, bits, found, 0, nullptr, perArm, 0);
  EXPECT_EQ(found[0], g.c[0]);
  EXPECT_EQ(perArm[1], g.c[1]);
}
