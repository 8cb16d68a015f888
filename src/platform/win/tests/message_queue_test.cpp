#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/CWinThread.h"
#include "platform/win/CWnd.h"
#include "platform/win/TestEventLoop.h"
#include "platform/win/WindowApi.h"

namespace {

struct Delivery {
  HWND hWnd;
  UINT message;
  WPARAM wParam;
  bool operator==(const Delivery&) const = default;
};

// Records every message; a test may give it a handler to run for one message.
class CRecordWnd : public CWnd {
 public:
  std::vector<Delivery>* m_pLog = nullptr;
  std::function<LRESULT(UINT, WPARAM, LPARAM)> m_onMessage;

  BOOL CreateHidden() { return CreateEx(0, L"Record", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);   // creation, destruction
    if (m_pLog != nullptr) m_pLog->push_back(Delivery{m_hWnd, message, wParam});
    return m_onMessage ? m_onMessage(message, wParam, lParam) : 0;
  }
};

// Takes out whatever earlier tests left behind (a quit message included).
void DrainQueue() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

class MessageQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    DrainQueue();
    for (CRecordWnd* w : {&a, &b}) {
      w->m_pLog = &log;
      ASSERT_TRUE(w->CreateHidden());
    }
  }
  void TearDown() override { DrainQueue(); }

  bool RunUntilLogged(size_t n) {
    return RunEventLoopUntil([&] { return log.size() >= n; });
  }

  std::vector<Delivery> log;
  CRecordWnd a, b;
};

TEST_F(MessageQueueTest, PostedMessagesArriveInPostingOrderAcrossWindows) {
  std::vector<Delivery> posted;
  for (WPARAM i = 0; i < 20; ++i) {
    HWND target = (i % 3 == 0) ? b.m_hWnd : a.m_hWnd;
    UINT message = WM_USER + 259 + static_cast<UINT>(i % 2);
    ASSERT_TRUE(PostMessage(target, message, i, 0));
    posted.push_back(Delivery{target, message, i});
  }
  EXPECT_TRUE(log.empty());   // posting never delivers on the spot
  ASSERT_TRUE(RunUntilLogged(posted.size()));
  EXPECT_EQ(log, posted);
}

TEST_F(MessageQueueTest, PostsFromOtherThreadsKeepEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) PostMessage(a.m_hWnd, WM_APP + t, static_cast<WPARAM>(i), 0);
    });
  }
  for (auto& th : threads) th.join();
  ASSERT_TRUE(RunUntilLogged(kThreads * kEach));
  EXPECT_EQ(log.size(), static_cast<size_t>(kThreads * kEach));
  int next[kThreads] = {};
  for (const Delivery& d : log) {
    int t = static_cast<int>(d.message - WM_APP);
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    EXPECT_EQ(d.wParam, static_cast<WPARAM>(next[t]++));
  }
}

TEST_F(MessageQueueTest, DestroyedWindowLosesOnlyItsOwnMessages) {
  ASSERT_TRUE(PostMessage(a.m_hWnd, WM_USER + 1, 1, 0));
  ASSERT_TRUE(PostMessage(b.m_hWnd, WM_USER + 2, 2, 0));
  ASSERT_TRUE(PostMessage(a.m_hWnd, WM_USER + 3, 3, 0));
  HWND dead = a.m_hWnd;
  ASSERT_TRUE(a.DestroyWindow());

  EXPECT_FALSE(IsWindow(dead));
  EXPECT_FALSE(PostMessage(dead, WM_USER + 4, 4, 0));
  EXPECT_EQ(SendMessage(dead, WM_USER + 5, 5, 0), 0);
  ASSERT_TRUE(PostMessage(b.m_hWnd, WM_USER + 6, 6, 0));

  ASSERT_TRUE(RunUntilLogged(2));
  RunEventLoopFor(20);
  EXPECT_EQ(log, (std::vector<Delivery>{{b.m_hWnd, WM_USER + 2, 2}, {b.m_hWnd, WM_USER + 6, 6}}));
}

TEST_F(MessageQueueTest, SendMessageRunsAtOnceAndNests) {
  // a's handler sends to b, whose handler sends back to a: each call returns its
  // handler's result before the caller goes on.
  a.m_onMessage = [&](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_USER + 1) return 100 + b.SendMessage(WM_USER + 2, wParam + 1);
    return static_cast<LRESULT>(wParam * 2);
  };
  b.m_onMessage = [&](UINT, WPARAM wParam, LPARAM) -> LRESULT { return 10 + a.SendMessage(WM_USER + 3, wParam + 1); };

  EXPECT_EQ(a.SendMessage(WM_USER + 1, 1), 100 + 10 + 6);
  EXPECT_EQ(log, (std::vector<Delivery>{{a.m_hWnd, WM_USER + 1, 1}, {b.m_hWnd, WM_USER + 2, 2}, {a.m_hWnd, WM_USER + 3, 3}}));
}

