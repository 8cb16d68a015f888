#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/win/CWinThread.h"
#include "platform/win/CWnd.h"
#include "platform/win/TestEventLoop.h"
#include "platform/win/WindowApi.h"

namespace {

// Counts WM_TIMER per id, in the order they come.
class CTimerWnd : public CWnd {
 public:
  std::map<UINT_PTR, int> m_ticks;
  std::vector<UINT_PTR> m_order;
  std::function<void(UINT_PTR)> m_onTick;

  BOOL CreateHidden() { return CreateEx(0, L"Timer", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  int Ticks(UINT_PTR id) { return m_ticks.count(id) ? m_ticks[id] : 0; }

 protected:
  void OnTimer(UINT_PTR nIDEvent) {
    ++m_ticks[nIDEvent];
    m_order.push_back(nIDEvent);
    if (m_onTick) m_onTick(nIDEvent);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    ASSERT_TRUE(wnd.CreateHidden());
  }
  CTimerWnd wnd;
};

TEST_F(TimerTest, FiresWithItsIdsAtRoughlyItsPeriods) {
  ASSERT_EQ(wnd.SetTimer(999999996, 20, nullptr), 999999996u);
  ASSERT_EQ(wnd.SetTimer(7, 100, nullptr), 7u);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Ticks(7) >= 2; }, 5000));
  // Generous bounds: the fast timer fired several times per tick of the slow one.
  EXPECT_GE(wnd.Ticks(999999996), 3);
  EXPECT_EQ(wnd.m_ticks.size(), 2u);
  EXPECT_NE(wnd.m_order.front(), 7u);   // 20 ms comes before 100 ms
}

TEST_F(TimerTest, KillTimerStopsIt) {
  ASSERT_NE(wnd.SetTimer(1, 10, nullptr), 0u);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Ticks(1) >= 2; }));
  EXPECT_TRUE(wnd.KillTimer(1));
  int seen = wnd.Ticks(1);
  RunEventLoopFor(80);
  EXPECT_EQ(wnd.Ticks(1), seen);
  EXPECT_FALSE(wnd.KillTimer(1));
  EXPECT_FALSE(wnd.KillTimer(12345));
}

TEST_F(TimerTest, KillingInsideTheHandlerFiresOnce) {
  // The edit window's current-command timer: kill it when it fires, act once.
  wnd.m_onTick = [&](UINT_PTR id) { wnd.KillTimer(id); };
  ASSERT_NE(wnd.SetTimer(999999996, 10, nullptr), 0u);
  RunEventLoopFor(100);
  EXPECT_EQ(wnd.Ticks(999999996), 1);
}

TEST_F(TimerTest, SettingAnIdAgainReplacesIt) {
  ASSERT_NE(wnd.SetTimer(3, 10, nullptr), 0u);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Ticks(3) >= 1; }));
  ASSERT_NE(wnd.SetTimer(3, 60000, nullptr), 0u);   // same id, long period
  int seen = wnd.Ticks(3);
  RunEventLoopFor(80);
  EXPECT_EQ(wnd.Ticks(3), seen);
}

TEST_F(TimerTest, DestroyedWindowsTimerStops) {
  auto* doomed = new CTimerWnd;
  ASSERT_TRUE(doomed->CreateHidden());
  HWND h = doomed->m_hWnd;
  ASSERT_NE(doomed->SetTimer(5, 10, nullptr), 0u);
  ASSERT_NE(wnd.SetTimer(6, 10, nullptr), 0u);
  ASSERT_TRUE(RunEventLoopUntil([&] { return doomed->Ticks(5) >= 1; }));
  delete doomed;   // destroys the window; a tick still due must find nobody
  int seen = wnd.Ticks(6);
  ASSERT_TRUE(RunEventLoopUntil([&] { return wnd.Ticks(6) >= seen + 3; }));
  EXPECT_FALSE(KillTimer(h, 5));
  EXPECT_EQ(SetTimer(h, 5, 10, nullptr), 0u);
  EXPECT_EQ(SetTimer(nullptr, 5, 10, nullptr), 0u);
}

TEST_F(TimerTest, TicksReachAModalLoopInsideAHandler) {
  // A handler that waits, pumping, for a timer (as a wait that keeps the program
  // responsive does) gets the ticks inside its own loop.
  CWnd poster;
  ASSERT_TRUE(poster.CreateEx(0, L"P", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0));
  bool inModal = false;
  bool modalDone = false;
  wnd.m_onTick = [&](UINT_PTR id) {
    if (id != 1 || inModal) return;
    inModal = true;
    wnd.SetTimer(2, 10, nullptr);
    while (wnd.Ticks(2) < 3)
      if (!AfxPumpMessage()) break;
    wnd.KillTimer(2);
    wnd.KillTimer(1);
    modalDone = true;
  };
  ASSERT_NE(wnd.SetTimer(1, 10, nullptr), 0u);
  ASSERT_TRUE(RunEventLoopUntil([&] { return modalDone; }));
  EXPECT_EQ(wnd.Ticks(2), 3);
  EXPECT_GE(wnd.Ticks(1), 1);   // timer 1 goes on ticking into the modal loop too, as on Windows
}

std::vector<std::pair<HWND, UINT_PTR>> g_callbacks;
void RecordCallback(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD) {
  if (uMsg == WM_TIMER) g_callbacks.emplace_back(hWnd, idEvent);
}

TEST_F(TimerTest, CallbackInsteadOfTheWindow) {
  g_callbacks.clear();
  ASSERT_NE(wnd.SetTimer(11, 10, &RecordCallback), 0u);
  ASSERT_TRUE(RunEventLoopUntil([&] { return g_callbacks.size() >= 2; }));
  EXPECT_TRUE(wnd.KillTimer(11));
  EXPECT_EQ(g_callbacks[0], std::make_pair(wnd.m_hWnd, UINT_PTR{11}));
  EXPECT_EQ(wnd.Ticks(11), 0);   // the window's handler was not called
}

}  // namespace
