#include "core/settings/Setting.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "platform/registry/Registry.h"

namespace {

bool ValidMachine(int m) { return m >= 0 && m < CSetting::kMachines; }

int LeadingInt(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

}  // namespace

bool SettingTextToBool(const CString& text) {
  if (text == L"TRUE") return true;
  if (text == L"FALSE") return false;
  return LeadingInt(text) != 0;
}

DWORD SettingTextToDWORD(const CString& text) {
  // Base by prefix: "0x" hexadecimal, a leading 0 octal, else decimal.
  return static_cast<DWORD>(std::wcstoul(text.GetString(), nullptr, 0));
}

void CSetting::Init(LPCWSTR section, LPCWSTR entry, int kind, BOOL anyUser, BOOL perComputer) {
  m_strSection = section;
  m_strEntry = entry;
  m_nKind = kind;
  m_nFlags = static_cast<BYTE>((anyUser ? SETTING_ANY_USER : 0) | (perComputer ? SETTING_PER_COMPUTER : 0));
  m_strKey = m_strSection + m_strEntry;
  m_strKey.MakeUpper();
  m_nRegType = (kind == SETTING_INT || kind == SETTING_DWORD || kind == SETTING_COLOR) ? REG_DWORD : REG_SZ;
}

void CSetting::ReadAll() {
  for (int m = 0; m < kMachines; ++m) m_bStored[m] = ReadValue(m);
}

CSetting::CSetting(LPCWSTR section, LPCWSTR entry, int def, int kind, BOOL anyUser, BOOL perComputer) {
  Init(section, entry, kind, anyUser, perComputer);
  m_strDefault.Format(L"%d", def);
  for (int& v : m_nValue) v = def;
  ReadAll();
}

CSetting::CSetting(LPCWSTR section, LPCWSTR entry, DWORD def, int kind, BOOL anyUser, BOOL perComputer) {
  Init(section, entry, kind, anyUser, perComputer);
  m_strDefault.Format(L"%u", def);
  for (DWORD& v : m_dwValue) v = def;
  ReadAll();
}

CSetting::CSetting(LPCWSTR section, LPCWSTR entry, double def, int kind, BOOL anyUser, BOOL perComputer) {
  Init(section, entry, kind, anyUser, perComputer);
  m_strDefault.Format(L"%lf", def);
  for (double& v : m_dValue) v = def;
  ReadAll();
}

CSetting::CSetting(LPCWSTR section, LPCWSTR entry, bool def, int kind, BOOL anyUser, BOOL perComputer) {
  Init(section, entry, kind, anyUser, perComputer);
  m_strDefault = def ? L"TRUE" : L"FALSE";
  for (bool& v : m_bValue) v = def;
  ReadAll();
}

CSetting::CSetting(LPCWSTR section, LPCWSTR entry, LPCWSTR def, int kind, BOOL anyUser, BOOL perComputer) {
  Init(section, entry, kind, anyUser, perComputer);
  m_strDefault = def;
  for (CString& v : m_strValue) v = def;
  ReadAll();
}

CSetting::~CSetting() {
  if (m_hKey) RegCloseKey(m_hKey);
}

int CSetting::GetIntValue(int m) const {
  if (!ValidMachine(m)) return 0;
  switch (m_nKind) {
    case SETTING_INT: return m_nValue[m];
    case SETTING_DWORD:
    case SETTING_COLOR: return static_cast<int>(m_dwValue[m]);
    case SETTING_DOUBLE: return static_cast<int>(m_dValue[m]);
    case SETTING_BOOL: return m_bValue[m] ? 1 : 0;
    case SETTING_STRING: return LeadingInt(m_strValue[m]);
  }
  return 0;
}

DWORD CSetting::GetDWORDValue(int m) const {
  if (!ValidMachine(m)) return 0;
  switch (m_nKind) {
    case SETTING_INT: return static_cast<DWORD>(m_nValue[m]);
    case SETTING_DWORD:
    case SETTING_COLOR: return m_dwValue[m];
    case SETTING_DOUBLE: return static_cast<DWORD>(static_cast<long long>(m_dValue[m]));
    case SETTING_BOOL: return m_bValue[m] ? 1 : 0;
    case SETTING_STRING: return SettingTextToDWORD(m_strValue[m]);
  }
  return 0;
}

double CSetting::GetDoubleValue(int m) const {
  if (!ValidMachine(m)) return 0;
  switch (m_nKind) {
    case SETTING_INT: return m_nValue[m];
    case SETTING_DWORD:
    case SETTING_COLOR: return m_dwValue[m];
    case SETTING_DOUBLE: return m_dValue[m];
    case SETTING_BOOL: return m_bValue[m] ? 1.0 : 0.0;
    case SETTING_STRING: return std::wcstod(m_strValue[m].GetString(), nullptr);
  }
  return 0;
}

bool CSetting::GetBoolValue(int m) const {
  if (!ValidMachine(m)) return false;
  switch (m_nKind) {
    case SETTING_INT: return m_nValue[m] != 0;
    case SETTING_DWORD:
    case SETTING_COLOR: return m_dwValue[m] != 0;
    case SETTING_DOUBLE: return m_dValue[m] != 0;
    case SETTING_BOOL: return m_bValue[m];
    case SETTING_STRING: return SettingTextToBool(m_strValue[m]);
  }
  return false;
}

CString CSetting::GetValueText(int m, bool keep) {
  CString text;
  if (!ValidMachine(m)) return text;
  switch (m_nKind) {
    case SETTING_INT: text.Format(L"%d", m_nValue[m]); break;
    case SETTING_DWORD:
    case SETTING_COLOR: text.Format(L"%u", m_dwValue[m]); break;
    case SETTING_BOOL: text = m_bValue[m] ? L"TRUE" : L"FALSE"; break;
    case SETTING_STRING: text = m_strValue[m]; break;
    case SETTING_DOUBLE: {
      double a = std::fabs(m_dValue[m]);
      if (!keep && (a > 1e99 || (a < 1e-99 && a != 0))) m_dValue[m] = 0;
      text.Format(L"%.10lf", m_dValue[m]);
      int n = text.GetLength();
      while (n > 1 && text[n - 1] == L'0') --n;
      if (n > 1 && text[n - 1] == L'.') --n;
      text = text.Left(n);
      if (text == L"-0") text = L"0";
      break;
    }
  }
  return text;
}

CString CSetting::SectionName(int m) const {
  CString name = m_strSection;
  if (m > 0) name.AppendFormat(L"_CMM%d", m + 1);
  return name;
}

CString CSetting::KeyPath(int m) const { return CString(L"Software\\ORX\\Veltrix\\") + SectionName(m); }

bool CSetting::KeyExists(int m) const {
  HKEY key = nullptr;
  HKEY root = PerComputer() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  if (RegOpenKeyEx(root, KeyPath(m), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool CSetting::ReadValue(int m) {
  if (!ValidMachine(m)) return false;
  HKEY root = PerComputer() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  if (RegOpenKeyEx(root, KeyPath(m), 0, KEY_READ, &m_hKey) != ERROR_SUCCESS) {
    m_hKey = nullptr;
    return false;
  }
  // 512 bytes of UTF-16 text: 256 characters with the terminator.
  wchar_t buffer[256] = {};
  DWORD type = 0;
  DWORD size = sizeof(buffer);
  LSTATUS rc = RegQueryValueEx(m_hKey, m_strEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
  RegCloseKey(m_hKey);
  m_hKey = nullptr;
  if (rc != ERROR_SUCCESS) return false;
  if (m_nRegType == REG_DWORD) {
    DWORD v = 0;
    std::memcpy(&v, buffer, sizeof(v));
    if (m_nKind == SETTING_INT) m_nValue[m] = static_cast<int>(v);
    else m_dwValue[m] = v;
    return true;
  }
  buffer[255] = 0;
  CString text(buffer);
  if (m_nKind == SETTING_DOUBLE) m_dValue[m] = std::wcstod(text.GetString(), nullptr);
  else if (m_nKind == SETTING_BOOL) m_bValue[m] = SettingTextToBool(text);
  else if (m_nKind == SETTING_STRING) m_strValue[m] = text;
  return true;
}
