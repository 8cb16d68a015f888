#include <gtest/gtest.h>

#include <QDialog>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "core/settings/shell/SetupOptSheet.h"
#include "platform/registry/Registry.h"

namespace {

std::vector<std::string> g_log;
PasswordOutcome g_outcome = PASSWORD_GRANTED;
bool g_conflict = false;

// A setup page with one check box; it disables it when editing is not allowed.
class TestPage : public CSetupPage, public CPropertyPage {
 public:
  explicit TestPage(SetupPageKind k) : CPropertyPage(CString(std::to_wstring(k).c_str())), kind(k) {}
  BOOL OnInitDialog() override {
    AddCheckBox(10, L"Option");
    EnableAllControls(m_allowed);
    return TRUE;
  }
  void AllowEditing(bool allowed) override {
    m_allowed = allowed;
    EnableAllControls(allowed);
  }
  bool WindowCreated() override { return IsCreated(); }
  void TransferValues() override { Log("transfer"); }
  bool CheckValues() override { return !g_conflict; }
  void Apply() override { Log("apply"); }
  void SaveAsDefaults() override { Log("defaults"); }
  void Log(const char* what) { g_log.push_back(std::to_string(kind) + ":" + what); }
  SetupPageKind kind;
  bool m_allowed = true;
};

class SetupOptSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_conflict = false;
    g_outcome = PASSWORD_GRANTED;
    char tmpl[] = "/tmp/vtx_sheet_XXXXXX";
    m_dir = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", m_dir.c_str(), 1);
    RegistryReset();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegisterSetting(L"Option", L"PasswordProtectionFlag", L"0", SETTING_INT, TRUE, FALSE);
    SetupOptionsServices().MakePage = [](CVTXpart_program*, SetupPageKind k) -> std::unique_ptr<CSetupPage> {
      return std::make_unique<TestPage>(k);
    };
    SetupOptionsServices().AskPassword = [](CVTXpart_program*) { return g_outcome; };
  }
  void TearDown() override {
    SetupOptionsServices() = CSetupOptionsServices();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
    std::system(("rm -rf " + m_dir).c_str());
  }
  static void Protect() { ASSERT_TRUE(GetSettingsTree().find(L"OPTIONPASSWORDPROTECTIONFLAG")->SetIntValue(0, 1)); }
  static TestPage* Page(CSetupOptSheet& s, int i) { return dynamic_cast<TestPage*>(s.GetPage(i)); }
  std::string m_dir;
};

}  // namespace

TEST_F(SetupOptSheetTest, PagesFollowTheMachineKindAndLaserSensor) {
  struct Case { int machine, sensor; std::vector<SetupPageKind> tabs; };
  const Case cases[] = {
      {0, 0, {PAGE_GENERAL, PAGE_PART, PAGE_DIMENSION, PAGE_ID, PAGE_VIDEO_PROBE}},
      {0, 19, {PAGE_GENERAL, PAGE_PART, PAGE_DIMENSION, PAGE_ID, PAGE_VIDEO_PROBE, PAGE_LASER_PERC}},
      {2, 21, {PAGE_GENERAL, PAGE_PART, PAGE_DIMENSION, PAGE_ID, PAGE_LASER_METRIS}},
      {2, 7, {PAGE_GENERAL, PAGE_PART, PAGE_DIMENSION, PAGE_ID}},
  };
  for (const auto& c : cases) {
    CSetupOptSheet sheet(nullptr, CString(L"Setup"), c.machine, c.sensor);
    ASSERT_EQ(sheet.GetPageCount(), static_cast<int>(c.tabs.size())) << c.machine << " " << c.sensor;
    for (size_t i = 0; i < c.tabs.size(); ++i) EXPECT_EQ(Page(sheet, static_cast<int>(i))->kind, c.tabs[i]);
  }
}

TEST_F(SetupOptSheetTest, ViewOnlyPasswordLeavesReadOnlyPagesAndOnlyCancel) {
  Protect();
  g_outcome = PASSWORD_VIEW_ONLY;
  CSetupOptSheet sheet(nullptr, CString(L"Setup"), 0, 0, 2);
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_FALSE(Page(sheet, 2)->IsDlgItemEnabled(10));
    EXPECT_FALSE(sheet.IsDlgItemVisible(1));
    EXPECT_FALSE(sheet.IsDlgItemVisible(ID_APPLY_NOW));
    EXPECT_TRUE(sheet.IsDlgItemVisible(2));
    sheet.SetActivePage(0);  // a page made later is read-only too
    EXPECT_FALSE(Page(sheet, 0)->IsDlgItemEnabled(10));
    sheet.OnApplyNow();
    sheet.OnOK();
    sheet.OnCancel();
  });
  EXPECT_EQ(sheet.DoModal(), 2);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(SetupOptSheetTest, CancelledPasswordPromptClosesTheSheetUnshown) {
  Protect();
  g_outcome = PASSWORD_CANCELLED;
  CSetupOptSheet sheet(nullptr, CString(L"Setup"), 0, 0);
  EXPECT_EQ(sheet.DoModal(), 2);
  EXPECT_FALSE(Page(sheet, 0)->IsCreated());
}

TEST_F(SetupOptSheetTest, OkAppliesThePagesInOrderAndClosesAsCancel) {
  CSetupOptSheet sheet(nullptr, CString(L"Setup"), 0, 19);
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(sheet.IsDlgItemVisible(1));
    EXPECT_TRUE(Page(sheet, 0)->IsDlgItemEnabled(10));
    sheet.SetActivePage(1);
    g_conflict = true;  // the part page refuses: nothing closes
    sheet.OnOK();
    g_conflict = false;
    EXPECT_TRUE(sheet.Window()->isVisible());
    g_log.clear();
    sheet.OnOK();
  });
  EXPECT_EQ(sheet.DoModal(), 2);
  // The dimension page was never shown, so it transfers nothing.
  const std::vector<std::string> expected = {"0:transfer", "1:transfer", "1:apply", "4:apply", "5:apply"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(SetupOptSheetTest, ApplyStoresTheActivePagesDefaultsAndStaysOpen) {
  CSetupOptSheet sheet(nullptr, CString(L"Setup"), 0, 20, 3);
  QTimer::singleShot(0, [&] {
    sheet.OnApplyNow();
    sheet.SetActivePage(4);  // the video-probe page stores the laser page's defaults
    sheet.OnApplyNow();
    EXPECT_TRUE(sheet.Window()->isVisible());
    sheet.OnCancel();
  });
  EXPECT_EQ(sheet.DoModal(), 2);
  const std::vector<std::string> expected = {"3:defaults", "6:defaults"};
  EXPECT_EQ(g_log, expected);
}
