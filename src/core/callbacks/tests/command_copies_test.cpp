#include <gtest/gtest.h>

#include <vector>

#include "core/callbacks/CommandCopies.h"
#include "core/callbacks/CallbackServices.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"

namespace {

// A command with one value in its record, optionally a block start or end.
class Valued : public CVTXcommand {
 public:
  explicit Valued(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return kType + kind; }
  int is_start_block() override { return kind == 1; }
  int is_end_block() override { return kind == 2; }
  void Serialize(CArchive& ar) override {
    CVTXcommand::Serialize(ar);
    if (ar.IsStoring()) ar << value;
    else ar >> value;
  }
  static constexpr int kType = 9100;
  int kind = 0;
  int value = 0;
};
class BlockStart : public Valued {
 public:
  explicit BlockStart(CVTXpart_program* p) : Valued(p) { kind = 1; }
};
class BlockEnd : public Valued {
 public:
  explicit BlockEnd(CVTXpart_program* p) : Valued(p) { kind = 2; }
};

const bool registered = RegisterCommandClass<Valued>(Valued::kType) && RegisterCommandClass<BlockStart>(Valued::kType + 1) &&
                        RegisterCommandClass<BlockEnd>(Valued::kType + 2);

class CommandCopiesTest : public ::testing::Test {
 protected:
  template <class T>
  T* Add(int value) {
    auto* c = new T(&program);
    c->value = value;
    EXPECT_EQ(c->InsertAtEnd(0, 0), 0);
    return c;
  }
  void TearDown() override { command_dialog_cleanup(&program); }
  CVTXpart_program program;
};

}  // namespace

