#include "SOURCE/settings/SettingsRegistration.h"

#include <cctype>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "SOURCE/settings/RegisteredSettings.h"
#include "core/callbacks/ProbeKinds.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/MachineKinds.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "core/settings/SettingReads.h"
#include "core/settings/Terminal.h"
#include "platform/registry/Registry.h"
#include "suite/VTXUTILITIES/VTXUTILITIES.h"

namespace {

int g_rows = 0;

// The default user's copy of the settings root below HKEY_USERS.
CString DefaultUserRoot() { return CString(L".DEFAULT\\") + kSettingsRoot; }

// A colour default: "RGB(r,g,b)" anywhere in the text, each part cut to 8 bits; any
// other text as an unsigned number.
CString ColourDefault(const CString& text) {
  const int rgb = text.Find(L"RGB");
  if (rgb < 0) return text;
  const int open = text.Find(L'(', rgb);
  int r = 0, g = 0, b = 0;
  if (open >= 0) std::swscanf(text.GetString() + open + 1, L"%d,%d,%d", &r, &g, &b);
  CString value;
  value.Format(L"%u", static_cast<unsigned>((r & 0xFF) + 256 * (g & 0xFF) + 65536 * (b & 0xFF)));
  return value;
}

bool Holds(MachineTest test) {
  switch (test) {
    case MachineTest::Portable: return IsPortableMachine() != 0;
    case MachineTest::Arm: return IsArmMachine() != 0;
    case MachineTest::Tracker: return IsTrackerMachine() != 0;
    case MachineTest::Vision: return IsVisionMachine(global_part_program_active, false, false) != 0;
    case MachineTest::PortableOrVision:
      return IsPortableMachine() != 0 || IsVisionMachine(global_part_program_active, false, false) != 0;
  }
  return false;
}

void Register(const wchar_t* section, const wchar_t* key, const wchar_t* def, int kind, SettingStorage storage) {
  AddRegistrySetting(section, key, def, kind, -1, StorageAccessLevel(storage), TRUE, StorageGroup(storage));
}

void RegisterRows(std::span<const CRegisteredSetting> rows, const CString& formedDefault) {
  for (const CRegisteredSetting& r : rows) Register(r.section, r.key, r.def ? r.def : formedDefault.GetString(), r.kind, r.storage);
}

// The probe toolbox's defaults per feature word; the word is part of the key as it is,
// blanks included. The empty word comes again last: its keys are taken already.
struct ToolboxDefaults {
  const wchar_t* word;
  const wchar_t* hits;
  const wchar_t* rows;
};
const ToolboxDefaults kToolbox[] = {
    {L"", L"3", L"3"},           {L"Vector Point", L"0", L"0"}, {L"Surface Point", L"0", L"0"},
    {L"Edge Point", L"0", L"0"}, {L"Angle Point", L"0", L"0"},  {L"Corner Point", L"0", L"0"},
    {L"High Point", L"0", L"0"}, {L"Line", L"3", L"0"},         {L"Plane", L"2", L"2"},
    {L"Circle", L"3", L"0"},     {L"Ellipse", L"5", L"0"},      {L"Square Slot", L"5", L"0"},
    {L"Round Slot", L"6", L"0"}, {L"Notch Slot", L"0", L"0"},   {L"Polygon", L"1", L"0"},
    {L"Cylinder", L"3", L"3"},   {L"Cone", L"3", L"3"},         {L"Sphere", L"4", L"2"},
    {L"", L"", L""},
};

void RegisterToolboxFamily() {
  for (const ToolboxDefaults& t : kToolbox) {
    const struct {
      const wchar_t* format;
      const wchar_t* def;
      int kind;
    } keys[] = {{L"PTP_Hits_%s", t.hits, SETTING_INT},
                {L"PTP_Rows_%s", t.rows, SETTING_INT},
                {L"PTP_SampleHits_%s", L"0", SETTING_INT},
                {L"PTP_SampleHitsInit_%s", L"0", SETTING_INT},
                {L"PTP_Spacer_%s", L"0", SETTING_DOUBLE}};
    for (const auto& k : keys) {
      CString key;
      key.Format(k.format, t.word);
      Register(L"AutoFeatures", key, k.def, k.kind, SettingStorage::PerUser);
    }
  }
}

// Registrations that repeat an earlier key: the first one stays.
const CRegisteredSetting kRepeated[] = {
    {L"Unigraphics", L"AllowToRunWithoutCADFile", L"false", SETTING_BOOL, SettingStorage::PerUser},
    {L"RIRU", L"RIRUUserDefinedTracefield", L"0", SETTING_INT, SettingStorage::PerUser},
    {L"USER_KestrelDcc", L"SafeMoveInZ", L"100.0", SETTING_DOUBLE, SettingStorage::MachineWide},
};

// Settings whose values are never written out in clear (dumps, settings files).
bool IsSecret(const CSetting* s) {
  const CString& key = s->m_strKey;
  return key == L"OPTIONPASSWORD" || key == L"IDEASFTPPASSWORD";
}

// The registry key name of a machine's section: "_CMM<n>" after the section for 2 to 5.
CString MachineSection(const CSetting* s, int m) {
  CString section = s->m_strSection;
  if (m > 0) {
    CString suffix;
    suffix.Format(L"_CMM%d", m + 1);
    section += suffix;
  }
  return section;
}

// Calls f(line) for every stored value in the store's order.
template <class F>
void ForEachStoredLine(F f) {
  CSettingsTree& tree = GetSettingsTree();
  for (CSetting* s = tree.first(); s; s = tree.next(s)) {
    if (IsSecret(s)) continue;
    for (int m = 0; m < CSetting::kMachines; ++m) {
      if (!s->IsStored(m)) continue;
      f(MachineSection(s, m) + L";" + s->m_strEntry + L";" + s->GetValueText(m, true));
    }
  }
}

// Registers the migration with the settings functions: the exported entry reaches it.
const bool kMigrationRegistered = [] {
  SetMigrateINISettingHandler(&MigrateINISettingValue);
  return true;
}();

}  // namespace

