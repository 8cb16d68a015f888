#include "core/helpers/UpdateGlobalParameters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"

namespace {

constexpr int ALIGNMENT = 1, TIPSELECT = 60, COMMENT = 170, TOUCHSPEED = 46, RETRACT = 101, LOADPROBE = 61, CLEARP = 130, DISPLAYPRECISION = 114;

struct Call {
  CVTXcommand* command;
  int mode;
};
std::vector<Call> g_calls;

CModalSettings* Settings(CVTXpart_program* p) { return dynamic_cast<CModalSettings*>(p->ActiveSettings); }

// A modal command of any type: running it records the call and applies its value the
// way the real command of that type would.
class FakeCommand : public CVTXcommand {
 public:
  FakeCommand(CVTXpart_program* p, int type, double value) : CVTXcommand(p), m_type(type), m_value(value) {}
  int type() override { return m_type; }
  int changes_tip() override { return m_type == TIPSELECT; }
  int is_alignment() override { return m_type == ALIGNMENT; }
  int executeprivate(int mode, int) override {
    g_calls.push_back({this, mode});
    CModalSettings* s = Settings(GetOwner());
    switch (m_type) {
      case TOUCHSPEED: s->m_dTouchSpeed = m_value; break;
      case RETRACT: s->m_fRetract = static_cast<float>(m_value); break;
      case DISPLAYPRECISION: s->DisplayPrecision = static_cast<int>(m_value); break;
      case LOADPROBE: s->SetActiveProbe(this, 0); break;
      default: break;
    }
    return 1;
  }
  int m_type;
  double m_value;
};

class UpdateGlobalParametersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int t : {ALIGNMENT, TIPSELECT, COMMENT, TOUCHSPEED, RETRACT, LOADPROBE, CLEARP, DISPLAYPRECISION}) MarkCommandTypeRegistered(t);
    HelperServices().DebugPrint = [](LPCWSTR) {};
    g_calls.clear();
  }
  void TearDown() override {
    HelperServices().DebugPrint = nullptr;
    HelperServices().ClearanceMoveSwitch = nullptr;
    HelperServices().EditWindowBulk = nullptr;
  }
  // Appends commands: {type, value}.
  std::vector<FakeCommand*> Build(std::initializer_list<std::pair<int, double>> rows) {
    std::vector<FakeCommand*> out;
    for (const auto& [type, value] : rows) {
      auto* c = new FakeCommand(&program_, type, value);
      c->InsertAtEnd(0, 0);
      out.push_back(c);
    }
    // Insertion follows the cursor with the modal state; each test starts afresh.
    Update(nullptr);
    g_calls.clear();
    return out;
  }
  CModalSettings* S() { return Settings(&program_); }
  int CallsOf(CVTXcommand* c, int mode = -1) const {
    int n = 0;
    for (const Call& call : g_calls) n += call.command == c && (mode < 0 || call.mode == mode);
    return n;
  }
  void Update(CVTXcommand* c, int refresh = 1) { update_global_parameters(&program_, c, 0, refresh); }

  CVTXpart_program program_;
};

TEST_F(UpdateGlobalParametersTest, StepsOverTouchSpeedIncrementally) {
  auto c = Build({{COMMENT, 0}, {TOUCHSPEED, 5.0}, {COMMENT, 0}});
  ASSERT_NE(S(), nullptr);
  Update(c[0]);
  EXPECT_EQ(S()->m_dTouchSpeed, 2.0);
  EXPECT_EQ(S()->LastUpdateCommand, c[0]);

  // Forward: the command applies itself and nothing is searched (a search would put the
  // move speed back to its default).
  S()->m_dMoveSpeed = 77.0;
  Update(c[1]);
  EXPECT_EQ(S()->m_dTouchSpeed, 5.0);
  EXPECT_EQ(CallsOf(c[1], 0), 1);
  EXPECT_EQ(S()->m_dMoveSpeed, 77.0);

  // Backward over it: only its category is searched, and without another TOUCHSPEED
  // above it falls back to the default.
  Update(c[0]);
  EXPECT_EQ(S()->m_dTouchSpeed, 2.0);
  EXPECT_EQ(S()->m_dMoveSpeed, 77.0);
  EXPECT_EQ(S()->LastUpdateCommand, c[0]);
  EXPECT_EQ(program_.ArmOfLastUpdate, program_.CurrentLearnArm);
}

