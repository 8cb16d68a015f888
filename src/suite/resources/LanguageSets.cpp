#include "suite/resources/LanguageSets.h"

#include "platform/afx/CString.h"
#include "platform/registry/Registry.h"

namespace {

const CLanguageSet kSets[] = {
    {8628, "English", "English", "eng"},
    {8629, "French", "fran\xC3\xA7" "ais", "frn"},
    {8630, "German", "Deutsch", "grm"},
    {8631, "Italian", "Italiano", "ita"},
    {8632, "Spanish", "Espa\xC3\xB1ol", "spn"},
    {8633, "Portuguese", "Portugu\xC3\xAAs", "prt"},
    {8870, "Dutch", "Nederlands", "dch"},
    {8885, "Czech", nullptr, "cze"},
    {8886, "Polish", nullptr, "pol"},
    {22895, "Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "jpn"},
    {22896, "Chinese (simplified)", "\xE4\xB8\xAD\xE6\x96\x87", "chn"},
    {23141, "Korean", "\xED\x95\x9C\xEA\xB8\x80", "kor"},
    {23142, "Russian", nullptr, "rus"},
    {23220, "Swedish", "Svenska", "swe"},
    {23221, "Chinese (traditional)", "\xE6\xAD\xA3\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87", "twn"},
};

const wchar_t kLanguageKey[] = L"Software\\ORX\\Veltrix\\Language";

}  // namespace

std::span<const CLanguageSet> LanguageSets() { return kSets; }

const CLanguageSet* FindLanguageSet(int id) {
  for (const CLanguageSet& s : kSets)
    if (s.id == id) return &s;
  return nullptr;
}

std::string LanguageSetFolder(int id) {
  const CLanguageSet* s = FindLanguageSet(id);
  return s && s->folder ? s->folder : "English";
}

std::string ChosenLanguageFolder() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kLanguageKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::string();
  wchar_t value[256] = {};
  DWORD size = sizeof value - sizeof(wchar_t), type = 0;
  const LONG rc = RegQueryValueEx(key, L"Folder", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return std::string();
  const std::string folder = CString(value).ToUtf8();
  // A folder name, never a path.
  if (folder.find('/') != std::string::npos || folder == "." || folder == "..") return std::string();
  return folder;
}

bool SetChosenLanguageFolder(const std::string& folder) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kLanguageKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                     nullptr) != ERROR_SUCCESS)
    return false;
  const CString value(folder.c_str());
  const LONG rc = RegSetValueEx(key, L"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                                static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t)));
  return RegCloseKey(key) == ERROR_SUCCESS && rc == ERROR_SUCCESS;
}