TEST_F(CommandCopiesTest, CopiesOneCommandOrAWholeBlock) {
  ASSERT_TRUE(registered);
  Valued* single = Add<Valued>(1);
  BlockStart* start = Add<BlockStart>(2);
  Add<Valued>(3);
  Add<BlockEnd>(4);
  Add<Valued>(5);

  CVTXcommand** sources = nullptr;
  CVTXcommand** copies = nullptr;
  int* marks = nullptr;
  int count = 0;
  CVTXcommand* copy = duplicate_objects(&program, single, nullptr, &sources, &copies, &count, &marks, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(sources[0], single);
  EXPECT_EQ(static_cast<Valued*>(copy)->value, 1);
  EXPECT_EQ(copy->GetPrev(), nullptr);
  EXPECT_EQ(copy->GetNext(), nullptr);
  delete copy;
  delete[] sources;
  delete[] copies;
  delete[] marks;

  copy = duplicate_objects(&program, start, nullptr, nullptr, nullptr, &count, nullptr, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(count, 3);
  std::vector<int> values;
  for (CVTXcommand* c = copy; c; c = c->GetNext()) values.push_back(static_cast<Valued*>(c)->value);
  EXPECT_EQ(values, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(start->GetPrev()->GetNext(), start);  // the original list is untouched
  for (CVTXcommand* c = copy; c;) {
    CVTXcommand* next = c->GetNext();
    delete c;
    c = next;
  }
}

TEST_F(CommandCopiesTest, CancelRestoresTheCopyWithTheOriginalIdentity) {
  Add<Valued>(1);
  Valued* edited = Add<Valued>(2);
  Valued* after = Add<Valued>(3);
  const ULONGLONG uid = edited->get_UID();
  command_dialog_init(&program, edited);
  edited->value = 99;  // the dialog changes the command
  command_dialog_cancel(&program);
  CVTXcommand* restored = after->GetPrev();
  ASSERT_NE(restored, nullptr);
  EXPECT_NE(restored, static_cast<CVTXcommand*>(edited));
  EXPECT_EQ(static_cast<Valued*>(restored)->value, 2);
  EXPECT_EQ(restored->get_UID(), uid);
  EXPECT_EQ(restored->GetNext(), after);
}

TEST_F(CommandCopiesTest, CancelDeletesANewCommandAndOkInsertsIt) {
  Add<Valued>(1);
  auto* fresh = new Valued(&program);
  command_dialog_init(&program, fresh);
  command_dialog_cancel(&program);  // deleted
  auto* kept = new Valued(&program);
  kept->value = 7;
  command_dialog_init(&program, kept);
  command_dialog_ok(&program, nullptr, nullptr, nullptr);
  EXPECT_EQ(program.GetFirstCommand()->GetNext(), kept);
}

namespace {

// A command whose dialog reading may hand back a replacement or extra commands, and
// whose type may be set to that of a dimension, a construction or a move.
class Dialogued : public Valued {
 public:
  explicit Dialogued(CVTXpart_program* p, int type = kType) : Valued(p), m_type(type) {}
  int type() override { return m_type; }
  CVTXcommand* read_dialog(CDialog*, CVTXcommand** extra) override {
    ++reads;
    if (extra) *extra = extraToGive;
    return replacementToGive;
  }
  int is_pointed_to() override { return 1; }
  int use_pointer(CVTXcommand* c) override { return c && c == ref; }
  void replace_ptr(CVTXcommand* from, CVTXcommand* to, int) override {
    if (ref == from) ref = to;
  }
  int m_type;
  int reads = 0;
  CVTXcommand* replacementToGive = nullptr;
  CVTXcommand* extraToGive = nullptr;
  CVTXcommand* ref = nullptr;
};

std::vector<CVTXcommand*> ListOf(CVTXpart_program& p) {
  std::vector<CVTXcommand*> list;
  for (CVTXcommand* c = p.GetFirstCommand(); c; c = c->GetNext()) list.push_back(c);
  return list;
}

}  // namespace

TEST_F(CommandCopiesTest, OkInsertsANewCommandWithItsExtrasAndClosesTheDialog) {
  Valued* first = Add<Valued>(1);
  auto* fresh = new Dialogued(&program);
  auto* extra = new Valued(&program);
  fresh->extraToGive = extra;
  command_dialog_init(&program, fresh);
  int taken = -1;
  EXPECT_EQ(command_dialog_ok(&program, nullptr, nullptr, &taken), nullptr);
  EXPECT_EQ(fresh->reads, 1);
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(ListOf(program), (std::vector<CVTXcommand*>{first, fresh, extra}));
  EXPECT_EQ(DialogCopyState(&program).command, nullptr);
}

TEST_F(CommandCopiesTest, OkPutsTheReplacementInTheEditedCommandsPlace) {
  Valued* first = Add<Valued>(1);
  auto* edited = new Dialogued(&program);
  edited->InsertAtEnd(0, 0);
  auto* user = new Dialogued(&program);
  user->InsertAtEnd(0, 0);
  user->ref = edited;
  auto* replacement = new Valued(&program);
  edited->replacementToGive = replacement;
  command_dialog_init(&program, edited);
  EXPECT_EQ(command_dialog_ok(&program, nullptr, nullptr, nullptr), replacement);
  EXPECT_EQ(ListOf(program), (std::vector<CVTXcommand*>{first, replacement, user}));
  EXPECT_EQ(user->ref, replacement);
}

TEST_F(CommandCopiesTest, OkKeepsTheDialogOpenForAnIntermediateApply) {
  Add<Valued>(1);
  auto* edited = new Dialogued(&program);
  edited->InsertAtEnd(0, 0);
  command_dialog_init(&program, edited);
  int keepOpen = 1;
  EXPECT_EQ(command_dialog_ok(&program, nullptr, &keepOpen, nullptr), nullptr);
  EXPECT_EQ(DialogCopyState(&program).command, edited);
  EXPECT_NE(DialogCopyState(&program).saved, nullptr);  // Cancel can still restore
  command_dialog_ok(&program, nullptr, nullptr, nullptr);
  EXPECT_EQ(DialogCopyState(&program).command, nullptr);
}

TEST_F(CommandCopiesTest, OkRefusesADimensionWithoutFeaturesAndAFailedConstruction) {
  Valued* first = Add<Valued>(1);
  // A new dimension whose dialog picked no feature goes as on Cancel.
  auto* dimension = new Dialogued(&program, 1102);
  command_dialog_init(&program, dimension);
  EXPECT_EQ(command_dialog_ok(&program, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(ListOf(program), (std::vector<CVTXcommand*>{first}));
  EXPECT_EQ(DialogCopyState(&program).command, nullptr);

  // A new construction whose computation failed is not inserted; its flag is cleared.
  auto* construction = new Dialogued(&program, 550);
  construction->sbit(BADMATHOPN, 1);
  command_dialog_init(&program, construction);
  EXPECT_EQ(command_dialog_ok(&program, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(ListOf(program), (std::vector<CVTXcommand*>{first}));
  EXPECT_FALSE(construction->bit(BADMATHOPN));
  command_dialog_cancel(&program);  // the dialog stays open until it is cancelled
}

TEST_F(CommandCopiesTest, OkHandsATaughtMoveToTheLearnCollection) {
  Valued* first = Add<Valued>(1);
  static std::vector<CVTXcommand*> collected;
  collected.clear();
  CallbackServices().CollectLearnedCommand = [](CVTXpart_program*, CVTXcommand* c) {
    collected.push_back(c);
    return 1;
  };
  auto* move = new Dialogued(&program, 150);
  command_dialog_init(&program, move);
  command_dialog_ok(&program, nullptr, nullptr, nullptr);
  CallbackServices().CollectLearnedCommand = nullptr;
  EXPECT_EQ(collected, (std::vector<CVTXcommand*>{move}));
  EXPECT_EQ(ListOf(program), (std::vector<CVTXcommand*>{first}));
  delete move;
}
