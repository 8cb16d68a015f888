#include <gtest/gtest.h>

#include "core/helpers/HelperServices.h"
#include "core/callbacks/ProbeFiles.h"
#include "core/command/CommandServices.h"
#include "core/program/part_program.h"

namespace {

bool Contains(const CString& text, const wchar_t* part) { return text.Find(part) >= 0; }

struct SwitchWorld {
  int executeMode = 0;
  bool hasActive = true;
  CString active = L"PROBE1";
  bool reachedLoadProbe = false;
  int answer = 6;
};
SwitchWorld* g_switch = nullptr;

}  // namespace

TEST(ProbeFiles, FelloTipTextCarriesTheStylusAndBall) {
  const CString text = FelloTipText(false, 96, 2);
  EXPECT_TRUE(Contains(text, L"cone 0 0 0 7 0 0 -96.000000 2.000000\n"));
  EXPECT_TRUE(Contains(text, L"sphere 0 0 -96.000000 4.000000\n"));
  EXPECT_TRUE(Contains(text, L"hotspot 0 0 -96.000000 0 0 1 4.000000 4.000000 fixedball\n"));
  EXPECT_TRUE(Contains(FelloTipText(true, 50, 1), L" ball\nendtip\n"));
}

TEST(ProbeFiles, KWandNamesAndTipText) {
  EXPECT_EQ(KWandProbeName(L"007", L" 12", 2), CString(L"7_12_M2_Morvik"));
  const CString text = KWandTipText(1.5, 100, 20);
  EXPECT_TRUE(Contains(text, L"cylinder 0 0 -12 0 0 -78.5 4\n"));
  EXPECT_TRUE(Contains(text, L"sphere 0 0 -80 3\n"));
  EXPECT_TRUE(Contains(text, L"hotspot 0 0 -80 0 0 1 3 3 fixedball\n"));
}

TEST(ProbeFiles, KaltoComponents) {
  struct Case { int kind, number; const wchar_t* name; };
  const Case cases[] = {{128, 1, L"KALTO_CONTOUR"}, {256, 9, L"KALTO_POWERPROBE"}, {2048, 0, L"KALTO_RENISHAW"},
                        {1, 1, L"KALTO_15MM"},      {7, 3, L"KALTO_POINT"},       {1, 5, L"KALTO_PROBE5"},
                        {1, 12, L""}};
  for (const auto& c : cases) EXPECT_EQ(KaltoComponentName(c.kind, c.number), CString(c.name)) << c.kind << c.number;
}

class ProbeSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_switch = &world;
    saved = global_part_program_start;
    global_part_program_start = nullptr;
    HelperServices().ExecuteMode = [](CVTXpart_program*) { return g_switch->executeMode; };
    ProbeFileServices().ActiveProbeName = [](CVTXpart_program*, CString* n) {
      *n = g_switch->active;
      return g_switch->hasActive;
    };
    ProbeFileServices().ActiveLoadProbeReachedFromCurrent = [](CVTXpart_program*) { return g_switch->reachedLoadProbe; };
    CommandServices().MessageBox = [](CVTXpart_program*, unsigned, const wchar_t*, unsigned) { return g_switch->answer; };
  }
  void TearDown() override {
    ProbeFileServices() = CProbeFileServices();
    CommandServices().MessageBox = nullptr;
    global_part_program_start = saved;
  }
  SwitchWorld world;
  CVTXpart_program program;
  CVTXpart_program* saved = nullptr;
};

TEST_F(ProbeSwitchTest, Decisions) {
  struct Case { const char* what; int mode; bool active; bool reached; int answer; const wchar_t* name; int action, insert, rename; };
  const Case cases[] = {
      {"executing", 1, true, false, 6, L"NEW", 0, 0, 0},
      {"same name in another case", 0, true, false, 6, L"probe1", 0, 0, 0},
      {"yes inserts", 0, true, false, 6, L"NEW", 1, 1, 0},
      {"no renames", 0, true, false, 7, L"NEW", 1, 0, 1},
      {"active load probe above renames", 0, true, true, 6, L"NEW", 1, 0, 1},
      {"no active probe inserts", 0, false, false, 6, L"NEW", 1, 1, 0},
  };
  for (const auto& c : cases) {
    world.executeMode = c.mode;
    world.hasActive = c.active;
    world.reachedLoadProbe = c.reached;
    world.answer = c.answer;
    int action = -1, insert = -1, rename = -1;
    decide_probe_switch(&program, &action, &insert, &rename, c.name);
    EXPECT_EQ(action, c.action) << c.what;
    EXPECT_EQ(insert, c.insert) << c.what;
    EXPECT_EQ(rename, c.rename) << c.what;
  }
}
