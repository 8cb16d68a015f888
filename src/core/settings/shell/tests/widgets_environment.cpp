// Every window test of this executable needs the widgets application, whichever test
// runs first (CTest runs each test in a process of its own).
#include <gtest/gtest.h>

#include "platform/ui/CDialog.h"

namespace {

class WidgetsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { AfxEnsureWidgetsApplication(); }
};

::testing::Environment* const kWidgets = ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

}  // namespace
