#include "suite/Keystash/Keystash.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <unistd.h>

#include "platform/afx/StringHelpers.h"
#include "platform/registry/Registry.h"

namespace {

struct Registration {
  CString section;
  CString entry;
  CString def;
  int kind = 0;
  int tag = 0;
  bool anyUser = false;
  bool second = false;
  bool perComputer = false;
};

struct Table {
  std::mutex mutex;
  std::map<std::wstring, Registration> entries;  // by upper-cased "section\entry"
};

Table& TheTable() {
  static Table table;
  return table;
}

std::wstring Key(LPCWSTR section, LPCWSTR entry) {
  CString k(section);
  k += L"\\";
  k += entry;
  k.MakeUpper();
  return k.GetString();
}

CString Path(LPCWSTR section) { return CString(L"Software\\ORX\\Veltrix\\") + section; }

// The root a value lives under, and its registered default when asked.
HKEY RootOf(LPCWSTR section, LPCWSTR entry, CString* def = nullptr) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.entries.find(Key(section, entry ? entry : L""));
  if (it == t.entries.end()) return HKEY_CURRENT_USER;
  if (def) *def = it->second.def;
  return it->second.perComputer ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

bool ReadText(HKEY root, LPCWSTR section, LPCWSTR entry, CString& text) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, Path(section), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = 0;
  bool ok = RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ;
  if (ok) {
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    ok = RegQueryValueEx(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) == ERROR_SUCCESS;
    if (ok) text = buffer.c_str();
  }
  RegCloseKey(key);
  return ok;
}

}  // namespace

void AddRegSetting(LPCWSTR section, LPCWSTR entry, LPCWSTR def, int kind, int tag, BOOL anyUser, BOOL second,
                   BOOL perComputer) {
  if (!section || !entry) return;
  Registration r{section, entry, def ? def : L"", kind, tag, anyUser != 0, second != 0, perComputer != 0};
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.entries[Key(section, entry)] = r;
}

CString GetRegString(LPCWSTR section, LPCWSTR entry, LPCWSTR def) {
  if (!section || !entry) return CString(def ? def : L"");
  CString registered;
  const HKEY root = RootOf(section, entry, &registered);
  CString text;
  if (ReadText(root, section, entry, text)) return text;
  return def ? CString(def) : registered;
}

bool WriteRegString(LPCWSTR section, LPCWSTR entry, LPCWSTR value) {
  if (!section || !entry) return false;
  const HKEY root = RootOf(section, entry);
  HKEY key = nullptr;
  if (RegCreateKeyEx(root, Path(section), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const CString text(value ? value : L"");
  const LSTATUS rc = RegSetValueEx(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                                   static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

bool RegKeyExists(LPCWSTR section) {
  if (!section) return false;
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, Path(section), 0, KEY_READ, &key) == ERROR_SUCCESS) {
      RegCloseKey(key);
      return true;
    }
  }
  return false;
}

bool RegValueExists(LPCWSTR section, LPCWSTR entry) {
  if (!section || !entry) return false;
  HKEY key = nullptr;
  if (RegOpenKeyEx(RootOf(section, entry), Path(section), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = 0;
  const bool found = RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return found;
}

bool DeleteRegValue(LPCWSTR section, LPCWSTR entry) {
  if (!section || !entry) return false;
  HKEY key = nullptr;
  if (RegOpenKeyEx(RootOf(section, entry), Path(section), 0, KEY_WRITE, &key) != ERROR_SUCCESS) return true;
  const LSTATUS rc = RegDeleteValue(key, entry);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

bool IsAdmin() { return ::geteuid() == 0; }

bool WriteRegSettingsToDebugFile(LPCWSTR path) {
  if (!path) return false;
  std::map<std::wstring, Registration> copy;
  {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    copy = t.entries;
  }
  FILE* f = std::fopen(AfxWideToUtf8(path).c_str(), "w");
  if (!f) return false;
  for (const auto& [key, r] : copy) {
    const CString value = GetRegString(r.section, r.entry, r.def);
    std::fprintf(f, "%s\\%s = %s\n", AfxWideToUtf8(r.section.GetString()).c_str(),
                 AfxWideToUtf8(r.entry.GetString()).c_str(), AfxWideToUtf8(value.GetString()).c_str());
  }
  return std::fclose(f) == 0;
}

void ClearRegSettings() {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.entries.clear();
}
