#include "core/helpers/WindowPlacement.h"

#include <gtest/gtest.h>

#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettings.h"
#include "platform/win/CWinApp.h"
#include "platform/win/CWnd.h"
#include "platform/win/TestEventLoop.h"

namespace {

// Main frame client area (100, 50)-(900, 650); windows 200 wide, 100 high.
TEST(WindowPlacement, KeepsDialogsInsideTheMainFrame) {
  const RECT frame{100, 50, 900, 650};
  struct Case {
    int x, y, wantX, wantY;
  } cases[] = {
      {300, 200, 300, 200},    // inside: unchanged
      {-500, 200, -50, 200},   // far left: three quarters of the width left of the frame
      {-50, 200, -50, 200},    // a quarter still inside
      {1200, 200, 850, 200},   // far right: a quarter inside
      {300, 900, 300, 630},    // below: a fifth of the height above the bottom
      {300, -40, 300, 50},     // above the top
      {-900, -900, -50, 50},
  };
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    KeepWindowInFrame(frame, 200, 100, x, y);
    EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
  }
}

struct WindowTest : ::testing::Test {
  void SetUp() override {
    EnsureEventLoopApplication();
    ASSERT_TRUE(frame.CreateEx(0, L"Frame", L"Main", 0, 100, 50, 800, 600, HWND_MESSAGE, 0));
    ASSERT_TRUE(dialog.CreateEx(0, L"Dialog", L"Dialog", 0, 0, 0, 200, 100, HWND_MESSAGE, 0));
    app.m_pMainWnd = &frame;
  }
  void TearDown() override { app.m_pMainWnd = nullptr; }
  CWinApp app;
  CWnd frame, dialog;
  CVTXpart_program program;
};

TEST_F(WindowTest, RepositionMovesWithinTheFrameUnlessFrozen) {
  reposition_window(&program, &dialog, -500, 900, 1);
  RECT r{};
  dialog.GetWindowRect(&r);
  EXPECT_EQ(r.left, -50);
  EXPECT_EQ(r.top, 630);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);

  ProgramSettings(&program).option_flags3 |= 0x2000;  // dialog positions frozen
  reposition_window(&program, &dialog, 300, 200, 1);
  dialog.GetWindowRect(&r);
  EXPECT_EQ(r.left, -50);
  reposition_window(&program, nullptr, 300, 200, 1);
}

TEST_F(WindowTest, SavedPositionGoesToTheProgram) {
  dialog.MoveWindow(240, 120, 200, 100, FALSE);
  EXPECT_EQ(save_window_position(&program, &dialog), 120);
  EXPECT_EQ(ProgramSettings(&program).dialog_x, 240);
  EXPECT_EQ(ProgramSettings(&program).dialog_y, 120);
  EXPECT_EQ(save_window_position(&program, nullptr), 0);
}

int g_created = 0;
int g_destroyed = 0;
bool g_exists = false;

TEST(ClosureWindow, ShownOnceAndRemovedOnce) {
  CHelperServices saved = HelperServices();
  HelperServices().HasClosureWindow = [] { return g_exists ? 1 : 0; };
  HelperServices().CreateClosureWindow = [](CVTXpart_program*, LPCWSTR title) {
    EXPECT_STREQ(title, L"Closure Readout");
    ++g_created;
    g_exists = true;
  };
  HelperServices().DestroyClosureWindow = [] {
    ++g_destroyed;
    g_exists = false;
  };
  const struct {
    int show, created, destroyed;
  } steps[] = {{1, 1, 0}, {1, 1, 0}, {0, 1, 1}, {0, 1, 1}, {1, 2, 1}};
  for (const auto& s : steps) {
    ToggleClosureWindow(s.show);
    EXPECT_EQ(g_created, s.created);
    EXPECT_EQ(g_destroyed, s.destroyed);
  }
  HelperServices().HasClosureWindow = nullptr;
  HelperServices().CreateClosureWindow = nullptr;
  HelperServices().DestroyClosureWindow = nullptr;
  ToggleClosureWindow(1);  // without the main frame's window nothing happens
  HelperServices() = saved;
  EXPECT_EQ(shift_key(), 0);  // no keyboard without a GUI application
}

}  // namespace