void AddRegistrySetting(LPCWSTR section, LPCWSTR key, LPCWSTR def, int kind, int /*tag*/, BOOL accessLevel,
                        BOOL /*third*/, BOOL group) {
  if (!section || !key) return;
  CString sec(section);
  if (group && accessLevel && sec.Left(5) != L"USER_") sec = CString(L"USER_") + sec;
  CString text(def ? def : L"");
  if (kind == SETTING_COLOR) text = ColourDefault(text);
  ++g_rows;
  RegisterSetting(sec, key, text, kind, accessLevel, group);
}

void RegisterAllSettings(bool largeToolbarsChoice) {
  g_rows = 0;
  const CString scriptDefault = GetAppPath() + L"/VTX2RIRU040.BAS";
  RegisterRows(OptionSettingsAtoF(), scriptDefault);
  RegisterRows(OptionSettingsGtoZ(), scriptDefault);
  Register(L"Option", L"LargeToolbars", largeToolbarsChoice && !IsPortableMachine() ? L"FALSE" : L"TRUE",
           SETTING_BOOL, SettingStorage::MachineWide);
  RegisterRows(AutoFeatureSettings(), scriptDefault);
  RegisterToolboxFamily();
  RegisterRows(ProbingSettings(), scriptDefault);
  RegisterRows(MachineSettings(), scriptDefault);
  RegisterRows(DisplaySettings(), scriptDefault);
  for (const CMachineDependentSetting& d : MachineDependentSettings())
    Register(d.section, d.key, Holds(d.test) ? d.whenTrue : d.otherwise, d.kind, d.storage);
  // A vision machine moves at full speed unless the operator chose otherwise.
  if (IsVisionMachine(global_part_program_active, false, false) &&
      VTXGetProfileDouble(L"Parameters", L"MoveSpeedPercentage", -100.0) == -100.0)
    VTXWriteProfileDouble(L"Parameters", L"MoveSpeedPercentage", 100.0);
  RegisterRows(kRepeated, scriptDefault);
}

int RegisteredSettingRows() { return g_rows; }

