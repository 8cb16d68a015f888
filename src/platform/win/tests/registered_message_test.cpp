#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/win/CWnd.h"
#include "platform/win/RegisterWindowMessage.h"
#include "platform/win/TestEventLoop.h"

namespace {

// Set while globals are built, as a window class of the program would hold it.
const UINT g_pingMessage = RegisterWindowMessage(L"RegisteredMessageTest::Ping");

class CPingWnd : public CWnd {
 public:
  LRESULT Send(UINT message, WPARAM wParam) { return SendMessage(message, wParam, 0); }

 protected:
  LRESULT OnPing(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) + 1; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPingWnd, CWnd)
  ON_MESSAGE(g_pingMessage, &CPingWnd::OnPing)
END_MESSAGE_MAP()

TEST(RegisteredMessage, SameNameSameNumberOtherNamesOtherNumbers) {
  const wchar_t* names[] = {L"RegisteredMessageTest::A", L"RegisteredMessageTest::B", L"RegisteredMessageTest::C"};
  std::set<UINT> numbers;
  for (const wchar_t* name : names) {
    const UINT n = RegisterWindowMessage(name);
    EXPECT_GE(n, 0xC000u);
    EXPECT_LE(n, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage(name), n);
    numbers.insert(n);
  }
  EXPECT_EQ(numbers.size(), 3u);
  EXPECT_EQ(numbers.count(g_pingMessage), 0u);
}

TEST(RegisteredMessage, NamesCompareWithoutCaseAndNarrowNamesMatchWide) {
  const UINT n = RegisterWindowMessage(L"RegisteredMessageTest::Mixed");
  EXPECT_EQ(RegisterWindowMessage(L"REGISTEREDMESSAGETEST::MIXED"), n);
  EXPECT_EQ(RegisterWindowMessageA("registeredmessagetest::mixed"), n);
  EXPECT_EQ(RegisterWindowMessage(FINDMSGSTRING), RegisterWindowMessageA("commdlg_FindReplace"));
}

TEST(RegisteredMessage, EmptyOrMissingNameGetsZero) {
  EXPECT_EQ(RegisterWindowMessage(L""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

TEST(RegisteredMessage, RunsOutWithZeroAndKeepsTheNumbersGiven) {
  // In a child process: it uses up the whole range.
  EXPECT_EXIT(
      {
        const UINT first = RegisterWindowMessage(L"RegisteredMessageTest::Kept");
        wchar_t name[64];
        UINT last = first;
        for (int i = 0; i < 0x4000; ++i) {
          std::swprintf(name, 64, L"RegisteredMessageTest::Fill%d", i);
          const UINT n = RegisterWindowMessage(name);
          if (n == 0) break;
          last = n;
        }
        const bool ok = last == 0xFFFF && RegisterWindowMessage(L"RegisteredMessageTest::Late") == 0 &&
                        RegisterWindowMessage(L"RegisteredMessageTest::Kept") == first;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(RegisteredMessage, MessageMapRoutesTheRegisteredNumber) {
  EnsureEventLoopApplication();
  CPingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, L"Test", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0));
  ASSERT_NE(g_pingMessage, 0u);
  EXPECT_EQ(wnd.Send(g_pingMessage, 41), 42);
  EXPECT_EQ(wnd.Send(RegisterWindowMessage(L"registeredmessagetest::ping"), 1), 2);
  wnd.DestroyWindow();
}

}  // namespace
