#include <gtest/gtest.h>

#include <QComboBox>
#include <QTimer>

#include "core/settings/ShellServices.h"
#include "core/settings/shell/ShellDialogs.h"
#include "core/settings/shell/Warning.h"
#include "core/vocabulary/AppGlobals.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"

// The system's font configuration keeps a cache for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {
CString g_opened;

void Press(CWnd& dlg, int id) { static_cast<CButton*>(dlg.GetDlgItem(id))->Click(); }
}

TEST(ShellDialogs, WarningListForgetsUncheckedMessages) {
  S_MBB_YES = L"&Yes";
  CMessageChoiceMap map{{10, {6, 4}}, {11, {6, 4}}};
  CWarning dialog(map, true);
  AfxRunModalSteps([&] {
    auto* list = static_cast<CCheckListBox*>(dialog.GetDlgItem(CWarning::IDC_MESSAGES));
    EXPECT_EQ(list->GetCount(), 2);
    list->SetCheck(1, BST_UNCHECKED);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.count(10), 1u);
}

TEST(ShellDialogs, ReadOnlyWarningListOffersOnlyCancel) {
  CMessageChoiceMap map{{10, {6, 4}}};
  CWarning dialog(map, false);
  AfxRunModalSteps([&] {
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(CWarning::IDC_CHECK_ALL)->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(ShellDialogs, JournalNeedsAPathAndSupportOpensTheAddress) {
  CSelectJournal journal;
  AfxRunModalSteps([&] {
    Press(journal, IDOK);  // empty: stays open
    EXPECT_TRUE(journal.IsWindowVisible());
    journal.SetDlgItemText(CSelectJournal::IDC_JOURNAL, L"/tmp/run.jnl");
    Press(journal, IDOK);
  });
  EXPECT_EQ(journal.DoModal(), IDOK);
  EXPECT_EQ(journal.m_path, CString(L"/tmp/run.jnl"));

  ShellServices().internet.OpenAddress = [](const CString& a) {
    g_opened = a;
    return true;
  };
  CInternetSupport support;
  AfxRunModalSteps([&] {
    support.SetDlgItemText(CInternetSupport::IDC_SESSION, L"12x");
    Press(support, IDOK);  // not an integer: stays open
    EXPECT_TRUE(support.IsWindowVisible());
    support.SetDlgItemText(CInternetSupport::IDC_SESSION, L"12345");
    support.SetDlgItemText(CInternetSupport::IDC_FIRST, L"Ann");
    support.SetDlgItemText(CInternetSupport::IDC_LAST, L"Lee");
    Press(support, IDOK);
  });
  EXPECT_EQ(support.DoModal(), IDOK);
  EXPECT_NE(g_opened.Find(L"SN=12345&FN=Ann&LN=Lee&EM="), -1);
  ShellServices().internet.OpenAddress = nullptr;
}

TEST(ShellDialogs, SearchPathsHidesTheSwitchesForPlainFolders) {
  global_search_order = 146;
  CSearchPaths dialog;
  AfxRunModalSteps([&] {
    auto* kinds = static_cast<CComboBox*>(dialog.GetDlgItem(CSearchPaths::IDC_KIND));
    EXPECT_EQ(kinds->GetCount(), 6);
    EXPECT_EQ(dialog.IsDlgButtonChecked(CSearchPaths::IDC_USER_FOLDER), 1u);
    EXPECT_TRUE(dialog.GetDlgItem(CSearchPaths::IDC_OPTION1)->IsWindowVisible());
    // The operator picks the last kind: a plain folder without switches.
    qobject_cast<QComboBox*>(AfxGetWidget(kinds))->setCurrentIndex(5);
    EXPECT_FALSE(dialog.GetDlgItem(CSearchPaths::IDC_OPTION1)->IsWindowVisible());
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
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