void MigrateINISettingValue(LPCWSTR oldSection, LPCWSTR oldKey, int kind, BOOL accessLevel, BOOL group,
                            LPCWSTR newSection, LPCWSTR newKey) {
  if (!oldSection || !oldKey) return;
  CSetting* old = nullptr;
  switch (kind) {
    case SETTING_INT: old = new CSetting(oldSection, oldKey, 0, kind, accessLevel, group); break;
    case SETTING_DWORD:
    case SETTING_COLOR: old = new CSetting(oldSection, oldKey, static_cast<DWORD>(0), kind, accessLevel, group); break;
    case SETTING_DOUBLE: old = new CSetting(oldSection, oldKey, 0.0, kind, accessLevel, group); break;
    case SETTING_BOOL: old = new CSetting(oldSection, oldKey, false, kind, accessLevel, group); break;
    case SETTING_STRING: old = new CSetting(oldSection, oldKey, L"", kind, accessLevel, group); break;
    default: return;
  }
  std::unique_ptr<CSetting> holder(old);
  CString key = MakeSettingKey(newSection ? newSection : L"", newKey ? newKey : L"");
  int m = 0;
  const int at = key.Find(L"_CMM");
  if (at >= 0) {
    m = key.GetLength() > at + 4 ? key[at + 4] - L'1' : -1;
    key.Delete(at, 5);
  }
  if (m < 0 || m >= CSetting::kMachines) return;
  CSettingsTree& tree = GetSettingsTree();
  CSetting* target = key.IsEmpty() ? nullptr : tree.find(key);
  if (!target && !key.IsEmpty()) target = tree.find(CString(L"USER_") + key);
  if (!target && key.Left(5) == L"USER_") target = tree.find(key.Mid(5));
  if (target && target->PerComputer() == (group != 0) && target->AnyUser() == (accessLevel != 0) &&
      target->m_nKind == kind && MakeSettingKey(oldSection, oldKey) == target->m_strKey)
    return;
  if (!old->IsStored(m)) return;
  if (!target) {
    old->DeleteValue(m);
    return;
  }
  switch (target->m_nKind) {
    case SETTING_INT: {
      const int v = old->GetIntValue(m);
      old->DeleteValue(m);
      target->SetIntValue(m, v);
      break;
    }
    case SETTING_DWORD:
    case SETTING_COLOR: {
      const DWORD v = old->GetDWORDValue(m);
      old->DeleteValue(m);
      target->SetDWORDValue(m, v);
      break;
    }
    case SETTING_DOUBLE: {
      const double v = old->GetDoubleValue(m);
      old->DeleteValue(m);
      target->SetDoubleValue(m, v);
      break;
    }
    case SETTING_BOOL: {
      const bool v = old->GetBoolValue(m);
      old->DeleteValue(m);
      target->SetBoolValue(m, v);
      break;
    }
    default: {
      const CString v = old->GetValueText(m, true);
      old->DeleteValue(m);
      target->SetStringValue(m, v);
      break;
    }
  }
}

bool UserSettingsExist() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsRoot, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool DefaultUserSettingsExist() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_USERS, DefaultUserRoot(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool CopyDefaultUserSettings() {
  HKEY userRoot = nullptr, defaultRoot = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kSettingsRoot, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                     nullptr, &userRoot, nullptr) != ERROR_SUCCESS)
    return false;
  if (RegOpenKeyEx(HKEY_USERS, DefaultUserRoot(), 0, KEY_READ, &defaultRoot) != ERROR_SUCCESS) {
    RegCloseKey(userRoot);
    return false;
  }
  bool ok = true;
  for (DWORD i = 0; ok; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256;
    if (RegEnumKeyEx(defaultRoot, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    CString sub(name);
    sub.TrimRight();
    HKEY to = nullptr, from = nullptr;
    if (RegCreateKeyEx(userRoot, sub, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &to,
                       nullptr) != ERROR_SUCCESS ||
        RegOpenKeyEx(defaultRoot, name, 0, KEY_READ, &from) != ERROR_SUCCESS) {
      if (to) RegCloseKey(to);
      ok = false;
      break;
    }
    for (DWORD v = 0;; ++v) {
      wchar_t valueName[256];
      DWORD valueNameLength = 256, type = 0;
      BYTE data[256 * sizeof(wchar_t)];
      DWORD dataLength = sizeof data;
      if (RegEnumValue(from, v, valueName, &valueNameLength, nullptr, &type, data, &dataLength) != ERROR_SUCCESS)
        break;
      CString trimmed(valueName);
      trimmed.TrimRight();
      if (RegSetValueEx(to, trimmed, 0, type, data, dataLength) != ERROR_SUCCESS) {
        ok = false;
        break;
      }
    }
    RegCloseKey(from);
    RegCloseKey(to);
  }
  RegCloseKey(defaultRoot);
  RegCloseKey(userRoot);
  return ok;
}

void DeleteAllSettingKeys() {
  if (DeleteKeyTree(HKEY_CURRENT_USER, kSettingsRoot) == ERROR_SUCCESS) DeleteKeyTree(HKEY_USERS, DefaultUserRoot());
  DeleteKeyTree(HKEY_LOCAL_MACHINE, kSettingsRoot);
}

void WriteRegistrySettings() {
  debug.PutString(L"//// Start of registry settings ////\n");
  ForEachStoredLine([](const CString& line) {
    const CString text = line + L"\n";
    debug.PutString(text.GetString());
  });
  debug.PutString(L"//// End of registry settings ////\n");
}

int ExportRegistrySettings(LPCWSTR path) {
  if (!path || !*path) return 0;
  // Written under a temporary name readable by the owner only, then renamed into place.
  const std::string target = CString(path).ToUtf8();
  const std::string temp = target + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "w");
  if (!f) return 0;
  ::chmod(temp.c_str(), 0600);
  bool ok = true;
  ForEachStoredLine([&](const CString& line) {
    const std::string text = line.ToUtf8() + "\n";
    ok = ok && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  });
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, target, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return 0;
  }
  return 1;
}

