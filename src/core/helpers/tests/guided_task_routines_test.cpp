#include "core/helpers/GuidedTaskRoutines.h"

#include <gtest/gtest.h>

#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"

namespace {

int g_live = 0;
int g_mode = 0;
double g_focus = 0.0;

TEST(GuidedTaskRoutines, BusyWhileTheFormIsLiveAndNotInMode1) {
  CVTXpart_program program;
  const CHelperServices saved = HelperServices();
  EXPECT_FALSE(IsGuidedTaskBusy(&program));  // no form
  HelperServices().GuidedTaskForm = [](CVTXpart_program*, int* mode) {
    *mode = g_mode;
    return g_live;
  };
  const struct {
    int live, mode;
    bool busy;
  } cases[] = {{1, 0, true}, {1, 2, true}, {1, 1, false}, {0, 0, false}};
  for (const auto& c : cases) {
    g_live = c.live;
    g_mode = c.mode;
    EXPECT_EQ(IsGuidedTaskBusy(&program), c.busy) << c.live << " " << c.mode;
  }
  EXPECT_FALSE(IsGuidedTaskBusy(nullptr));
  HelperServices() = saved;
}

TEST(GuidedTaskRoutines, FocusResultFromTheToolbox) {
  CVTXpart_program program;
  const CHelperServices saved = HelperServices();
  EXPECT_EQ(SetupFocusResults(&program, 2.5), nullptr);  // no toolbox
  static char result;
  HelperServices().SetFocusResult = [](CVTXpart_program*, double value) {
    g_focus = value;
    return reinterpret_cast<CHALVPFocusResult*>(&result);
  };
  EXPECT_EQ(SetupFocusResults(&program, 2.5), reinterpret_cast<CHALVPFocusResult*>(&result));
  EXPECT_DOUBLE_EQ(g_focus, 2.5);
  HelperServices() = saved;
}

}  // namespace
