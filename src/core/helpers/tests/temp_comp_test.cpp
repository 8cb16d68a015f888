#include "core/helpers/TempComp.h"

#include <gtest/gtest.h>

#include "core/helpers/HelperServices.h"
#include "core/helpers/MachineMappingState.h"
#include "core/helpers/NumberFormat.h"
#include "geometry/core/Point3.h"

namespace {

struct ParseCase { const wchar_t* text; int count; int sensors[6]; };
const ParseCase kParse[] = {
    {L"3-1, 5", 4, {0, 1, 2, 4, -1}},
    {L"1,,2", 2, {0, 1, -1}},
    {L"1 - 3", 3, {0, 1, 2, -1}},
    {L"33", 0, {-1}},
    {L"1;2", 0, {-1}},
    {L"1-", 0, {-1}},
    {L"-3", 0, {-1}},
    {L"2,1-", 1, {1, -1}},
    {L"1-2-3,4", 0, {-1}},
    {L"  ", 0, {-1}},
    {L"30-40", 3, {29, 30, 31, -1}},
    {L"5 4 4", 2, {3, 4, -1}},
};

TEST(SensorLists, ParseText) {
  for (const auto& c : kParse) {
    int list[32];
    EXPECT_EQ(tempcomp_str2senslist(c.text, list), c.count) << CString(c.text).ToUtf8();
    for (int i = 0; i <= c.count; ++i) EXPECT_EQ(list[i], c.sensors[i]) << CString(c.text).ToUtf8() << " at " << i;
    for (int i = c.count; i < 32; ++i) EXPECT_EQ(list[i], -1);
  }
  EXPECT_EQ(tempcomp_str2senslist(nullptr, nullptr), 0);
  int list[32];
  EXPECT_EQ(tempcomp_str2senslist(nullptr, list), 0);
  EXPECT_EQ(list[0], -1);
}

TEST(SensorLists, PrintRuns) {
  struct Case { int list[8]; const wchar_t* text; };
  const Case cases[] = {
      {{4, 0, 1, 2, 7, 8, -1}, L"1-3,5,8-9"},
      {{0, 0, -1}, L"1,1"},
      {{0, 1, 3, -1}, L"1-2,4"},
      {{-1}, L""},
      {{31, -1}, L"32"},
  };
  for (const auto& c : cases) {
    int full[32];
    for (int i = 0; i < 32; ++i) full[i] = i < 8 ? c.list[i] : -1;
    for (int i = 0; i < 32 && full[i] >= 0; ++i) {}
    bool ended = false;
    for (int i = 0; i < 32; ++i) {
      if (ended) full[i] = -1;
      if (full[i] < 0) ended = true;
    }
    EXPECT_EQ(CString(tempcomp_senslist2str(full)), CString(c.text));
  }
  EXPECT_EQ(CString(tempcomp_senslist2str(nullptr)), CString());
}

TEST(SensorLists, Average) {
  double readings[32] = {};
  readings[0] = 20.0;
  readings[3] = 22.0;
  int one[32], two[32], none[32], far[32];
  for (int i = 0; i < 32; ++i) one[i] = two[i] = none[i] = far[i] = -1;
  one[0] = 3;
  two[0] = 0;
  two[1] = 3;
  far[0] = 40;
  far[1] = 0;
  EXPECT_EQ(tempcomp_getaverage(one, readings), 22.0);
  EXPECT_EQ(tempcomp_getaverage(two, readings), 21.0);
  EXPECT_EQ(tempcomp_getaverage(none, readings), 0.0);
  EXPECT_EQ(tempcomp_getaverage(far, readings), 10.0);  // counted, adds nothing
  EXPECT_EQ(tempcomp_getaverage(nullptr, readings), 0.0);
}

// Compensation switched on for a program; the machine holds the block and readings.
class TempCompTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = HelperServices();
    g_machine = &machine_;
    auto& s = HelperServices();
    s.TempCompOn = [](CVTXpart_program*) { return g_on; };
    s.TempCompMode = [](CVTXpart_program*) { return g_mode; };
    s.BestFitScale = [](CVTXpart_program*) { return g_scale; };
    s.Arm1Machine = [](CVTXpart_program*) { return g_machine; };
    s.UnitFactor = [](CVTXpart_program*) { return 1.0; };  // the program is a stand-in
    machine_.MappingProgram = reinterpret_cast<CVTXpart_program*>(&dummy_);
    for (int axis = 0; axis < 3; ++axis) {
      CTempCompData& d = machine_.TempAxis[axis];
      d.Coefficient = 1e-3;
      d.Reference = 20;
      d.Upper = 30;
      d.Lower = 10;
      d.Sensors[0] = axis;
      machine_.TempReadings[axis] = 25;
    }
    machine_.TempAxis[0].Origin = CPoint3(100, 0, 0);
    g_on = 1;
    g_mode = 0;
    g_scale = 1.0;
  }
  void TearDown() override { HelperServices() = saved_; }
  static inline CMachineMappingState* g_machine = nullptr;
  static inline int g_on = 1, g_mode = 0;
  static inline double g_scale = 1.0;
  CHelperServices saved_;
  CMachineMappingState machine_;
  int dummy_ = 0;
};

