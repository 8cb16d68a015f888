#include "core/helpers/ReapplyModalState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/MachineRequestBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"

namespace {

constexpr int COMMENT = 170, TOUCHSPEED = 46, LOADPROBE = 61, LOOP_START = 70, LOOP_END = 71;

std::vector<int> g_probeSteps;  // steps the probe-load command ran with (not mode 99)

// A command of any type; TOUCHSPEED applies its value to the active list and LOADPROBE
// records the steps it is executed with.
class FakeCommand : public CVTXcommand {
 public:
  FakeCommand(CVTXpart_program* p, int type, double value) : CVTXcommand(p), m_type(type), m_value(value) {}
  int type() override { return m_type; }
  int executeprivate(int step, int) override {
    auto* s = dynamic_cast<CModalSettings*>(GetOwner()->ActiveSettings);
    if (m_type == TOUCHSPEED && s) s->m_dTouchSpeed = m_value;
    if (m_type == LOADPROBE && step != 99) g_probeSteps.push_back(step);
    return 1;
  }
  int m_type;
  double m_value;
};

class FakeRequest : public CMachineRequestBase {
 public:
  int GetType() const override { return REQ_MOVE_ABSOLUTE; }
  void Execute() override {}
  void StorePoint(double, double, double, double, double, double) override {}
};

class ReapplyModalStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int t : {COMMENT, TOUCHSPEED, LOADPROBE, LOOP_START, LOOP_END}) MarkCommandTypeRegistered(t);
    HelperServices().DebugPrint = [](LPCWSTR) {};
    g_probeSteps.clear();
  }
  void TearDown() override {
    delete list_;
    HelperServices().DebugPrint = nullptr;
  }
  std::vector<FakeCommand*> Build(std::initializer_list<std::pair<int, double>> rows) {
    std::vector<FakeCommand*> out;
    for (const auto& [type, value] : rows) {
      auto* c = new FakeCommand(&program_, type, value);
      c->InsertAtEnd(0, 0);
      out.push_back(c);
    }
    return out;
  }
  // Starts an execute list of arm 1 over the program, then hands the program back to
  // the learn settings, as after the execution loop has switched away from the list.
  CModalSettings* StartList(CVTXcommand* executing) {
    list_ = CModalSettings::StartExecution(&program_, program_.GetFirstCommand(), nullptr, 1, 0);
    list_->ExecutingCommand = executing;
    program_.SetTemporarySettings(program_.GetLearnSettings(), 1, 0);
    return list_;
  }
  static int QueueLength(const CModalSettingsBase* list) {
    int n = 0;
    for (CMachineRequestBase* r = list->RequestHead; r; r = r->m_next) ++n;
    return n;
  }

  CVTXpart_program program_;
  CModalSettings* list_ = nullptr;
};

TEST_F(ReapplyModalStateTest, ServiceIsRegistered) {
  EXPECT_EQ(ProgramServices().ReapplyModalStateForArms, &ReapplyModalStateForArms);
}

TEST_F(ReapplyModalStateTest, ListOfTheMarkedArmTakesTheStateAtItsExecutingCommand) {
  auto c = Build({{TOUCHSPEED, 5.0}, {COMMENT, 0}, {TOUCHSPEED, 7.0}, {COMMENT, 0}});
  ASSERT_TRUE(c[3]->IsMarkedForArm(1));
  CModalSettings* list = StartList(c[1]);
  list->m_dTouchSpeed = 9.0;
  CModalSettingsBase* learn = program_.ActiveSettings;

  ReapplyModalStateForArms(&program_, c[3], 0);
  EXPECT_DOUBLE_EQ(list->m_dTouchSpeed, 5.0);  // the TOUCHSPEED below the executing command does not count
  EXPECT_EQ(program_.ActiveSettings, learn);    // the active settings are restored

}

TEST_F(ReapplyModalStateTest, QueuedRequestsAreDeletedOnlyWhenAsked) {
  auto c = Build({{COMMENT, 0}, {COMMENT, 0}});
  CModalSettings* list = StartList(c[1]);
  list->AppendRequest(new FakeRequest);
  list->AppendRequest(new FakeRequest);

  ReapplyModalStateForArms(&program_, c[1], 0);
  EXPECT_EQ(QueueLength(list), 2);
  ReapplyModalStateForArms(&program_, c[1], 1);
  EXPECT_EQ(QueueLength(list), 0);
}

struct ProbeCase {
  const char* name;
  int executingType;
  int probeRuns;  // runs with step -999
};
const ProbeCase kProbeCases[] = {
    {"plain command", COMMENT, 1},
    {"LOOP start", LOOP_START, 0},
    {"LOOP end", LOOP_END, 0},
};

TEST_F(ReapplyModalStateTest, ProbeLoadRunsAgainExceptAtLoopStartOrEnd) {
  for (const ProbeCase& pc : kProbeCases) {
    CVTXpart_program program;
    auto* probe = new FakeCommand(&program, LOADPROBE, 0);
    probe->InsertAtEnd(0, 0);
    auto* executing = new FakeCommand(&program, pc.executingType, 0);
    executing->InsertAtEnd(0, 0);
    auto* list = CModalSettings::StartExecution(&program, probe, nullptr, 1, 0);
    list->ExecutingCommand = executing;
    list->ActiveProbe = probe;
    program.SetTemporarySettings(program.GetLearnSettings(), 1, 0);
    g_probeSteps.clear();

    ReapplyModalStateForArms(&program, executing, 0);
    int runs = 0;
    for (int step : g_probeSteps) runs += step == -999;
    EXPECT_EQ(runs, pc.probeRuns) << pc.name;
    delete list;
  }
}

TEST_F(ReapplyModalStateTest, NothingHappensWithoutAnExecuteListOrCommand) {
  auto c = Build({{TOUCHSPEED, 5.0}, {COMMENT, 0}});
  CModalSettingsBase* learn = program_.ActiveSettings;
  ReapplyModalStateForArms(&program_, c[1], 1);
  ReapplyModalStateForArms(&program_, nullptr, 1);
  ReapplyModalStateForArms(nullptr, c[1], 1);
  EXPECT_EQ(program_.ActiveSettings, learn);
}

}  // namespace
