#include "core/helpers/BlockRules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/program/part_program.h"

namespace {

// A command of a given type; alignments, groups and dimensions open and close blocks.
class TypedCommand : public CVTXcommand {
 public:
  TypedCommand(CVTXpart_program* p, int type) : CVTXcommand(p), m_type(type) {}
  int type() override { return m_type; }
  int is_start_block() override { return m_type == 1 || m_type == 752 || m_type == 1100 || m_type == 201; }
  int is_end_block() override { return m_type == 19 || m_type == 753 || m_type == 1999 || m_type == 213; }
  int is_hit() override { return m_type == 104 || m_type == 105; }
  int feature() override { return m_type >= 201 && m_type <= 599; }
  int is_dim_location_axis() override { return m_type == 1150; }
  int can_insert_in_aln() override { return m_type >= 2 && m_type <= 18; }
  int use_pointer(CVTXcommand* c) override { return c == m_ref; }
  int m_type;
  CVTXcommand* m_ref = nullptr;
};

int g_showDetails = 1;

class BlockRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = HelperServices();
    self_ = this;
    HelperServices().GroupEndUid = [](CVTXcommand*) -> ULONGLONG {
      return self_->groupEnd_ ? self_->groupEnd_->get_UID() : 0;
    };
    HelperServices().GroupShowDetails = [](CVTXcommand*) { return g_showDetails; };
  }
  void TearDown() override { HelperServices() = saved_; }
  std::vector<TypedCommand*> Build(std::initializer_list<int> types) {
    std::vector<TypedCommand*> out;
    for (int t : types) {
      auto* c = new TypedCommand(&program_, t);
      c->InsertAtEnd(0, 0);
      out.push_back(c);
      if (t == 753) groupEnd_ = c;
    }
    return out;
  }
  static inline BlockRulesTest* self_ = nullptr;
  CHelperServices saved_;
  CVTXpart_program program_;
  TypedCommand* groupEnd_ = nullptr;
};

TEST_F(BlockRulesTest, EnclosingBlock) {
  auto c = Build({61, 1, 3, 19, 202});
  EXPECT_EQ(am_i_inside_a_block(c[1]), 1);   // START_ALIGN itself
  EXPECT_EQ(am_i_inside_a_block(c[2]), 1);
  EXPECT_EQ(am_i_inside_a_block(c[3]), 0);   // END_ALIGN
  EXPECT_EQ(am_i_inside_a_block(c[0]), 0);
  int isStart = -1;
  EXPECT_EQ(get_start_or_end_type(c[2], &isStart, 1), 1);
  EXPECT_EQ(isStart, 1);
  EXPECT_EQ(get_start_or_end_type(c[2], &isStart, 0), 19);
  EXPECT_EQ(isStart, 0);
  EXPECT_EQ(get_start_or_end_type(c[4], &isStart, 0), 0);
}

TEST_F(BlockRulesTest, DefaultTypes) {
  auto c = Build({521, 597, 104, 155, 61});
  struct Case { int requested; int expected; };
  const Case cases[] = {{505, 521}, {104, 104}, {150, 155}, {201, 201}, {170, 170}, {1, 1}, {42, 42}};
  for (const auto& k : cases) EXPECT_EQ(get_default_type(c[4], k.requested), k.expected) << k.requested;
  CVTXpart_program other;
  auto* generic = new TypedCommand(&other, 597);
  generic->InsertAtEnd(0, 0);
  EXPECT_EQ(get_default_type(generic, 505), 505);
  auto a = Build({1, 5, 61});
  EXPECT_EQ(get_default_type(a[1], 1), 5);  // at an alignment step: that step's type
  EXPECT_EQ(get_default_type(a[2], 1), 1);  // at any other command: a new alignment
}

TEST_F(BlockRulesTest, CuttingKeepsGroupsAndBlocksWhole) {
  auto c = Build({61, 752, 202, 203, 753, 204, 1, 3, 19});
  EXPECT_EQ(can_cut_here(c[1], c[4]), 1);  // the whole group
  EXPECT_EQ(can_cut_here(c[2], c[5]), 0);  // starts inside the group
  EXPECT_EQ(can_cut_here(c[1], c[3]), 0);  // ends inside the group
  EXPECT_EQ(can_cut_here(c[1], c[1]), 0);
  EXPECT_EQ(can_cut_here(c[6], c[8]), 1);  // the whole alignment
  EXPECT_EQ(can_cut_here(c[6], c[7]), 0);  // its end stays behind
  EXPECT_EQ(can_cut_here(c[7], c[8]), 0);  // its start stays before
  EXPECT_EQ(can_cut_here(c[5], c[5]), 1);
}

TEST_F(BlockRulesTest, InsertingRespectsBlocksAndCollapsedGroups) {
  auto c = Build({12345, 61, 752, 202, 753, 1, 3, 19});
  CVTXpart_program scratch;
  auto* step = new TypedCommand(&scratch, 5);
  auto* feature = new TypedCommand(&scratch, 202);
  auto* axis = new TypedCommand(&scratch, 1150);
  EXPECT_EQ(can_insert_here(c[0], feature), 0);  // after the header of a non-empty program
  EXPECT_EQ(can_insert_here(c[5], step), 1);     // an alignment step inside the alignment
  EXPECT_EQ(can_insert_here(c[5], feature), 0);
  EXPECT_EQ(can_insert_here(c[1], axis), 0);     // a location axis without its header
  g_showDetails = 0;
  EXPECT_EQ(can_insert_here(c[3], feature), 0);
  global_automated = 1;
  EXPECT_EQ(can_insert_here(c[3], feature), 1);
  global_automated = 0;
  g_showDetails = 1;
  EXPECT_EQ(can_insert_here(c[3], feature), 1);
  delete step;
  delete feature;
  delete axis;
}

TEST_F(BlockRulesTest, FeaturesFeedingAlignments) {
  auto c = Build({202, 501, 1, 3, 19});
  c[1]->m_ref = c[0];  // a construction from the circle
  c[3]->m_ref = c[1];  // the alignment uses the construction
  EXPECT_EQ(used_by_alignment(c[1]), 1);
  EXPECT_EQ(used_by_alignment(c[0]), 0);
  EXPECT_EQ(is_in_align(c[0]), 1);
  static int mode = 1;
  HelperServices().MarkingMode = [](CVTXpart_program*) { return mode; };
  EXPECT_EQ(feature_markable_in_mode(&program_, c[0], 0), 0);
  EXPECT_EQ(feature_markable_in_mode(&program_, c[0], 1), 1);
  mode = 0;
  EXPECT_EQ(feature_markable_in_mode(&program_, c[0], 0), 1);
  mode = 2;
  EXPECT_EQ(feature_markable_in_mode(&program_, c[0], 1), 0);
}

}  // namespace
