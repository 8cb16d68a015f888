#include <gtest/gtest.h>

#include <vector>

#include "core/callbacks/DimensionGroups.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {

class Cmd : public CVTXcommand {
 public:
  enum Kind { FEATURE, MOVE, DIM, GROUP };
  Cmd(CVTXpart_program* p, Kind k, const wchar_t* id, CVTXcommand* f = nullptr) : CVTXcommand(p), kind(k), id(id), f(f) {}
  int type() override { return kind == GROUP ? 752 : kind == MOVE ? 150 : kind == DIM ? 1100 : 31; }
  int feature() override { return kind == FEATURE; }
  int generates_motion() override { return kind == MOVE; }
  int is_dimension() override { return kind == DIM; }
  CVTXcommand* get_feature1() override { return f; }
  CString get_id(int, int) override { return id; }
  Kind kind;
  CString id;
  CVTXcommand* f;
};

struct GroupWorld {
  std::vector<std::pair<CVTXcommand*, std::wstring>> groups;
  std::vector<std::wstring> messages;
};
GroupWorld* g_groups = nullptr;

class DimensionGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_groups = &world;
    DimensionGroupServices().IsFeatureUsed = [](CVTXpart_program*, CVTXcommand* c) { return c->get_id(0, 0) != L"PNT9"; };
    DimensionGroupServices().GroupMarkedCommands = [](CVTXpart_program*, CVTXcommand* last, CVTXcommand*,
                                                      const wchar_t* name) { g_groups->groups.emplace_back(last, name); };
    CommandServices().MessageBox = [](CVTXpart_program*, unsigned, const wchar_t* t, unsigned) {
      g_groups->messages.push_back(t);
      return 1;
    };
  }
  void TearDown() override {
    DimensionGroupServices() = CDimensionGroupServices();
    CommandServices().MessageBox = nullptr;
  }
  Cmd* Add(Cmd::Kind k, const wchar_t* id, CVTXcommand* f = nullptr) {
    auto* c = new Cmd(&program, k, id, f);
    EXPECT_EQ(c->InsertAtEnd(0, 0), 0);
    return c;
  }
  GroupWorld world;
  CVTXpart_program program;
};

}  // namespace

TEST_F(DimensionGroupsTest, RunsOfDimensionsBetweenMovesBecomeGroups) {
  Cmd* cir = Add(Cmd::FEATURE, L"CIR1");
  Add(Cmd::FEATURE, L"PNT9");
  Cmd* pln = Add(Cmd::FEATURE, L"PLN1");
  Add(Cmd::MOVE, L"");
  Add(Cmd::DIM, L"D1", cir);
  Cmd* d2 = Add(Cmd::DIM, L"D2", cir);
  Add(Cmd::MOVE, L"");
  Cmd* d3 = Add(Cmd::DIM, L"D3", pln);
  EXPECT_EQ(AutoCreateGroupsForDravoMess(&program, 0), 1);
  ASSERT_EQ(world.groups.size(), 2u);
  EXPECT_EQ(world.groups[0], std::make_pair(static_cast<CVTXcommand*>(d2), std::wstring(L"CIR1")));
  EXPECT_EQ(world.groups[1], std::make_pair(static_cast<CVTXcommand*>(d3), std::wstring(L"PLN1")));
  EXPECT_EQ(world.messages, (std::vector<std::wstring>{L"The following features are not used inthe program:PNT9"}));
  for (CVTXcommand* c = program.GetFirstCommand(); c; c = c->GetNext())
    EXPECT_FALSE(c->GetFlags().Intersects(EXECUTED_OUT_OF_ORDER));
}

TEST_F(DimensionGroupsTest, ProgramsWithGroupsAreLeftAlone) {
  Add(Cmd::GROUP, L"G1");
  Add(Cmd::DIM, L"D1");
  EXPECT_EQ(AutoCreateGroupsForDravoMess(&program, 1), 0);
  EXPECT_TRUE(world.groups.empty());
}
