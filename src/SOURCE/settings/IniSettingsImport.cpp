// The one-time import of an old installation's settings file "vtxapp.ini": every key
// the settings store knows (or the installed driver claims) is taken over.
#include <cstdio>
#include <fstream>
#include <string>

#include "SOURCE/app/VeltrixlApp.h"
#include "SOURCE/settings/IniSettingsImport.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"
#include "core/settings/DefaultSettings.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"
#include "platform/dl/Library.h"

namespace {

using AddEntries = void (*)();
using CheckRenamedEntry = int (*)(CString& section, CString& key);

bool Known(const CString& section, const CString& key) { return GetSettingsTree().find(MakeSettingKey(section, key)) != nullptr; }

bool Excluded(const std::string& header) {
  for (const char* word : {"CustomTools", "Script Toolbar", "Toolbar", "Recent File List"})
    if (header.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

CString IniSettingsFile() { return GetUserPath() + L"/vtxapp.ini"; }

CString RemapIniSection(const CString& section, const CString& key) {
  if (key.CompareNoCase(L"TopSpeed") == 0) return L"Option";
  if (key.CompareNoCase(L"ManHitRetract") == 0) return L"Parameters";
  if (key.CompareNoCase(L"TessellationMultiplyValue") == 0) return L"OpenGL Options";
  return section;
}

int CVeltrixlApp::ImportIniSettings() {
  const bool wasAdministrator = m_bAdministrator;
  // The installed driver registers its own settings and may rename or drop old keys.
  HMODULE driver = LoadLibrary(GetAppPath() + L"/interfac.so");
  CheckRenamedEntry checkRenamed = nullptr;
  if (driver) {
    if (auto add = reinterpret_cast<AddEntries>(GetProcAddress(driver, "driver_add_entries"))) add();
    checkRenamed = reinterpret_cast<CheckRenamedEntry>(GetProcAddress(driver, "driver_check_renamed_entry"));
  }
  if (VTXMessageBox(nullptr, static_cast<UINT>(560), MB_YESNO | MB_SYSTEMMODAL) != IDYES) {
    WriteDefaultSettings(nullptr);
    if (driver) FreeLibrary(driver);
    return 2;
  }
  m_bAdministrator = true;
  AdminPrivileges = TRUE;
  std::ifstream in(IniSettingsFile().ToUtf8());
  CString section;
  std::string line;
  bool pending = false;  // a header line read while skipping is handled next
  while (pending || std::getline(in, line)) {
    pending = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('[') == std::string::npos) {
      const size_t eq = line.find('=');
      CString key(line.substr(0, eq).c_str());
      const CString value(eq == std::string::npos ? "" : line.substr(eq + 1).c_str());
      CString useSection = section;
      if (Known(section, key)) {
      } else if (Known(L"USER_" + section, key)) {
        useSection = L"USER_" + section;
      } else {
        const int claim = checkRenamed ? checkRenamed(useSection, key) : 0;
        if (claim == 2) continue;
        if (claim != 1) useSection = RemapIniSection(section, key);
      }
      VTXWriteProfileString(useSection, key, value);
    } else if (!Excluded(line)) {
      section = CString(line.size() >= 2 ? line.substr(1, line.size() - 2).c_str() : "");
    } else {
      // An excluded section: skipped up to the next header; an empty line ends the import.
      bool ended = false;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
          ended = true;
          break;
        }
        if (line.find('[') != std::string::npos) {
          pending = true;
          break;
        }
      }
      if (ended || !pending) break;
    }
  }
  m_bAdministrator = wasAdministrator;
  AdminPrivileges = wasAdministrator;
  if (driver) FreeLibrary(driver);
  return 1;
}
