#include "arms/TrackerReadouts.h"

#include <gtest/gtest.h>

#include "core/helpers/WindowPlacement.h"
#include "core/program/part_program.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

class WidgetsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { AfxEnsureWidgetsApplication(); }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

TEST(TrackerReadouts, ClosureWindowIsShownOnceAndRemoved) {
  CVTXpart_program program;
  ASSERT_EQ(CTrackerReadouts::ClosureWindow(), nullptr);
  ToggleClosureWindow(1);
  CTrackerReadouts* window = CTrackerReadouts::ClosureWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle(), L"Closure Readout");
  EXPECT_TRUE(window->IsWindowCreated());
  ToggleClosureWindow(1);
  EXPECT_EQ(CTrackerReadouts::ClosureWindow(), window);  // still the one window
  ToggleClosureWindow(0);
  EXPECT_EQ(CTrackerReadouts::ClosureWindow(), nullptr);
  ToggleClosureWindow(0);
}

TEST(TrackerReadouts, ValuesAreLabelledLinesWithTheWindowsDecimals) {
  CVTXpart_program program;
  struct Case {
    int units, decimals, shown;
  } cases[] = {{1, 0, 4}, {0, 0, 4}, {1, 3, 3}, {0, 3, 4}};
  for (const Case& c : cases) {
    program.Units = c.units;
    CTrackerReadouts window(&program, L"", c.decimals, nullptr);
    EXPECT_EQ(window.GetDecimals(), c.shown) << c.units << " " << c.decimals;
    EXPECT_EQ(window.GetTitle(), L"Readouts");
    EXPECT_EQ(CTrackerReadouts::ClosureWindow(), nullptr);  // only the closure title registers
  }
  program.Units = 1;
  CTrackerReadouts tilt(&program, L"Tilt Readouts", 0, nullptr);
  const double values[] = {1.5, -12.25};
  const CString labels[] = {L"RotX:", L"RotY:"};
  tilt.SetValues(2, values, labels);
  ASSERT_EQ(tilt.Lines().size(), 2u);
  EXPECT_EQ(tilt.Lines()[0], L"RotX:   1.5000\n");
  EXPECT_EQ(tilt.Lines()[1], L"RotY: -12.2500\n");
}

}  // namespace
