#include <gtest/gtest.h>

#include <memory>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {
class FakeScan : public CVTXcommand {
 public:
  explicit FakeScan(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 211; }
  char padding[40] = {};
};
class FakeEndFeature : public CVTXcommand {
 public:
  explicit FakeEndFeature(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 213; }
};
}  // namespace

TEST(Factory, AnswersKnownUnknownAndSchemaDependentTypes) {
  RegisterCommandClass<FakeScan>(211);
  RegisterCommandClass<FakeEndFeature>(213);
  CVTXpart_program p;
  struct Case { int type; int schema; int madeType; uint32_t size; };
  const Case cases[] = {
      {0, 3091, 0, sizeof(CVTXcommand)},
      {211, 49, 213, sizeof(FakeEndFeature)},
      {211, 50, 211, sizeof(FakeScan)},
      {-1, 3091, -1, 0}, {12354, 3091, -1, 0}, {1000000, 3091, -1, 0},
  };
  for (const auto& c : cases) {
    p.SchemaNumber = c.schema;
    uint32_t size = 77;
    EXPECT_EQ(CreateCommandByType(&p, c.type, &size), nullptr) << c.type;
    EXPECT_EQ(size, c.size) << c.type;
    std::unique_ptr<CVTXcommand> made(CreateCommandByType(&p, c.type, nullptr));
    if (c.madeType < 0) {
      EXPECT_EQ(made, nullptr) << c.type;
    } else {
      ASSERT_NE(made, nullptr) << c.type;
      EXPECT_EQ(made->type(), c.madeType) << c.type;
    }
  }
}

namespace {
// Flow commands carry a block kind; every kind answers the type of its class.
class FakeGoto : public CVTXcommand {
 public:
  FakeGoto(CVTXpart_program* p, int kind) : CVTXcommand(p), m_kind(kind >= 0 && kind <= 8 ? kind : 0) {}
  int type() override { return 73; }
  int m_kind;
};
class FakeIf : public CVTXcommand {
 public:
  FakeIf(CVTXpart_program* p, int number, int kind) : CVTXcommand(p), m_number(number), m_kind(kind) {}
  int type() override { return 74; }
  int m_number, m_kind;
};
}  // namespace

TEST(Factory, TypesWithoutAClassAnswerNothingUntilTheirFolderRegisters) {
  CVTXpart_program p;
  for (int t : {80, 89}) {
    uint32_t size = 5;
    EXPECT_EQ(CreateCommandByType(&p, t, &size), nullptr);
    if (size != 0) continue;  // another test program may have registered it
    EXPECT_EQ(CreateCommandByType(&p, t, nullptr), nullptr) << t;
  }
  RegisterCommandType(80, [](CVTXpart_program* p) -> CVTXcommand* { return new FakeGoto(p, 1); }, sizeof(FakeGoto));
  RegisterCommandType(89, [](CVTXpart_program* p) -> CVTXcommand* { return new FakeIf(p, 0, 3); }, sizeof(FakeIf));
  std::unique_ptr<CVTXcommand> endWhile(CreateCommandByType(&p, 80, nullptr));
  std::unique_ptr<CVTXcommand> ifBlock(CreateCommandByType(&p, 89, nullptr));
  ASSERT_NE(endWhile, nullptr);
  ASSERT_NE(ifBlock, nullptr);
  EXPECT_EQ(endWhile->type(), 73);
  EXPECT_EQ(static_cast<FakeGoto*>(endWhile.get())->m_kind, 1);
  EXPECT_EQ(ifBlock->type(), 74);
  EXPECT_EQ(static_cast<FakeIf*>(ifBlock.get())->m_kind, 3);
  uint32_t size = 0;
  CreateCommandByType(&p, 89, &size);
  EXPECT_EQ(size, sizeof(FakeIf));
}
