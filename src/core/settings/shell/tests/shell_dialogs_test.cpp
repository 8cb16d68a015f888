#include <gtest/gtest.h>

#include <QTimer>

#include "core/settings/ShellServices.h"
#include "core/settings/shell/ShellDialogs.h"
#include "core/settings/shell/Warning.h"
#include "core/vocabulary/AppGlobals.h"
#include "core/vocabulary/Vocabulary.h"

// The system's font configuration keeps a cache for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {
CString g_opened;
}

TEST(ShellDialogs, WarningListForgetsUncheckedMessages) {
  S_MBB_YES = L"&Yes";
  CMessageChoiceMap map{{10, {6, 4}}, {11, {6, 4}}};
  CWarning dialog(map, true);
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(dialog.GetListCount(2231), 2);
    dialog.SetCheck(2231, 1, false);
    dialog.OnOK();
  });
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.count(10), 1u);
}

TEST(ShellDialogs, ReadOnlyWarningListOffersOnlyCancel) {
  CMessageChoiceMap map{{10, {6, 4}}};
  CWarning dialog(map, false);
  QTimer::singleShot(0, [&] {
    EXPECT_FALSE(dialog.IsDlgItemEnabled(1));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(2232));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(2));
    dialog.OnCancel();
  });
  EXPECT_EQ(dialog.DoModal(), 2);
}

TEST(ShellDialogs, JournalNeedsAPathAndSupportOpensTheAddress) {
  CSelectJournal journal;
  QTimer::singleShot(0, [&] {
    journal.OnOK();  // empty: stays open
    journal.SetDlgItemText(1711, L"/tmp/run.jnl");
    journal.OnOK();
  });
  EXPECT_EQ(journal.DoModal(), 1);
  EXPECT_EQ(journal.m_path, CString(L"/tmp/run.jnl"));

  ShellServices().internet.OpenAddress = [](const CString& a) {
    g_opened = a;
    return true;
  };
  CInternetSupport support;
  QTimer::singleShot(0, [&] {
    support.SetDlgItemText(4566, L"12x");
    support.OnOK();  // not an integer: stays open
    support.SetDlgItemText(4566, L"12345");
    support.SetDlgItemText(4562, L"Ann");
    support.SetDlgItemText(4563, L"Lee");
    support.OnOK();
  });
  EXPECT_EQ(support.DoModal(), 1);
  EXPECT_NE(g_opened.Find(L"SN=12345&FN=Ann&LN=Lee&EM="), -1);
  ShellServices().internet.OpenAddress = nullptr;
}

TEST(ShellDialogs, SearchPathsHidesTheSwitchesForPlainFolders) {
  global_search_order = 146;
  CSearchPaths dialog;
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(dialog.GetListCount(2362), 6);
    EXPECT_EQ(dialog.IsDlgButtonChecked(2364), 1u);
    dialog.SetCurSel(2362, 5);
    dialog.OnCommand(2362);
    EXPECT_FALSE(dialog.IsDlgItemVisible(2363));
    dialog.OnCancel();
  });
  EXPECT_EQ(dialog.DoModal(), 2);
}

#include <cstdlib>

#include "core/settings/ShellWindows.h"
#include "core/settings/shell/SplashView.h"
#include "platform/ui/PicturePopup.h"

TEST(ShellDialogs, SplashWithoutItsPictureShowsNothing) {
  setenv("VTX_RESOURCE_DIR", "/nonexistent", 1);
  RegisterSplashView();
  CSplashWnd::EnableSplash(1);
  CSplashWnd::ShowSplash(nullptr);
  EXPECT_FALSE(CSplashWnd::IsShown());
  EXPECT_FALSE(IsPicturePopupVisible());
  CSplashWnd::HideSplash();
  CSplashWnd::EnableSplash(0);
}