TEST_F(MessageQueueTest, SendMessageFromAnotherThreadRunsOnTheGuiThread) {
  QThread* gui = QThread::currentThread();
  QThread* ranOn = nullptr;
  a.m_onMessage = [&](UINT, WPARAM wParam, LPARAM) -> LRESULT {
    ranOn = QThread::currentThread();
    return static_cast<LRESULT>(wParam + 1);
  };
  std::atomic<LRESULT> result{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = SendMessage(a.m_hWnd, WM_USER + 7, 41, 0);
    done = true;
  });
  EXPECT_TRUE(RunEventLoopUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(result.load(), 42);
  EXPECT_EQ(ranOn, gui);
}

TEST_F(MessageQueueTest, NestedPumpInsideAHandler) {
  // While handling the first message, the handler runs a modal loop that delivers
  // the two messages it posts, then returns.
  bool sawThird = false;
  a.m_onMessage = [&](UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_USER + 1) {
      log.push_back(Delivery{a.m_hWnd, WM_USER + 100, 0});   // modal loop starts
      PostMessage(b.m_hWnd, WM_USER + 2, 0, 0);
      PostMessage(a.m_hWnd, WM_USER + 3, 0, 0);
      while (!sawThird)
        if (!AfxPumpMessage()) break;
      log.push_back(Delivery{a.m_hWnd, WM_USER + 101, 0});   // modal loop ends
    } else if (message == WM_USER + 3) {
      sawThird = true;
    }
    return 0;
  };
  ASSERT_TRUE(PostMessage(a.m_hWnd, WM_USER + 1, 0, 0));
  ASSERT_TRUE(RunUntilLogged(5));
  EXPECT_EQ(log, (std::vector<Delivery>{{a.m_hWnd, WM_USER + 1, 0},
                                        {a.m_hWnd, WM_USER + 100, 0},
                                        {b.m_hWnd, WM_USER + 2, 0},
                                        {a.m_hWnd, WM_USER + 3, 0},
                                        {a.m_hWnd, WM_USER + 101, 0}}));
}

TEST_F(MessageQueueTest, PumpAndPeek) {
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PostMessage(a.m_hWnd, WM_USER + 1, 1, 0));
  ASSERT_TRUE(PostMessage(b.m_hWnd, WM_APP + 2, 2, 0));

  // Filters by window and by range; PM_NOREMOVE leaves the message where it is.
  ASSERT_TRUE(PeekMessage(&msg, b.m_hWnd, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 2));
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_APP, 0xBFFF, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));

  // The pump takes the head of the queue, dispatches it and reports it.
  ASSERT_TRUE(AfxPumpMessage());
  EXPECT_EQ(AfxGetCurrentMessage()->message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(log, (std::vector<Delivery>{{a.m_hWnd, WM_USER + 1, 1}}));

  // PM_REMOVE takes a message out without delivering it.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b.m_hWnd);
  EXPECT_EQ(DispatchMessage(&msg), 0);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueueTest, QuitComesAfterTheQueuedMessages) {
  ASSERT_TRUE(PostMessage(a.m_hWnd, WM_USER + 1, 0, 0));
  PostQuitMessage(3);
  ASSERT_TRUE(PostMessage(a.m_hWnd, WM_USER + 2, 0, 0));
  EXPECT_TRUE(AfxPumpMessage());
  EXPECT_TRUE(AfxPumpMessage());
  EXPECT_FALSE(AfxPumpMessage());
  EXPECT_EQ(AfxGetCurrentMessage()->message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(log.size(), 2u);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));   // taken once
}

TEST_F(MessageQueueTest, QtsOwnLoopDeliversMessagesAndEndsOnQuit) {
  b.m_onMessage = [&](UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_USER + 2) PostQuitMessage(5);
    return 0;
  };
  ASSERT_TRUE(PostMessage(a.m_hWnd, WM_USER + 1, 1, 0));
  ASSERT_TRUE(PostMessage(b.m_hWnd, WM_USER + 2, 2, 0));
  EXPECT_EQ(QCoreApplication::exec(), 5);
  EXPECT_EQ(log, (std::vector<Delivery>{{a.m_hWnd, WM_USER + 1, 1}, {b.m_hWnd, WM_USER + 2, 2}}));
}

TEST_F(MessageQueueTest, PumpWaitsForAPostFromAnotherThread) {
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PostMessage(b.m_hWnd, WM_USER + 9, 9, 0);
  });
  EXPECT_TRUE(AfxPumpMessage());
  worker.join();
  EXPECT_EQ(log, (std::vector<Delivery>{{b.m_hWnd, WM_USER + 9, 9}}));
}

}  // namespace
