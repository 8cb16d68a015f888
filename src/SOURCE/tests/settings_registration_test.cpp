// Registering every setting: the table read as a whole (unique keys, defaults of their
// kind, storage classes, machine-dependent defaults), the registration rules, the
// registry layout, moving old values, the default user's copy, the dump and the
// settings text file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "SOURCE/app/VeltrixlApp.h"
#include "SOURCE/settings/RegisteredSettings.h"
#include "SOURCE/settings/SettingsRegistration.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/MachineKinds.h"
#include "core/helpers/ProfileSettings.h"
#include "core/settings/SettingReads.h"
#include "platform/registry/Registry.h"

namespace {

class SettingsRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("vtx-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ::setenv("VTX_REGISTRY_DIR", folder_.c_str(), 1);
    RegistryReset();
    Empty();
    ResetPortableMachineCaches();
    SetMachineKindCode(0);
  }
  void TearDown() override {
    Empty();
    RegistryReset();
    std::filesystem::remove_all(folder_);
    SetMachineKindCode(0);
    ResetPortableMachineCaches();
  }
  static void Empty() { GetSettingsTree().delete_tree_nodes(&GetSettingsTree()); }
  static CSetting* Find(const wchar_t* section, const wchar_t* key) { return FindSetting(MakeSettingKey(section, key)); }
  static bool ValueIn(HKEY root, const CString& path, const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    const bool found = RegQueryValueEx(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
  }
  std::filesystem::path folder_;
};

std::vector<std::span<const CRegisteredSetting>> AllTables() {
  return {OptionSettingsAtoF(), OptionSettingsGtoZ(), AutoFeatureSettings(),
          ProbingSettings(),    MachineSettings(),    DisplaySettings()};
}

// The value a default text gives for its kind.
long long Expected(const CRegisteredSetting& r) {
  const std::wstring d = r.def ? r.def : L"";
  switch (r.kind) {
    case SETTING_INT: return static_cast<int>(std::wcstol(d.c_str(), nullptr, 10));  // wraps to 32 bits
    case SETTING_DWORD: return std::wcstoul(d.c_str(), nullptr, 0);
    case SETTING_BOOL: {
      std::wstring lower = d;
      for (auto& c : lower) c = static_cast<wchar_t>(std::towlower(c));
      return lower == L"true";
    }
    default: return 0;
  }
}

TEST_F(SettingsRegistrationTest, TableKeysAreUniqueAndEveryDefaultReadsAsItsKind) {
  std::set<std::wstring> keys;
  int rows = 0;
  for (auto table : AllTables())
    for (const CRegisteredSetting& r : table) {
      ++rows;
      CString used(r.section);
      if (StorageGroup(r.storage) && StorageAccessLevel(r.storage) && used.Left(5) != L"USER_") used = L"USER_" + used;
      EXPECT_TRUE(keys.insert(MakeSettingKey(used, r.key).GetString()).second) << r.section << L"/" << r.key;
      EXPECT_TRUE(r.kind == SETTING_INT || r.kind == SETTING_DWORD || r.kind == SETTING_DOUBLE ||
                  r.kind == SETTING_BOOL || r.kind == SETTING_STRING || r.kind == SETTING_COLOR)
          << r.key;
      if (r.kind == SETTING_DOUBLE && r.def && *r.def) {
        wchar_t* end = nullptr;
        std::wcstod(r.def, &end);
        EXPECT_EQ(*end, L'\0') << r.section << L"/" << r.key << L" " << r.def;
      }
    }
  for (const CMachineDependentSetting& d : MachineDependentSettings())
    EXPECT_TRUE(keys.insert(MakeSettingKey(d.section, d.key).GetString()).second) << d.key;

  RegisterAllSettings();
  // Every row but the toolbox family's repeat and the three known repeats makes a setting.
  EXPECT_EQ(GetSettingsTree().size(), RegisteredSettingRows() - 8);
  EXPECT_EQ(GetSettingsTree().size(), 2559);
  for (auto table : AllTables())
    for (const CRegisteredSetting& r : table) {
      CSetting* s = Find(r.section, r.key);
      ASSERT_NE(s, nullptr) << r.section << L"/" << r.key;
      EXPECT_EQ(s->m_nKind, r.kind) << r.key;
      EXPECT_EQ(s->PerComputer(), StorageGroup(r.storage)) << r.key;
      EXPECT_EQ(s->AnyUser(), StorageAccessLevel(r.storage)) << r.key;
      if (r.kind == SETTING_INT) EXPECT_EQ(s->GetIntValue(0), Expected(r)) << r.key;
      if (r.kind == SETTING_DWORD) EXPECT_EQ(s->GetDWORDValue(0), Expected(r)) << r.key;
      if (r.kind == SETTING_BOOL) EXPECT_EQ(s->GetBoolValue(0), Expected(r) != 0) << r.key;
      if (r.kind == SETTING_STRING && r.def) EXPECT_EQ(s->GetValueText(0, true), CString(r.def)) << r.key;
    }
}

struct RuleCase {
  const wchar_t* section;
  const wchar_t* key;
  long long value;
};
const RuleCase kRules[] = {
    {L"Option", L"FColor15", 16711680},             // "RGB(0, 0, 255)"
    {L"ImportSettings", L"CurveColor", 65280},      // "RGB(0,255,0)"
    {L"AutoFeatures", L"DccType", 0},                // "AUTO_VECTOR_FEATURE" as an integer
    {L"AutoFeatures", L"PTP_Hits_", 3},              // the repeat with an empty default is ignored
    {L"AutoFeatures", L"PTP_Rows_Sphere", 2},
    {L"AutoFeatures", L"PTP_Hits_Sphere", 4},
    {L"AutoFeatures", L"PTP_Hits_Vector Point", 0},
    {L"Unigraphics", L"AllowToRunWithoutCADFile", 1},  // the first registration wins
    {L"Option", L"LargeToolbars", 1},
    {L"Option", L"ColorScreen", 12632256},
    {L"OpenGL Options", L"ZBufferDepth", 32},
};

TEST_F(SettingsRegistrationTest, RegistrationRulesOverTheTable) {
  RegisterAllSettings();
  for (const RuleCase& c : kRules) {
    CSetting* s = Find(c.section, c.key);
    ASSERT_NE(s, nullptr) << c.key;
    const long long v = s->m_nKind == SETTING_BOOL  ? static_cast<long long>(s->GetBoolValue(0))
                        : s->m_nKind == SETTING_INT ? static_cast<long long>(s->GetIntValue(0))
                                                    : static_cast<long long>(s->GetDWORDValue(0));
    EXPECT_EQ(v, c.value) << c.section << L"/" << c.key;
  }
  // Machine-wide settings any user may change live in "USER_" plus their section.
  CSetting* speeds = Find(L"Option", L"AbsoluteSpeeds");
  ASSERT_NE(speeds, nullptr);
  EXPECT_EQ(speeds->m_strSection, CString(L"USER_Option"));
  EXPECT_EQ(Find(L"USER_KestrelDcc", L"SafeMoveInZ")->m_strSection, CString(L"USER_KestrelDcc"));
  EXPECT_TRUE(Find(L"RIRU", L"RIRUExportScriptFileName")->GetValueText(0, true).Right(16) == L"/VTX2RIRU040.BAS");
}

TEST_F(SettingsRegistrationTest, MachineKindChoosesItsDefaults) {
  SetMachineKindCode(154);  // a portable arm
  RegisterAllSettings(true);
  EXPECT_EQ(Find(L"Option", L"ColorScreen")->GetIntValue(0), 16744448);
  EXPECT_TRUE(Find(L"Option", L"LargeMenus")->GetBoolValue(0));
  EXPECT_TRUE(Find(L"Option", L"LargeToolbars")->GetBoolValue(0));
  EXPECT_EQ(Find(L"OpenGL Options", L"ZBufferDepth")->GetIntValue(0), 24);
  EXPECT_EQ(Find(L"HardProbeScanningInFeatures", L"MinDeltaBetweenPointsInMM")->GetDoubleValue(0), 0.0);
  Empty();
  SetMachineKindCode(0);
  ResetPortableMachineCaches();
  RegisterAllSettings(true);  // "veltrixone" on a fixed machine
  EXPECT_FALSE(Find(L"Option", L"LargeToolbars")->GetBoolValue(0));
  EXPECT_EQ(Find(L"HardProbeScanningInFeatures", L"MinDeltaBetweenPointsInMM")->GetDoubleValue(0), 2.0);
}

struct DefaultCase {
  const wchar_t* def;
  int kind;
  long long value;
};
const DefaultCase kDefaults[] = {
    {L"RGB(0, 0, 255)", SETTING_COLOR, 16711680}, {L"RGB(256,0,0)", SETTING_COLOR, 0},
    {L"65280", SETTING_DWORD, 65280},             {L"0x10", SETTING_DWORD, 16},
    {L"010", SETTING_DWORD, 8},                   {L"True", SETTING_BOOL, 1},
    {L"1", SETTING_BOOL, 0},                      {L"TRUE", SETTING_INT, 0},
    {L"IDYES", SETTING_INT, 0},                   {L"-12", SETTING_INT, -12},
};

TEST_F(SettingsRegistrationTest, DefaultTextsByKind) {
  int n = 0;
  for (const DefaultCase& c : kDefaults) {
    const CString key = CString(L"K") + CString(std::to_wstring(n++).c_str());
    AddRegistrySetting(L"Test", key, c.def, c.kind, -1, TRUE, TRUE, FALSE);
    CSetting* s = Find(L"Test", key);
    ASSERT_NE(s, nullptr) << c.def;
    const long long v = c.kind == SETTING_BOOL  ? static_cast<long long>(s->GetBoolValue(0))
                        : c.kind == SETTING_INT ? static_cast<long long>(s->GetIntValue(0))
                                                : static_cast<long long>(s->GetDWORDValue(0));
    EXPECT_EQ(v, c.value) << c.def;
  }
  AddRegistrySetting(L"Test", L"Unknown", L"1", 7, -1, TRUE, TRUE, FALSE);
  EXPECT_EQ(Find(L"Test", L"Unknown"), nullptr);
  // A second registration in another letter case keeps the first.
  AddRegistrySetting(L"TEST", L"k0", L"5", SETTING_INT, -1, TRUE, TRUE, FALSE);
  EXPECT_EQ(Find(L"Test", L"K0")->m_nKind, SETTING_COLOR);
}

TEST_F(SettingsRegistrationTest, PerUserWritesAreMirroredAndMachineWideAreNot) {
  AddRegistrySetting(L"Sec", L"Value", L"0", SETTING_INT, -1, TRUE, TRUE, FALSE);
  AddRegistrySetting(L"Option", L"Foo", L"0", SETTING_INT, -1, TRUE, TRUE, TRUE);
  VTXWriteProfileInt(L"Sec_CMM3", L"Value", 7);
  VTXWriteProfileInt(L"Option", L"Foo", 9);
  EXPECT_TRUE(ValueIn(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\Sec_CMM3", L"Value"));
  EXPECT_TRUE(ValueIn(HKEY_USERS, L".DEFAULT\\Software\\ORX\\Veltrix\\Sec_CMM3", L"Value"));
  EXPECT_TRUE(ValueIn(HKEY_LOCAL_MACHINE, L"Software\\ORX\\Veltrix\\USER_Option", L"Foo"));
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"Foo", 0), 9);
}

TEST_F(SettingsRegistrationTest, MigrationMovesAUserValueToTheMachineAndIsIdempotent) {
  // An older version kept Machine/XMax per user.
  {
    CSetting old(L"Machine", L"XMax", 0.0, SETTING_DOUBLE, TRUE, FALSE);
    old.SetDoubleValue(0, 812.5);
  }
  AddRegistrySetting(L"Machine", L"XMax", L"0", SETTING_DOUBLE, -1, TRUE, TRUE, TRUE);
  MigrateINISetting(L"Machine", L"XMax", SETTING_DOUBLE, TRUE, FALSE, L"Machine", L"XMax");
  EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"Machine", L"XMax", 0.0), 812.5);
  EXPECT_TRUE(ValueIn(HKEY_LOCAL_MACHINE, L"Software\\ORX\\Veltrix\\USER_Machine", L"XMax"));
  EXPECT_FALSE(ValueIn(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\Machine", L"XMax"));
  EXPECT_FALSE(ValueIn(HKEY_USERS, L".DEFAULT\\Software\\ORX\\Veltrix\\Machine", L"XMax"));
  MigrateINISetting(L"Machine", L"XMax", SETTING_DOUBLE, TRUE, FALSE, L"Machine", L"XMax");
  EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"Machine", L"XMax", 0.0), 812.5);
  // A value whose new names match no setting is only removed.
  {
    CSetting old(L"EditWindow", L"EWTextBasicColor", 0, SETTING_INT, TRUE, FALSE);
    old.SetIntValue(0, 3);
  }
  MigrateINISetting(L"EditWindow", L"EWTextBasicColor", SETTING_INT, TRUE, FALSE, L"", L"");
  EXPECT_FALSE(ValueIn(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\EditWindow", L"EWTextBasicColor"));
}

TEST_F(SettingsRegistrationTest, NewUserGetsTheDefaultUsersCopyAndDeleteRemovesAll) {
  AddRegistrySetting(L"Sec", L"Value", L"0", SETTING_INT, -1, TRUE, TRUE, FALSE);
  VTXWriteProfileInt(L"Sec", L"Value", 4);
  EXPECT_TRUE(UserSettingsExist());
  EXPECT_TRUE(DefaultUserSettingsExist());
  DeleteKeyTree(HKEY_CURRENT_USER, kSettingsRoot);
  EXPECT_FALSE(UserSettingsExist());
  EXPECT_TRUE(CopyDefaultUserSettings());
  EXPECT_TRUE(ValueIn(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\Sec", L"Value"));
  DeleteAllSettingKeys();
  EXPECT_FALSE(UserSettingsExist());
  EXPECT_FALSE(DefaultUserSettingsExist());
}

TEST_F(SettingsRegistrationTest, SettingsTextFileRoundTripKeepsSecretsOut) {
  AddRegistrySetting(L"Option", L"Half", L"0", SETTING_DOUBLE, -1, TRUE, TRUE, FALSE);
  AddRegistrySetting(L"Option", L"Hundred", L"0", SETTING_DOUBLE, -1, TRUE, TRUE, FALSE);
  AddRegistrySetting(L"Option", L"Name", L"", SETTING_STRING, -1, TRUE, TRUE, FALSE);
  AddRegistrySetting(L"Ideas", L"FtpPassWord", L"", SETTING_STRING, -1, TRUE, TRUE, FALSE);
  VTXWriteProfileDouble(L"Option", L"Half", 2.5);
  VTXWriteProfileDouble(L"Option_CMM3", L"Hundred", 100.0);
  VTXWriteProfileString(L"Option", L"Name", L"a;b;c");
  VTXWriteProfileString(L"Ideas", L"FtpPassWord", L"secret");
  const std::string file = (folder_ / "RegistrySettings.txt").string();
  ASSERT_EQ(ExportRegistrySettings(CString(file.c_str())), 1);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Option;Half;2.5\nOption_CMM3;Hundred;100\nOption;Name;a;b;c\n");
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::group_read,
            std::filesystem::perms::none);

  VTXWriteProfileDouble(L"Option", L"Half", 7.0);
  ASSERT_EQ(ImportRegistrySettings(CString(file.c_str())), 1);
  EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"Option", L"Half", 0.0), 2.5);
  EXPECT_EQ(VTXGetProfileString(L"Option", L"Name", L""), CString(L"a;b;c"));
  EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"Option_CMM3", L"Hundred", 0.0), 100.0);
  EXPECT_EQ(ImportRegistrySettings(L"/no/such/file"), 0);
}

}  // namespace

