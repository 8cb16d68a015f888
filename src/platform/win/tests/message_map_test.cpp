#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/CCmdUI.h"
#include "platform/win/CWnd.h"
#include "platform/win/TestEventLoop.h"
#include "platform/win/WindowApi.h"

namespace {

std::vector<std::string> g_log;

class CBaseWnd : public CWnd {
 public:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(message, wParam, lParam); }

 protected:
  LRESULT OnApp1(WPARAM wParam, LPARAM lParam) {
    g_log.push_back("base app1 " + std::to_string(wParam) + " " + std::to_string(lParam));
    return 11;
  }
  LRESULT OnApp2(WPARAM, LPARAM) {
    g_log.push_back("base app2");
    return 12;
  }
  void OnOpen() { g_log.push_back("base open"); }
  void OnSave() { g_log.push_back("base save"); }
  void OnArm(UINT nID) { g_log.push_back("base arm " + std::to_string(nID)); }
  void OnUpdateSave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(1);
    pCmdUI->SetText(L"Save all");
  }
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    g_log.push_back("default " + std::to_string(message));
    return CWnd::DefWindowProc(message, wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
  ON_MESSAGE(WM_APP + 1, &CBaseWnd::OnApp1)
  ON_MESSAGE(WM_APP + 2, &CBaseWnd::OnApp2)
  ON_COMMAND(100, &CBaseWnd::OnOpen)
  ON_COMMAND(101, &CBaseWnd::OnSave)
  ON_COMMAND_RANGE(200, 203, &CBaseWnd::OnArm)
  ON_UPDATE_COMMAND_UI(101, &CBaseWnd::OnUpdateSave)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
 protected:
  LRESULT OnApp2(WPARAM, LPARAM) {
    g_log.push_back("derived app2");
    return 22;
  }
  void OnOpen() { g_log.push_back("derived open"); }
  void OnUpdateOpen(CCmdUI* pCmdUI) { pCmdUI->SetCheck(2); }
  void OnUpdateRoute(CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); }
  void OnUpdateCheckOnly(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
  void OnTimer(UINT_PTR nIDEvent) { g_log.push_back("derived timer " + std::to_string(nIDEvent)); }
  void OnClose() { g_log.push_back("derived close"); }   // keeps the window
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
  ON_MESSAGE(WM_APP + 2, &CDerivedWnd::OnApp2)
  ON_COMMAND(100, &CDerivedWnd::OnOpen)
  ON_UPDATE_COMMAND_UI(100, &CDerivedWnd::OnUpdateOpen)
  ON_UPDATE_COMMAND_UI(300, &CDerivedWnd::OnUpdateRoute)
  ON_UPDATE_COMMAND_UI(301, &CDerivedWnd::OnUpdateCheckOnly)
  ON_WM_TIMER()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    ASSERT_TRUE(wnd.CreateEx(0, L"Test", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0));
    g_log.clear();
  }
  CDerivedWnd wnd;
};

TEST_F(MessageMapTest, DispatchesThroughTheBaseClassChain) {
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    const char* log;
  };
  const Case cases[] = {
      {WM_APP + 1, 7, 9, 11, "base app1 7 9"},                     // only in the base map
      {WM_APP + 2, 0, 0, 22, "derived app2"},                      // derived entry hides the base's
      {WM_TIMER, 5, 0, 0, "derived timer 5"},                      // ON_WM_TIMER to OnTimer
      {WM_COMMAND, 100, 0, 1, "derived open"},
      {WM_COMMAND, 101, 0, 1, "base save"},
      {WM_COMMAND, MAKELONG(101, 1), 0, 1, "base save"},           // accelerator code 1 is a command
      {WM_COMMAND, 200, 0, 1, "base arm 200"},                     // command range, both ends
      {WM_COMMAND, 203, 0, 1, "base arm 203"},
      {WM_COMMAND, 204, 0, 0, "default 273"},                      // just past the range
      {WM_COMMAND, 0, 0, 0, "default 273"},                        // id 0 is nobody's command
      {WM_APP + 3, 0, 0, 0, "default 32771"},
      {WM_CLOSE, 0, 0, 0, "derived close"},
  };
  for (const auto& c : cases) {
    g_log.clear();
    EXPECT_EQ(wnd.Send(c.message, c.wParam, c.lParam), c.result) << c.log;
    ASSERT_EQ(g_log.size(), 1u) << c.log;
    EXPECT_EQ(g_log[0], c.log);
  }
  EXPECT_TRUE(IsWindow(wnd.m_hWnd));
}

TEST_F(MessageMapTest, ControlNotificationsNeedTheirCode) {
  // From a control (lParam its handle) the high word is the notification code.
  HWND control = wnd.m_hWnd;
  EXPECT_EQ(wnd.Send(WM_COMMAND, MAKELONG(101, 0), reinterpret_cast<LPARAM>(control)), 1);
  EXPECT_EQ(wnd.Send(WM_COMMAND, MAKELONG(101, 5), reinterpret_cast<LPARAM>(control)), 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"base save", "default 273"}));
}

