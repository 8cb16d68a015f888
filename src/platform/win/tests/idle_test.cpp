#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/CWinApp.h"
#include "platform/win/CWnd.h"
#include "platform/win/TestEventLoop.h"
#include "platform/win/WindowApi.h"

namespace {

std::vector<std::string> g_log;

class CIdleWnd : public CWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_IDLEUPDATECMDUI) g_log.push_back("update ui");
    if (message >= WM_USER) g_log.push_back("message " + std::to_string(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Idle processing of the program's kind: the framework's answer for each count,
// with a message posted from idle time and the quit after the second idle round.
class CIdleApp : public CWinApp {
 public:
  HWND m_hTarget = nullptr;
  int m_rounds = 0;

  BOOL OnIdle(LONG lCount) override {
    g_log.push_back("idle " + std::to_string(lCount));
    BOOL more = CWinApp::OnIdle(lCount);
    if (!more && ++m_rounds == 1) PostMessage(m_hTarget, WM_USER, 3, 0);
    if (!more && m_rounds == 2) PostQuitMessage(7);
    return more;
  }
};

TEST(IdleTest, RunCallsIdleWhenTheQueueIsEmpty) {
  EnsureEventLoopApplication();
  g_log.clear();
  CIdleApp app;
  ASSERT_EQ(AfxGetApp(), &app);
  CIdleWnd main;
  ASSERT_TRUE(main.CreateEx(0, L"Main", L"", 0, 0, 0, 0, 0, nullptr, 0));
  app.m_pMainWnd = &main;
  app.m_hTarget = main.m_hWnd;
  ASSERT_TRUE(PostMessage(main.m_hWnd, WM_USER, 1, 0));
  ASSERT_TRUE(PostMessage(main.m_hWnd, WM_USER, 2, 0));

  EXPECT_EQ(app.Run(), 7);   // the quit message's exit code
  EXPECT_EQ(g_log, (std::vector<std::string>{"message 1", "message 2", "idle 0", "update ui", "idle 1", "message 3",
                                             "idle 0", "update ui", "idle 1"}));
  EXPECT_EQ(AfxGetMainWnd(), &main);
}

TEST(IdleTest, FrameworkCountsAndIdleMessages) {
  EnsureEventLoopApplication();
  CWinApp app;
  EXPECT_TRUE(app.OnIdle(0));
  EXPECT_FALSE(app.OnIdle(1));
  EXPECT_FALSE(app.OnIdle(2));

  struct Case {
    UINT message;
    POINT pt;
    BOOL idle;
  };
  const Case cases[] = {
      {WM_USER + 259, {0, 0}, TRUE}, {WM_TIMER, {0, 0}, TRUE},    {WM_PAINT, {0, 0}, FALSE},
      {WM_SYSTIMER, {0, 0}, FALSE},  {WM_MOUSEMOVE, {5, 5}, TRUE}, {WM_MOUSEMOVE, {5, 5}, FALSE},   // did not move
      {WM_MOUSEMOVE, {6, 5}, TRUE},
  };
  for (const auto& c : cases) {
    MSG msg{nullptr, c.message, 0, 0, 0, c.pt};
    EXPECT_EQ(app.IsIdleMessage(&msg), c.idle) << c.message;
  }
}

TEST(IdleTest, OneApplicationAtATime) {
  EXPECT_EQ(AfxGetApp(), nullptr);
  {
    CWinApp first;
    CWinApp second;
    EXPECT_EQ(AfxGetApp(), &first);
    EXPECT_EQ(AfxGetThread(), &first);
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace
