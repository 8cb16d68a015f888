#include <gtest/gtest.h>

#include <QDialog>
#include <QTabWidget>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"


namespace {

std::vector<std::string> g_log;

// A page with one edit bound to m_value; a value "bad" does not validate.
class NamePage : public CPropertyPage {
 public:
  explicit NamePage(const wchar_t* name) : CPropertyPage(name), m_name(name) {}
  BOOL OnInitDialog() override {
    AddEdit(100, L"Value");
    g_log.push_back(Tag("init"));
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override { g_log.push_back(Tag("set")); return TRUE; }
  bool DoDataExchange(bool saving) override {
    if (!saving) SetDlgItemText(100, m_value);
    else {
      if (GetDlgItemText(100) == CString(L"bad")) return false;
      m_value = GetDlgItemText(100);
    }
    return true;
  }
  BOOL OnApply() override { g_log.push_back(Tag("apply")); return TRUE; }
  void OnCancel() override { g_log.push_back(Tag("cancel")); }
  std::string Tag(const char* what) const { return std::string(what) + ":" + std::string(m_name.begin(), m_name.end()); }
  CString m_value;
  std::wstring m_name;
};

}  // namespace

TEST(PropertySheet, PagesAreMadeWhenFirstShownAndSwitchingAsksThePageLeft) {
  g_log.clear();
  NamePage a(L"a"), b(L"b");
  CPropertySheet sheet(CString(L"Sheet"), nullptr, 1);
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  b.m_value = L"start";
  QTimer::singleShot(0, [&] {
    EXPECT_FALSE(a.IsCreated());
    EXPECT_TRUE(b.IsCreated());
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(b.GetDlgItemText(100), CString(L"start"));
    b.SetDlgItemText(100, L"bad");
    EXPECT_FALSE(sheet.SetActivePage(0));  // the page left does not validate
    sheet.Tabs()->setCurrentIndex(0);      // nor through its tab
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 1);
    b.SetDlgItemText(100, L"good");
    EXPECT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(b.m_value, CString(L"good"));
    EXPECT_TRUE(a.IsCreated());
    sheet.OnOK();
  });
  EXPECT_EQ(sheet.DoModal(), 1);
  const std::vector<std::string> expected = {"init:b", "set:b", "init:a", "set:a", "apply:a", "apply:b"};
  EXPECT_EQ(g_log, expected);
}

TEST(PropertySheet, CancelTellsOnlyCreatedPagesAndApplyKeepsTheSheetOpen) {
  g_log.clear();
  NamePage a(L"a"), b(L"b");
  CPropertySheet sheet(CString(L"Sheet"));
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  QTimer::singleShot(0, [&] {
    sheet.OnApplyNow();
    EXPECT_TRUE(sheet.Window()->isVisible());
    EXPECT_TRUE(sheet.IsDlgItemVisible(ID_APPLY_NOW));
    sheet.ShowDlgItem(ID_APPLY_NOW, FALSE);
    EXPECT_FALSE(sheet.IsDlgItemVisible(ID_APPLY_NOW));
    sheet.OnCancel();
  });
  EXPECT_EQ(sheet.DoModal(), 2);
  const std::vector<std::string> expected = {"init:a", "set:a", "apply:a", "cancel:a"};
  EXPECT_EQ(g_log, expected);
}

TEST(PropertySheet, SheetEndedDuringInitialisationIsNeverShown) {
  struct Ending : CPropertySheet {
    Ending() : CPropertySheet(CString(L"x")) {}
    BOOL OnInitDialog() override { EndDialog(2); return FALSE; }
  } sheet;
  EXPECT_EQ(sheet.DoModal(), 2);
  EXPECT_FALSE(sheet.Window()->isVisible());
}
