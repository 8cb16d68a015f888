// The statistics state a run keeps in the program header, with stand-in STATISTICS
// commands whose kind, mode and pending mark the test sets.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/files/File_Header.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

struct Stats : CVTXcommand {
  Stats(CVTXpart_program* p, int kind, int mode) : CVTXcommand(p), kind(kind), mode(mode) {}
  int type() override { return 190; }
  int kind, mode, pending = 0;
};
std::vector<std::vector<CVTXcommand*>> outputs;

class HeaderStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CHeaderStatisticsServices& s = HeaderStatisticsServices();
    s.OutputKind = [](CVTXcommand* c) { return static_cast<Stats*>(c)->kind; };
    s.Mode = [](CVTXcommand* c) { return static_cast<Stats*>(c)->mode; };
    s.DataPending = [](CVTXcommand* c) { return static_cast<Stats*>(c)->pending; };
    s.ClearDataPending = [](CVTXcommand* c) { static_cast<Stats*>(c)->pending = 0; };
    s.Output = [](CVTXpart_program*, CVTXcommand* taken[3]) { outputs.push_back({taken[0], taken[1], taken[2]}); };
    outputs.clear();
  }
  void TearDown() override { HeaderStatisticsServices() = CHeaderStatisticsServices(); }
  CVTXpart_program program;
  CVTXFile_Header header{&program};
};

TEST_F(HeaderStatisticsTest, RegistrationByKindAndMode) {
  Stats off(&program, 1, 2), first(&program, 1, 1), second(&program, 1, 5);
  EXPECT_EQ(header.RegisterStatsCommand(&off), nullptr);
  EXPECT_FALSE(header.HasActiveStats());
  EXPECT_EQ(header.RegisterStatsCommand(&first), nullptr);
  EXPECT_EQ(header.RegisterStatsCommand(&second), &first);
  EXPECT_EQ(header.GetActiveStatsCommand(1), &second);
  EXPECT_TRUE(header.HasActiveStats());
  EXPECT_FALSE(header.StatsCommandNeedsRegistering(&second));
  EXPECT_TRUE(header.StatsCommandNeedsRegistering(&first));
  header.MarkLoopPass();
  EXPECT_FALSE(header.StatsCommandNeedsRegistering(&first));

  // While a path is created the reset mark clears but nothing is stored.
  CVTXFile_Header other(&program);
  program.ActiveSettings->PathMode = 1;
  EXPECT_EQ(other.RegisterStatsCommand(&first), nullptr);
  EXPECT_EQ(other.GetActiveStatsCommand(1), nullptr);
  program.ActiveSettings->PathMode = 0;
}

TEST_F(HeaderStatisticsTest, FlushHandsOverWhatIsPendingAndCountsIt) {
  Stats a(&program, 0, 1), b(&program, 1, 1), c(&program, 2, 1);
  for (Stats* s : {&a, &b, &c}) header.RegisterStatsCommand(s);
  b.pending = 1;
  const LONG count = header.GetStatsCount();
  EXPECT_EQ(header.FlushPendingStats(), 1);
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0], (std::vector<CVTXcommand*>{nullptr, &b, nullptr}));
  EXPECT_EQ(b.pending, 0);
  EXPECT_EQ(header.GetStatsCount(), count + 1);
  EXPECT_EQ(header.FlushPendingStats(), 1);
  EXPECT_EQ(outputs[1], (std::vector<CVTXcommand*>{nullptr, nullptr, nullptr}));
  EXPECT_EQ(header.GetStatsCount(), count + 1);

  header.executeprivate(0, 0);  // a new run
  EXPECT_FALSE(header.HasActiveStats());
  EXPECT_EQ(header.FlushPendingStats(), 0);
}

}  // namespace