TEST_F(MessageMapTest, UpdatesCommandUserInterface) {
  struct Case {
    UINT nID;
    BOOL bDisableIfNoHndler;
    BOOL handled;
    BOOL enabled;
    int check;
    const wchar_t* text;
  };
  const Case cases[] = {
      {101, TRUE, TRUE, FALSE, 1, L"Save all"},   // base update handler
      {100, TRUE, TRUE, TRUE, 2, L""},            // derived update handler
      {200, TRUE, FALSE, TRUE, 0, L""},           // command handler, no update handler
      {999, TRUE, FALSE, FALSE, 0, L""},          // no handler at all: disabled
      {999, FALSE, FALSE, TRUE, 0, L""},          // ... unless the caller keeps it
      {300, TRUE, FALSE, FALSE, 0, L""},          // handler continued the routing
      {301, TRUE, TRUE, FALSE, 1, L""},           // update handler without Enable, no command
  };
  for (const auto& c : cases) {
    CCmdUI ui;
    ui.m_nID = c.nID;
    EXPECT_EQ(ui.DoUpdate(&wnd, c.bDisableIfNoHndler), c.handled) << c.nID;
    EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.nID;
    EXPECT_EQ(ui.m_nCheck, c.check) << c.nID;
    EXPECT_EQ(ui.m_strText, c.text) << c.nID;
  }
  EXPECT_TRUE(g_log.empty());   // updates never run the commands
}

TEST_F(MessageMapTest, HandlerInfoFindsWithoutCalling) {
  AFX_CMDHANDLERINFO info{nullptr};
  EXPECT_TRUE(wnd.OnCmdMsg(202, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &wnd);
  EXPECT_FALSE(wnd.OnCmdMsg(250, CN_COMMAND, nullptr, &info));
  EXPECT_TRUE(g_log.empty());
}

// Windows that report their creation and destruction.
class CLifeWnd : public CWnd {
 public:
  explicit CLifeWnd(std::string name, int createResult = 0) : m_name(std::move(name)), m_createResult(createResult) {}
  bool* m_pDeleted = nullptr;   // set: the window deletes itself when destroyed

 protected:
  int OnCreate(LPCREATESTRUCT cs) {
    g_log.push_back(m_name + " create " + std::to_string(cs->x) + "," + std::to_string(cs->cy));
    return m_createResult;
  }
  void OnDestroy() { g_log.push_back(m_name + " destroy " + (IsWindow(m_hWnd) ? "live" : "dead")); }
  void PostNcDestroy() override {
    g_log.push_back(m_name + " gone");
    if (m_pDeleted != nullptr) {
      *m_pDeleted = true;
      delete this;
    }
  }
  DECLARE_MESSAGE_MAP()

 private:
  std::string m_name;
  int m_createResult;
};

BEGIN_MESSAGE_MAP(CLifeWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST(WindowLife, CreateAndDestroyWithChildren) {
  EnsureEventLoopApplication();
  g_log.clear();
  CLifeWnd parent("parent");
  ASSERT_TRUE(parent.CreateEx(0, L"P", L"", 0, 3, 0, 0, 4, nullptr, 0));
  bool childDeleted = false;
  auto* child = new CLifeWnd("child");
  child->m_pDeleted = &childDeleted;
  ASSERT_TRUE(child->Create(L"C", L"", 0, RECT{1, 2, 11, 12}, &parent, 7));
  EXPECT_EQ(child->GetParent(), &parent);
  HWND hChild = child->m_hWnd;
  HWND hParent = parent.m_hWnd;
  EXPECT_NE(hChild, hParent);
  EXPECT_EQ(CWnd::FromHandle(hChild), child);

  EXPECT_TRUE(parent.DestroyWindow());
  EXPECT_TRUE(childDeleted);
  EXPECT_EQ(g_log, (std::vector<std::string>{"parent create 3,4", "child create 1,10", "parent destroy live",
                                             "child destroy live", "child gone", "parent gone"}));
  EXPECT_FALSE(IsWindow(hParent));
  EXPECT_FALSE(IsWindow(hChild));
  EXPECT_EQ(CWnd::FromHandle(hParent), nullptr);
  EXPECT_EQ(parent.m_hWnd, nullptr);
  EXPECT_FALSE(parent.DestroyWindow());
  EXPECT_FALSE(DestroyWindow(hParent));
}

TEST(WindowLife, FailedCreationLeavesNoWindow) {
  EnsureEventLoopApplication();
  g_log.clear();
  CLifeWnd refused("refused", -1);
  EXPECT_FALSE(refused.CreateEx(0, L"R", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0));
  EXPECT_EQ(refused.m_hWnd, nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"refused create 0,0", "refused destroy live", "refused gone"}));

  CLifeWnd orphan("orphan");
  HWND dead = nullptr;
  {
    CWnd gone;
    ASSERT_TRUE(gone.CreateEx(0, L"G", L"", 0, 0, 0, 0, 0, nullptr, 0));
    dead = gone.m_hWnd;
  }   // the object's end destroyed its window
  EXPECT_FALSE(IsWindow(dead));
  EXPECT_FALSE(orphan.CreateEx(0, L"O", L"", 0, 0, 0, 0, 0, dead, 0));   // parent must be live

  CWnd twice;
  ASSERT_TRUE(twice.CreateEx(0, L"T", L"", 0, 0, 0, 0, 0, nullptr, 0));
  EXPECT_FALSE(twice.CreateEx(0, L"T", L"", 0, 0, 0, 0, 0, nullptr, 0));
}

TEST(WindowLife, CloseDestroysByDefault) {
  EnsureEventLoopApplication();
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, L"W", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0));
  HWND h = wnd.m_hWnd;
  EXPECT_EQ(SendMessage(h, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(SendMessage(h, WM_APP, 0, 0), 0);   // a dead handle reaches nobody
}

}  // namespace