TEST_F(UpdateGlobalParametersTest, BackwardStepFindsTheTouchSpeedAbove) {
  auto c = Build({{TOUCHSPEED, 3.0}, {COMMENT, 0}, {TOUCHSPEED, 5.0}});
  Update(c[1]);
  EXPECT_EQ(S()->m_dTouchSpeed, 3.0);
  Update(c[2]);
  EXPECT_EQ(S()->m_dTouchSpeed, 5.0);
  g_calls.clear();
  Update(c[1]);
  EXPECT_EQ(S()->m_dTouchSpeed, 3.0);
  EXPECT_EQ(CallsOf(c[0], 0), 1);
  EXPECT_EQ(CallsOf(c[2]), 0);
}

struct UnitCase {
  double inchFactor;  // program units per inch
  float retract;
  double manualRetract;
};
const UnitCase kUnitCases[] = {
    {25.4, 2.54f, 2.54},  // millimetre program
    {1.0, 0.1f, 2.54},    // inch program: the manual retract stays 2.54
};

TEST_F(UpdateGlobalParametersTest, DistanceDefaultsFollowTheProgramUnits) {
  auto c = Build({{COMMENT, 0}, {COMMENT, 0}});
  for (const UnitCase& u : kUnitCases) {
    program_.InchFactor = u.inchFactor;
    S()->m_fRetract = S()->m_fPrehit = -1.0f;
    S()->m_dManRetract = -1.0;
    Update(nullptr);
    Update(c[1]);
    EXPECT_FLOAT_EQ(S()->m_fRetract, u.retract) << u.inchFactor;
    EXPECT_FLOAT_EQ(S()->m_fPrehit, u.retract) << u.inchFactor;
    EXPECT_DOUBLE_EQ(S()->m_dManRetract, u.manualRetract) << u.inchFactor;
  }
}

TEST_F(UpdateGlobalParametersTest, SameCommandChangesNothingAndNullForgets) {
  auto c = Build({{RETRACT, 0.5}, {COMMENT, 0}});
  Update(c[1]);
  EXPECT_FLOAT_EQ(S()->m_fRetract, 0.5f);
  S()->m_fRetract = 9.0f;
  g_calls.clear();
  Update(c[1]);
  EXPECT_FLOAT_EQ(S()->m_fRetract, 9.0f);
  EXPECT_TRUE(g_calls.empty());

  Update(nullptr);
  EXPECT_EQ(S()->LastUpdateCommand, nullptr);
  EXPECT_EQ(program_.ArmOfLastUpdate, -1);
  Update(c[1]);  // searches from scratch again
  EXPECT_FLOAT_EQ(S()->m_fRetract, 0.5f);
}

TEST_F(UpdateGlobalParametersTest, NothingChangesWhileServingIppClients) {
  auto c = Build({{TOUCHSPEED, 5.0}, {COMMENT, 0}});
  program_.IppConnected = 1;
  S()->m_dTouchSpeed = 9.0;
  Update(c[1]);
  EXPECT_EQ(S()->m_dTouchSpeed, 9.0);
  EXPECT_EQ(S()->LastUpdateCommand, nullptr);
  EXPECT_TRUE(g_calls.empty());
}

struct ProbeCase {
  const char* name;
  int executing;
  int bulk;          // the edit window rebuilds its text
  int alreadyActive; // the LOADPROBE above is the active probe already
  int runs;          // runs with mode 99
};
const ProbeCase kProbeCases[] = {
    {"learn", 0, 0, 1, 1},  // learning loads the probe again even when it is active
    {"learn, bulk update", 0, 1, 1, 0},
    {"learn, bulk update, other probe", 0, 1, 0, 1},
    {"executing", 1, 0, 1, 0},
    {"executing, other probe", 1, 0, 0, 1},
};

TEST_F(UpdateGlobalParametersTest, LoadProbeAboveRunsAgainByTheRules) {
  auto c = Build({{LOADPROBE, 0}, {COMMENT, 0}});
  static int bulk = 0;
  HelperServices().EditWindowBulk = [](CVTXpart_program*) { return bulk; };
  for (const ProbeCase& pc : kProbeCases) {
    bulk = pc.bulk;
    Update(nullptr);
    S()->ExecuteMode = pc.executing;
    S()->SetActiveProbe(pc.alreadyActive ? c[0] : nullptr, 0);
    g_calls.clear();
    Update(c[1]);
    EXPECT_EQ(CallsOf(c[0], 99), pc.runs) << pc.name;
    S()->ExecuteMode = 0;
  }
}

