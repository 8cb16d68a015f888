#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>

#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "platform/registry/Registry.h"
#include "core/settings/SetupOptions.h"

namespace {

std::vector<std::string> g_log;
bool g_partConflict = false;
PasswordOutcome g_outcome = PASSWORD_GRANTED;

class LoggingPage : public CSetupPage {
 public:
  explicit LoggingPage(SetupPageKind k) : kind(k) {}
  void AllowEditing(bool allowed) override { g_log.push_back(Name() + (allowed ? ":edit" : ":read")); }
  void TransferValues() override { g_log.push_back(Name() + ":transfer"); }
  bool CheckValues() override { return !g_partConflict; }
  void Apply() override { g_log.push_back(Name() + ":apply"); }
  void SaveAsDefaults() override { g_log.push_back(Name() + ":defaults"); }
  std::string Name() const { return std::to_string(static_cast<int>(kind)); }
  SetupPageKind kind;
};

class SetupOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_partConflict = false;
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    SetupOptionsServices().MakePage = [](CVTXpart_program*, SetupPageKind k) -> std::unique_ptr<CSetupPage> {
      return std::make_unique<LoggingPage>(k);
    };
    SetupOptionsServices().AskPassword = [](CVTXpart_program*) { return g_outcome; };
  }
  void TearDown() override { SetupOptionsServices() = CSetupOptionsServices(); }
};

}  // namespace

TEST(SetupOptionsPages, PresenceFollowsMachineAndSensor) {
  EXPECT_EQ(SetupPageKinds(0, 0).size(), 5u);
  EXPECT_EQ(SetupPageKinds(0, 19).back(), PAGE_LASER_PERC);
  EXPECT_EQ(SetupPageKinds(3, 21).back(), PAGE_LASER_METRIS);
  EXPECT_EQ(SetupPageKinds(3, 7).size(), 4u);
}

TEST_F(SetupOptionsTest, WithoutProtectionTheSheetIsEditableAndOkAppliesInOrder) {
  CSetupOpt sheet(nullptr, 0, 0);
  ASSERT_TRUE(sheet.OnInitDialog());
  EXPECT_TRUE(sheet.Editable());
  g_log.clear();
  EXPECT_TRUE(sheet.OnOK());
  EXPECT_EQ(g_log, (std::vector<std::string>{"0:transfer", "2:transfer", "1:transfer", "1:apply", "4:apply"}));
  g_partConflict = true;
  EXPECT_FALSE(sheet.OnOK());  // the part page's conflict keeps the sheet open
}

TEST_F(SetupOptionsTest, PasswordOutcomesDecideEditing) {
  char tmpl[] = "/tmp/vtx_setup_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  setenv("VTX_REGISTRY_DIR", dir.c_str(), 1);
  RegistryReset();
  RegisterSetting(L"Option", L"PasswordProtectionFlag", L"0", SETTING_INT, TRUE, FALSE);
  ASSERT_TRUE(GetSettingsTree().find(L"OPTIONPASSWORDPROTECTIONFLAG")->SetIntValue(0, 1));
  struct Case { PasswordOutcome outcome; bool opens; bool editable; };
  const Case cases[] = {{PASSWORD_GRANTED, true, true}, {PASSWORD_VIEW_ONLY, true, false}, {PASSWORD_CANCELLED, false, true}};
  for (const auto& c : cases) {
    g_outcome = c.outcome;
    g_log.clear();
    CSetupOpt sheet(nullptr, 0, 0);
    EXPECT_EQ(sheet.OnInitDialog(), c.opens);
    if (!c.opens) continue;
    EXPECT_EQ(sheet.Editable(), c.editable);
    EXPECT_EQ(sheet.OkVisible(), c.editable);
    if (!c.editable) {
      EXPECT_EQ(g_log.front(), "2:read");
      g_log.clear();
      sheet.OnApply(0);
      EXPECT_TRUE(g_log.empty());
    }
  }
  CSettingsTree::delete_tree_nodes(&GetSettingsTree());
  RegistryReset();
  std::system(("rm -rf " + dir).c_str());
}