namespace {

TEST_F(SettingsRegistrationTest, StartUpMigrationCarriesOldValuesOver) {
  {
    CSetting userXMax(L"Machine", L"XMax", 0.0, SETTING_DOUBLE, TRUE, FALSE);
    userXMax.SetDoubleValue(0, 640.0);
    CSetting renamed(L"RIRU", L"RIRUUseSundelConvension", 0, SETTING_INT, TRUE, FALSE);
    renamed.SetIntValue(0, 1);
    CSetting obsolete(L"EditWindow", L"EWTextBasicColor", 0, SETTING_INT, TRUE, FALSE);
    obsolete.SetIntValue(0, 5);
    CSetting machineWide(L"Option", L"CmmCalibratedAsSlave", 0, SETTING_INT, TRUE, TRUE);
    machineWide.SetIntValue(0, 1);
    CSetting perUser(L"Option", L"CmmCalibratedAsSlave", 0, SETTING_INT, TRUE, FALSE);
    perUser.SetIntValue(0, 2);
    CSetting plainSection(L"Option", L"AbsoluteSpeeds", 0, SETTING_INT, FALSE, TRUE);
    plainSection.SetIntValue(0, 3);
  }
  RegisterAllSettings();
  CVeltrixlApp app;
  app.MigrateSettings();
  EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"Machine", L"XMax", 0.0), 640.0);
  EXPECT_FALSE(ValueIn(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\Machine", L"XMax"));
  EXPECT_EQ(VTXGetProfileInt(L"RIRU", L"RIRUUseSundelConvention", 0), 1);
  EXPECT_FALSE(ValueIn(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\EditWindow", L"EWTextBasicColor"));
  EXPECT_FALSE(ValueIn(HKEY_USERS, L".DEFAULT\\Software\\ORX\\Veltrix\\EditWindow", L"EWTextBasicColor"));
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"CmmCalibratedAsSlave", 0), 2);  // the later row wins
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"AbsoluteSpeeds", 0), 3);         // into "USER_Option"
  EXPECT_FALSE(ValueIn(HKEY_LOCAL_MACHINE, L"Software\\ORX\\Veltrix\\Option", L"AbsoluteSpeeds"));
  // A second start finds nothing more to move.
  app.MigrateSettings();
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"CmmCalibratedAsSlave", 0), 2);
}

}  // namespace