int ImportRegistrySettings(LPCWSTR path) {
  if (!path || !*path) return 0;
  std::FILE* f = std::fopen(CString(path).ToUtf8().c_str(), "r");
  if (!f) return 0;
  CSettingsTree& tree = GetSettingsTree();
  for (CSetting* s = tree.first(); s; s = tree.next(s)) s->ResetToDefaults();
  std::string line;
  for (int c; (c = std::fgetc(f)) != EOF || !line.empty();) {
    if (c != EOF && c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const CString text(line.c_str());
    line.clear();
    const int first = text.Find(L';');
    const int second = first >= 0 ? text.Find(L';', first + 1) : -1;
    if (second >= 0) VTXWriteProfileString(text.Left(first), text.Mid(first + 1, second - first - 1), text.Mid(second + 1));
    if (c == EOF) break;
  }
  std::fclose(f);
  return 1;
}

namespace {

// The name an item of a workspace archive is extracted under, relative to the user's
// data folder; empty when the item is not one of the workspace's files (an absolute
// name, a ".." component, another kind of file).
std::string WorkspaceItemPath(const std::wstring& stored) {
  std::string name = CString(stored.c_str()).ToUtf8();
  for (char& c : name)
    if (c == '\\') c = '/';
  if (name.empty() || name[0] == '/' || name.find(':') != std::string::npos) return std::string();
  std::filesystem::path relative;
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "." || part.empty()) continue;
    if (part == "..") return std::string();
    relative /= part;
  }
  if (relative.empty()) return std::string();
  if (relative == "RegistrySettings.txt") return relative.string();
  std::string ext = relative.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char* const kKinds[] = {".aln", ".bas", ".clr", ".dat", ".prb"};
  for (const char* k : kKinds)
    if (ext == k) return relative.string();
  return std::string();
}

}  // namespace

void ImportWorkspace(LPCWSTR path) {
  if (!path || !*path) return;
  HZIP zip = OpenZipU(path);
  if (!zip) return;
  const std::filesystem::path folder(GetUserPath().ToUtf8());
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  ZIPENTRYW all;
  GetZipItemW(zip, -1, &all);
  std::string settingsFile;
  for (int i = 0; i < all.index; ++i) {
    ZIPENTRYW item;
    if (GetZipItemW(zip, i, &item) != ZR_OK) continue;
    const std::string relative = WorkspaceItemPath(item.name);
    if (relative.empty()) continue;
    const std::filesystem::path target = folder / relative;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (UnzipItem(zip, i, CString(target.c_str())) == ZR_OK && relative == "RegistrySettings.txt")
      settingsFile = target.string();
  }
  CloseZipZ(zip);
  if (!settingsFile.empty()) ImportRegistrySettings(CString(settingsFile.c_str()));
}