TEST_F(UpdateGlobalParametersTest, LoadProbeAtTheCommandLoadsForTheLearnArm) {
  auto c = Build({{LOADPROBE, 0}});
  Update(c[0], 1);
  EXPECT_EQ(CallsOf(c[0], 99), 1);
  Update(nullptr);
  Update(c[0], 0);  // without refresh the probe is loaded quietly
  EXPECT_EQ(CallsOf(c[0], 299), 1);
  EXPECT_EQ(S()->ActiveProbe, c[0]);
}

TEST_F(UpdateGlobalParametersTest, ProbeIsClearedWithoutLoadProbeAbove) {
  auto c = Build({{COMMENT, 0}, {LOADPROBE, 0}, {COMMENT, 0}});
  S()->SetActiveProbe(c[1], 0);
  S()->ProbeReference[0] = c[1];
  Update(c[0]);
  EXPECT_EQ(S()->ActiveProbe, nullptr);
  EXPECT_EQ(S()->ProbeReference[0], nullptr);
  Update(c[2]);
  EXPECT_EQ(S()->ActiveProbe, c[1]);
}

TEST_F(UpdateGlobalParametersTest, TipWaitingInTheLearnBufferComesFirst) {
  auto c = Build({{LOADPROBE, 0}, {COMMENT, 0}});
  FakeCommand learned(&program_, TIPSELECT, 0);
  program_.LearnBufferHead = program_.LearnBufferTail = &learned;
  Update(c[1]);
  EXPECT_EQ(CallsOf(&learned, 1), 1);
  // The tip and the probe are settled by it: the LOADPROBE above is not run again and
  // the probe is not cleared either.
  EXPECT_EQ(CallsOf(c[0]), 0);
  program_.LearnBufferHead = program_.LearnBufferTail = nullptr;
}

TEST_F(UpdateGlobalParametersTest, HeldAlignmentIsNeitherFoundNorCleared) {
  auto c = Build({{COMMENT, 0}, {ALIGNMENT, 0}, {COMMENT, 0}});
  Update(c[2]);
  EXPECT_EQ(S()->CurrentAlignment, c[1]);
  Update(c[0]);
  EXPECT_EQ(S()->CurrentAlignment, nullptr);

  program_.AlignmentHold = 1;
  S()->CurrentAlignment = c[0];
  Update(c[2]);
  EXPECT_EQ(S()->CurrentAlignment, c[0]);
  Update(nullptr);
  Update(c[0]);
  EXPECT_EQ(S()->CurrentAlignment, c[0]);
  program_.AlignmentHold = 0;
}

TEST_F(UpdateGlobalParametersTest, ClearancePlaneSetsBothReferencesAndItsSwitch) {
  HelperServices().ClearanceMoveSwitch = [](CVTXcommand*) { return 1; };
  auto c = Build({{COMMENT, 0}, {CLEARP, 0}, {COMMENT, 0}});
  Update(c[2]);
  EXPECT_EQ(S()->ClearancePlane, c[1]);
  EXPECT_EQ(S()->ClearancePlaneInUse, c[1]);
  EXPECT_EQ(S()->ClearanceOn, 1);

  // Above the plane: both references and the word are cleared.
  Update(c[0]);
  EXPECT_EQ(S()->ClearancePlane, nullptr);
  EXPECT_EQ(S()->ClearancePlaneInUse, nullptr);
  EXPECT_EQ(S()->ClearanceOn, 0);
}

TEST_F(UpdateGlobalParametersTest, DisplayPrecisionReturnsToItsDefault) {
  auto c = Build({{COMMENT, 0}, {DISPLAYPRECISION, 2}, {COMMENT, 0}});
  S()->DefaultDisplayPrecision = 5;
  Update(c[2]);
  EXPECT_EQ(S()->DisplayPrecision, 2);
  Update(c[0]);
  EXPECT_EQ(S()->DisplayPrecision, 5);
}

TEST_F(UpdateGlobalParametersTest, ProbeOptionsComeFromTheSettingsWithoutOptionProbe) {
  auto c = Build({{COMMENT, 0}});
  program_.Options[L"ProbeAccuracy"].number = -1.0;
  program_.Options[L"ScanOffsetForce"].number = -1.0;
  program_.Options[L"ProbeMode"].text = L"X";
  Update(c[0]);
  EXPECT_DOUBLE_EQ(program_.Options[L"ProbeAccuracy"].number, 0.1);
  EXPECT_DOUBLE_EQ(program_.Options[L"ScanOffsetForce"].number, 0.12);
  EXPECT_EQ(program_.Options[L"ProbeMode"].text, CString(L"DFL"));
}

}  // namespace