#include <zip.h>

namespace {

// A workspace archive written directly with the zip library, so that it can hold names
// the program itself never writes.
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& items) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, text] : items) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    zip_source_t* s = zip_source_buffer(z, copy, text.size(), 1);
    ASSERT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << name;
  }
  ASSERT_EQ(zip_close(z), 0);
}

TEST_F(SettingsRegistrationTest, WorkspaceImportExtractsOnlyItsOwnFiles) {
  AddRegistrySetting(L"Option", L"Half", L"0", SETTING_DOUBLE, -1, TRUE, TRUE, FALSE);
  const std::string archive = (folder_ / "w.workspace").string();
  WriteArchive(archive, {{"RegistrySettings.txt", "Option;Half;4.5\n"},
                         {"probes/tip.prb", "probe"},
                         {".\\aligns\\base.aln", "alignment"},
                         {"../escape.dat", "outside"},
                         {"/tmp/absolute.dat", "outside"},
                         {"program.prg", "not a workspace file"}});
  ImportWorkspace(CString(archive.c_str()));
  const std::filesystem::path user = folder_ / "user";
  EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"Option", L"Half", 0.0), 4.5);
  EXPECT_TRUE(std::filesystem::exists(user / "probes" / "tip.prb"));
  EXPECT_TRUE(std::filesystem::exists(user / "aligns" / "base.aln"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "escape.dat"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/absolute.dat"));
  EXPECT_FALSE(std::filesystem::exists(user / "program.prg"));
  // An archive that cannot be opened changes nothing.
  ImportWorkspace(L"/no/such/archive.workspace");
  EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"Option", L"Half", 0.0), 4.5);
}

}  // namespace

