// The move commands' type toggle in the started program: every move type the command
// configuration knows has its place, choosing another entry makes a move of that type,
// and anything else leaves the command as it is.
#include "MENU/CVTXmove.h"
#include "SOURCE/testing/HeadlessApp.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/part_program.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TestMovePoint : public CVTXmove {
 public:
  explicit TestMovePoint(CVTXpart_program* p) : CVTXmove(p) {}
  int type() override { return 150; }
};

class TestMoveCircular : public CVTXmove {
 public:
  explicit TestMoveCircular(CVTXpart_program* p) : CVTXmove(p) {}
  int type() override { return 155; }
};

const bool registered = RegisterCommandClass<TestMoveCircular>(155);

class MoveToggle : public HeadlessAppTest {};

TEST_F(MoveToggle, EveryConfiguredMoveTypeHasItsPlace) {
  const struct {
    int type;
    int index;
  } cases[] = {{155, 0}, {151, 1}, {161, 2}, {154, 3}, {150, 4}, {153, 5}, {157, 6}, {162, 7},
               {156, -1}, {160, -1}, {45, -1}};
  for (const auto& c : cases) EXPECT_EQ(MoveTypeIndex(c.type), c.index) << c.type;
}

TEST_F(MoveToggle, ChoosingAnotherTypeMakesAMoveOfThatType) {
  ASSERT_TRUE(registered);
  CVTXpart_program program;
  TestMovePoint move(&program);
  std::unique_ptr<CVTXcommand> circular(move.read_text(L"0", static_cast<D_TYPES::D_TYPE>(1), 0));
  ASSERT_NE(circular, nullptr);
  EXPECT_EQ(circular->type(), 155);
  // Nothing changes for the command's own type, another field or a choice outside the toggle.
  const struct {
    const wchar_t* text;
    int field;
  } unchanged[] = {{L"4", 1}, {L"0", 0}, {L"0", 2}, {L"8", 1}, {L"-1", 1}, {L"", 1}, {L"x", 1}};
  for (const auto& c : unchanged)
    EXPECT_EQ(move.read_text(c.text, static_cast<D_TYPES::D_TYPE>(c.field), 0), nullptr) << c.text << " " << c.field;
}

TEST(OnOffText, OnlyOneIsOn) {
  EXPECT_EQ(OnOffText(1), CString(L"ON"));
  for (int v : {0, 2, -1}) EXPECT_EQ(OnOffText(v), CString(L"OFF")) << v;
}

}  // namespace
