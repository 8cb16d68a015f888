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