#include "SOURCE/settings/NetworkConfigImport.h"

namespace {

TEST_F(SettingsRegistrationTest, ControllerNetworkConfigurationOnFirstStart) {
  RegisterAllSettings();
  const std::filesystem::path data = folder_ / "varsen";
  std::filesystem::create_directories(data);
  std::ofstream(data / "NETCONFIG.dat") << "server=before-any-section\n[ARM1]\n  server=  host1  \naddress=10.0.0.5\n"
                                           "[arm2]\nPORT=10001\nserver = ignored\n[arm2] \nport=7\n";
  std::ofstream(data / "qarn$deffile.dat") << "  metric   mm  \nMETRIC CM\n";
  ::unsetenv("VARSEN_DATA");
  ImportVarsenNetworkConfig();  // no variable: nothing changes
  EXPECT_FALSE(Find(L"FileMan", L"DefUnits")->IsStored(0));
  ::setenv("VARSEN_DATA", data.c_str(), 1);
  ImportVarsenNetworkConfig();
  ::unsetenv("VARSEN_DATA");
  EXPECT_EQ(VTXGetProfileString(L"Option", L"ZJQComputerName", L""), CString(L"host1"));
  EXPECT_EQ(VTXGetProfileString(L"Option", L"ZJQIPAddress", L""), CString(L"10.0.0.5"));
  EXPECT_EQ(VTXGetProfileInt(L"Option_CMM2", L"ZJQPort", 0), 10001);
  EXPECT_EQ(VTXGetProfileString(L"Option_CMM2", L"ZJQComputerName", L""), CString(L""));
  EXPECT_EQ(VTXGetProfileString(L"FileMan", L"DefUnits", L""), CString(L"MM"));
}

}  // namespace

