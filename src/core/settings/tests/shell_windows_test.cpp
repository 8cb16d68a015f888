#include <gtest/gtest.h>

#include "core/settings/ShellServices.h"
#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/ShellWindows.h"

namespace {
int g_views = 0;
}

TEST(ShellWindows, SplashIsDismissedByInputOnlyWhileEnabled) {
  g_views = 0;
  ShellServices().splash.CreateView = [](void*) {
    ++g_views;
    return true;
  };
  ShellServices().splash.DestroyView = [] { --g_views; };
  CSplashWnd::EnableSplash(0);
  CSplashWnd::ShowSplash(nullptr);
  EXPECT_FALSE(CSplashWnd::IsShown());
  CSplashWnd::HideSplash();  // harmless
  CSplashWnd::EnableSplash(1);
  CSplashWnd::ShowSplash(nullptr);
  CSplashWnd::ShowSplash(nullptr);  // never twice
  EXPECT_EQ(g_views, 1);
  EXPECT_EQ(CSplashWnd::FilterAppMessage(0x0200), 0);  // a mouse move
  EXPECT_EQ(CSplashWnd::FilterAppMessage(0x0100), 1);  // a key
  EXPECT_FALSE(CSplashWnd::IsShown());
  CSplashWnd::ShowSplash(nullptr);
  CSplashWnd::EnableSplash(0);  // the main frame exists
  EXPECT_EQ(CSplashWnd::FilterAppMessage(0x0201), 0);
  CSplashWnd::HideSplash();
  EXPECT_EQ(g_views, 0);
  ShellServices().splash.CreateView = nullptr;
  ShellServices().splash.DestroyView = nullptr;
}

TEST(ShellWindows, SupportAddressEncodesTheOperatorsTexts) {
  CSettingsTree::delete_tree_nodes(&GetSettingsTree());
  const CString address = SupportSessionAddress(12345, L"Ann", L"Lee", L"ann lee@x.com&EM=evil");
  EXPECT_NE(address.Find(L"?AT=JS&SN=12345&FN=Ann&LN=Lee&EM=ann%20lee%40x.com%26EM%3Devil"), -1);
  EXPECT_FALSE(AcceptJournalPath(L""));
  EXPECT_TRUE(AcceptJournalPath(L"/tmp/journal.jnl"));
}