TEST_F(TempCompTest, AxisScalesAboutItsOriginAndClamps) {
  struct Case { double reading; double expectedX; };
  const Case cases[] = {
      {25, 100 + 10 * 1.005},   // 5 degrees above the reference
      {45, 100 + 10 * 1.010},   // clamped to the upper limit (30)
      {0, 100 + 10 * 0.990},    // clamped to the lower limit (10)
      {20, 110},
  };
  for (const auto& c : cases) {
    machine_.TempReadings[0] = c.reading;
    CPoint3 p(110, 0, 0);
    DoTempComp(&machine_, 1, p);
    EXPECT_NEAR(p.x, c.expectedX, 1e-12) << c.reading;
  }
  CPoint3 p(12, -7, 3);
  CPoint3 q = p;
  DoTempComp(&machine_, 1, q);
  EXPECT_NE(q.y, p.y);
  DoTempComp(&machine_, 0, q);
  EXPECT_NEAR(q.x, p.x, 1e-12);
  EXPECT_NEAR(q.y, p.y, 1e-12);
  EXPECT_NEAR(q.z, p.z, 1e-12);
  machine_.TempAxis[1].Sensors[0] = 32;  // outside 0 to 31: that axis is off
  CPoint3 r(0, 5, 0);
  DoTempComp(&machine_, 1, r);
  EXPECT_EQ(r.y, 5);
}

TEST_F(TempCompTest, ModesSwitchTheCorrectionsOff) {
  machine_.TempPart.Sensors[0] = 0;
  machine_.TempPart.Coefficient = 1e-3;
  machine_.TempPart.Reference = 20;
  machine_.TempPart.Upper = 30;
  machine_.TempPart.Lower = 10;
  struct Case { int on, mode; bool axis, part; };
  const Case cases[] = {{1, 0, true, true}, {1, 2, false, true}, {1, 3, false, false}, {0, 0, false, false}};
  for (const auto& c : cases) {
    g_on = c.on;
    g_mode = c.mode;
    CPoint3 p(0, 10, 0);
    DoTempComp(&machine_, 1, p);
    EXPECT_EQ(p.y != 10, c.axis) << c.on << c.mode;
    CPoint3 q(0, 10, 0);
    PartTempComp(machine_.MappingProgram, q, 0);
    EXPECT_EQ(q.y != 10, c.part) << c.on << c.mode;
  }
}

TEST_F(TempCompTest, PartCorrectionAndBestFitScale) {
  machine_.TempPart.Sensors[0] = 0;
  machine_.TempPart.Coefficient = 1e-3;
  machine_.TempPart.Reference = 20;
  machine_.TempPart.Upper = 30;
  machine_.TempPart.Lower = 10;
  machine_.TempPart.Origin = CPoint3(1, 1, 1);
  g_scale = 2.0;
  CPoint3 p(11, 1, 1);
  PartTempComp(machine_.MappingProgram, p, 0);
  EXPECT_NEAR(p.x, 2 * (1 + 10 / 1.005), 1e-12);
  PartTempCompInverse(machine_.MappingProgram, p, 0);
  EXPECT_NEAR(p.x, 11, 1e-12);
  CPoint3 v(10, 0, 0);
  PartTempComp(machine_.MappingProgram, v, 1);  // a length: no origin shift
  EXPECT_NEAR(v.x, 2 * 10 / 1.005, 1e-12);
  g_on = 0;
  CPoint3 w(3, 0, 0);
  PartTempComp(machine_.MappingProgram, w, 0);
  EXPECT_EQ(w.x, 6);  // the best-fit scale still applies
}

}  // namespace
