#include "core/helpers/Marking.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"

namespace {

// Types: 61 load probe, 153 rotary move, 155 move, 60 tip change, 74 flow, 70/71 loop
// start and end, 201 measured feature with hits 104 up to its end 213, 202 feature.
class TypedCommand : public CVTXcommand {
 public:
  TypedCommand(CVTXpart_program* p, int type) : CVTXcommand(p), m_type(type) {}
  int type() override { return m_type; }
  int is_start_block() override { return m_type == 70 || m_type == 201; }
  int is_end_block() override { return m_type == 71 || m_type == 213; }
  int feature() override { return m_type == 201 || m_type == 202; }
  int is_feature() override { return feature(); }
  int generates_motion() override { return m_type == 155 || m_type == 153 || m_type == 201 || m_type == 202; }
  int changes_tip() override { return m_type == 60; }
  int is_flow_command() override { return m_type == 74; }
  int is_measured_feature_command(int, int) override { return m_type == 201; }
  int use_pointer(CVTXcommand* c) override { return c && c == m_ref; }
  void mark(int) override { sbit(MARKED, 1); }
  int can_be_unmarked() override { return 1; }
  int m_type;
  CVTXcommand* m_ref = nullptr;
};

class MarkingTest : public ::testing::Test {
 protected:
  std::vector<TypedCommand*> Build(std::initializer_list<int> types) {
    std::vector<TypedCommand*> out;
    for (int t : types) {
      auto* c = new TypedCommand(&program_, t);
      c->InsertAtEnd(0, 0);
      out.push_back(c);
    }
    for (auto* c : out) c->sbit(MARKED, 0);  // new commands come marked
    return out;
  }
  static std::vector<int> MarkedOf(const std::vector<TypedCommand*>& cs) {
    std::vector<int> m;
    for (auto* c : cs) m.push_back(c->bit(MARKED) ? 1 : 0);
    return m;
  }
  CVTXpart_program program_;
};

TEST_F(MarkingTest, MarkingAHitMarksTheWholeFeatureAndItsMoves) {
  auto c = Build({155, 201, 104, 104, 213, 202});
  mark_a_feature(&program_, c[2]);
  EXPECT_EQ(MarkedOf(c), (std::vector<int>{1, 1, 1, 1, 1, 0}));
}

TEST_F(MarkingTest, UnmarkingALoopEndUnmarksTheLoop) {
  auto c = Build({70, 202, 155, 71, 202});
  for (auto* x : c) x->sbit(MARKED, 1);
  mark_a_feature(&program_, c[3]);
  EXPECT_EQ(MarkedOf(c), (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST_F(MarkingTest, ActiveTipsBeforeMarkedMoves) {
  auto c = Build({61, 60, 153, 155});
  c[3]->sbit(MARKED, 1);
  mark_active_tips(&program_);
  EXPECT_EQ(MarkedOf(c), (std::vector<int>{1, 1, 1, 1}));
  auto d = Build({61, 60, 153, 74, 155});
  d[3]->sbit(MARKED, 1);
  d[4]->sbit(MARKED, 1);
  mark_active_tips(&program_);
  // The marked flow command forgets the tip change and the rotary move, not the probe.
  EXPECT_EQ(MarkedOf(d), (std::vector<int>{1, 0, 0, 1, 1}));
}

TEST_F(MarkingTest, MeMarksHitsMovesAndAlignment) {
  auto c = Build({1, 155, 201, 104, 213, 155});
  static CVTXcommand* alignment = nullptr;
  alignment = c[0];
  CHelperServices saved = HelperServices();
  HelperServices().AlignmentInForce = [](CVTXcommand*) { return alignment; };
  mark_me_and_my_align(c[2], 0);
  EXPECT_EQ(MarkedOf(c), (std::vector<int>{1, 1, 1, 1, 1, 0}));
  for (auto* x : c) x->sbit(MARKED, 0);
  mark_me_and_my_align(c[2], 1);
  EXPECT_EQ(MarkedOf(c), (std::vector<int>{0, 1, 1, 1, 1, 0}));
  HelperServices() = saved;
}

TEST_F(MarkingTest, ReferencesAndProgramChain) {
  auto c = Build({202, 202, 1100});
  c[1]->m_ref = c[0];  // a feature built from the first
  c[2]->m_ref = c[1];  // a dimension of the second
  EXPECT_EQ(is_needed_by_reference(&program_, c[0]), 1);
  c[2]->m_ref = nullptr;
  EXPECT_EQ(is_needed_by_reference(&program_, c[0]), 0);
  c[0]->m_ref = c[1];  // a cycle of features ends the search
  EXPECT_EQ(is_needed_by_reference(&program_, c[0]), 0);
  c[1]->sbit(EXECUTED_OUT_OF_ORDER, 1);
  EXPECT_EQ(is_needed_by_reference(&program_, c[1]), 1);
  EXPECT_EQ(IsPartProgramValid(nullptr), 0);
  EXPECT_EQ(IsPartProgramValid(&program_), 0);  // not in the chain of open programs
  if (global_part_program_start) EXPECT_EQ(IsPartProgramValid(global_part_program_start), 0);
}

TEST(ArmStateBits, SaveSetAndRestore) {
  static DWORD words[4] = {0x1, 0x0, 0x0, 0x0};
  CHelperServices saved = HelperServices();
  HelperServices().ArmStateWord = [](CVTXpart_program*, int arm) -> DWORD* { return arm <= 2 ? &words[arm - 1] : nullptr; };
  CVTXpart_program program;
  set_arm_state_bits(&program, 0x1, 0, 0);
  EXPECT_EQ(words[0], 0u);
  set_arm_state_bits(&program, 0x1, 1, 0);  // a second save overwrites the first
  EXPECT_EQ(words[0], 1u);
  set_arm_state_bits(&program, 0x1, 1, 1);
  EXPECT_EQ(words[0], 0u);
  EXPECT_EQ(words[1], 0u);
  HelperServices() = saved;
}

}  // namespace