#include "SOURCE/settings/IniSettingsImport.h"
#include "core/helpers/MessageBox.h"

namespace {

TEST_F(SettingsRegistrationTest, OldIniFileIsImportedOnceTheOperatorAgrees) {
  RegisterAllSettings();
  std::filesystem::create_directories(folder_ / "user");
  std::ofstream(IniSettingsFile().ToUtf8()) << "[Unknown]\nTopSpeed=77\n[Parameters]\nManHitRetract=2.5\n"
                                               "[Main Toolbar]\nButtons=1\n[Option]\nAbsoluteSpeeds=1\n"
                                               "[Recent File List]\nFile1=a.prg\n\n[Option]\nAutoSave=1\n";
  const CMessageBoxServices saved = MessageBoxServices();
  MessageBoxServices().PresentPlain = [](LPCWSTR, LPCWSTR, UINT) { return IDYES; };
  CVeltrixlApp app;
  EXPECT_EQ(app.ImportIniSettings(), 1);
  MessageBoxServices() = saved;
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"TopSpeed", 0), 77);          // an unknown section's known key
  EXPECT_DOUBLE_EQ(VTXGetProfileDouble(L"Parameters", L"ManHitRetract", 0), 2.5);
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"AbsoluteSpeeds", 0), 1);     // a machine-wide setting
  EXPECT_EQ(VTXGetProfileInt(L"Option", L"AutoSave", 0), 0);           // after the empty line: not read
  EXPECT_FALSE(app.IsAdministrator());
}

}  // namespace
