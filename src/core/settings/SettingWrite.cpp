// The write side of a typed setting: conversions into the setting's kind, registry
// writes and deletes, and the reset to the registered defaults.
#include <cwchar>

#include "core/settings/Setting.h"
#include "platform/registry/Registry.h"

BOOL AdminPrivileges = FALSE;

namespace {

bool ValidMachine(int m) { return m >= 0 && m < CSetting::kMachines; }

const wchar_t kDefaultProfile[] = L".DEFAULT\\";

int LeadingInt(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

// One machine's value of every kind, so that a failed write can put it back.
struct SlotCopy {
  bool b;
  int n;
  double d;
  DWORD dw;
  CString s;
};

SlotCopy Save(const CSetting& s, int m) {
  return {s.m_bValue[m], s.m_nValue[m], s.m_dValue[m], s.m_dwValue[m], s.m_strValue[m]};
}

void Restore(CSetting& s, int m, const SlotCopy& c) {
  s.m_bValue[m] = c.b;
  s.m_nValue[m] = c.n;
  s.m_dValue[m] = c.d;
  s.m_dwValue[m] = c.dw;
  s.m_strValue[m] = c.s;
}

// Sets one value in the registry; text is stored with its terminating zero.
LONG SetRegistryValue(HKEY key, const CString& name, int regType, DWORD number, const CString& text) {
  if (regType == REG_DWORD) {
    return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
  }
  const DWORD bytes = static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t));
  return RegSetValueEx(key, name, 0, static_cast<DWORD>(regType), reinterpret_cast<const BYTE*>(text.GetString()),
                       bytes);
}

}  // namespace

bool CSetting::SetIntValue(int m, int value) {
  if (!ValidMachine(m)) return false;
  const SlotCopy before = Save(*this, m);
  switch (m_nKind) {
    case SETTING_INT: m_nValue[m] = value; break;
    case SETTING_DWORD:
    case SETTING_COLOR: m_dwValue[m] = static_cast<DWORD>(value); break;
    case SETTING_DOUBLE: m_dValue[m] = value; break;
    case SETTING_BOOL: m_bValue[m] = value != 0; break;
    case SETTING_STRING: m_strValue[m].Format(L"%d", value); break;
  }
  if (WriteValue(m)) return true;
  Restore(*this, m, before);
  return false;
}

bool CSetting::SetDWORDValue(int m, DWORD value) {
  if (!ValidMachine(m)) return false;
  const SlotCopy before = Save(*this, m);
  switch (m_nKind) {
    case SETTING_INT: m_nValue[m] = static_cast<int>(value); break;
    case SETTING_DWORD:
    case SETTING_COLOR: m_dwValue[m] = value; break;
    case SETTING_DOUBLE: m_dValue[m] = value; break;
    case SETTING_BOOL: m_bValue[m] = value != 0; break;
    case SETTING_STRING: m_strValue[m].Format(L"%u", value); break;
  }
  if (WriteValue(m)) return true;
  Restore(*this, m, before);
  return false;
}

bool CSetting::SetDoubleValue(int m, double value) {
  if (!ValidMachine(m)) return false;
  const SlotCopy before = Save(*this, m);
  switch (m_nKind) {
    // Truncated toward zero; values outside the 32-bit range saturate rather than
    // being undefined.
    case SETTING_INT:
      m_nValue[m] = value >= 2147483647.0 ? 2147483647 : value <= -2147483648.0 ? (-2147483647 - 1)
                                                                               : static_cast<int>(value);
      break;
    case SETTING_DWORD:
    case SETTING_COLOR:
      m_dwValue[m] = value >= 4294967295.0 ? 0xFFFFFFFFu
                     : value <= -2147483648.0 ? 0x80000000u
                     : value < 0 ? static_cast<DWORD>(static_cast<int>(value))
                                 : static_cast<DWORD>(value);
      break;
    case SETTING_DOUBLE: m_dValue[m] = value; break;
    case SETTING_BOOL: m_bValue[m] = value != 0; break;
    case SETTING_STRING: m_strValue[m].Format(L"%lf", value); break;
  }
  if (WriteValue(m)) return true;
  Restore(*this, m, before);
  return false;
}

bool CSetting::SetBoolValue(int m, bool value) {
  if (!ValidMachine(m)) return false;
  const SlotCopy before = Save(*this, m);
  switch (m_nKind) {
    case SETTING_INT: m_nValue[m] = value ? 1 : 0; break;
    case SETTING_DWORD:
    case SETTING_COLOR: m_dwValue[m] = value ? 1 : 0; break;
    case SETTING_DOUBLE: m_dValue[m] = value ? 1.0 : 0.0; break;
    case SETTING_BOOL: m_bValue[m] = value; break;
    case SETTING_STRING: m_strValue[m] = value ? L"TRUE" : L"FALSE"; break;
  }
  if (WriteValue(m)) return true;
  Restore(*this, m, before);
  return false;
}

bool CSetting::SetStringValue(int m, const CString& value) {
  if (!ValidMachine(m)) return false;
  const SlotCopy before = Save(*this, m);
  switch (m_nKind) {
    case SETTING_INT: m_nValue[m] = LeadingInt(value); break;
    case SETTING_DWORD:
    case SETTING_COLOR: m_dwValue[m] = SettingTextToDWORD(value); break;
    case SETTING_DOUBLE: m_dValue[m] = std::wcstod(value.GetString(), nullptr); break;
    case SETTING_BOOL: m_bValue[m] = SettingTextToBool(value); break;
    case SETTING_STRING: m_strValue[m] = value; break;
  }
  if (WriteValue(m)) return true;
  Restore(*this, m, before);
  return false;
}

bool CSetting::WriteValue(int m) {
  if (!ValidMachine(m)) return false;
  CString text;
  DWORD number = 0;
  switch (m_nKind) {
    case SETTING_INT: number = static_cast<DWORD>(m_nValue[m]); break;
    case SETTING_DWORD:
    case SETTING_COLOR: number = m_dwValue[m]; break;
    case SETTING_DOUBLE:
      m_strValue[m].Format(L"%.10lf", m_dValue[m]);
      text = m_strValue[m];
      break;
    case SETTING_BOOL: text = m_bValue[m] ? L"TRUE" : L"FALSE"; break;
    case SETTING_STRING: text = m_strValue[m]; break;
    default: return false;
  }
  // A text the read-back buffer cannot hold would be lost at the next start.
  if (m_nRegType != REG_DWORD && text.GetLength() > kMaxSettingText) return false;

  const HKEY root = PerComputer() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  const CString path = KeyPath(m);
  if (!m_bStored[m]) {
    HKEY created = nullptr;
    if (RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &created,
                       nullptr) != ERROR_SUCCESS) {
      return false;
    }
    RegCloseKey(created);
  }
  if (RegOpenKeyEx(root, path, 0, KEY_READ | KEY_WRITE, &m_hKey) != ERROR_SUCCESS) {
    m_hKey = nullptr;
    return false;
  }
  const LONG rc = SetRegistryValue(m_hKey, m_strEntry, m_nRegType, number, text);
  RegCloseKey(m_hKey);
  m_hKey = nullptr;
  if (rc != ERROR_SUCCESS) return false;
  m_bStored[m] = true;

  if (!PerComputer()) {
    // New user profiles start from the default profile's values.
    HKEY mirror = nullptr;
    if (RegCreateKeyEx(HKEY_USERS, CString(kDefaultProfile) + path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                       nullptr, &mirror, nullptr) == ERROR_SUCCESS) {
      SetRegistryValue(mirror, m_strEntry, m_nRegType, number, text);
      RegCloseKey(mirror);
    }
  }
  return true;
}

bool CSetting::DeleteValue(int m) {
  if (!ValidMachine(m)) return false;
  if (!m_bStored[m]) return true;
  const HKEY root = PerComputer() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, KeyPath(m), 0, KEY_WRITE, &key) != ERROR_SUCCESS) return false;
  const LONG rc = RegDeleteValue(key, m_strEntry);
  RegCloseKey(key);
  HKEY mirror = nullptr;
  if (RegCreateKeyEx(HKEY_USERS, CString(kDefaultProfile) + KeyPath(m), 0, nullptr, REG_OPTION_NON_VOLATILE,
                     KEY_WRITE, nullptr, &mirror, nullptr) == ERROR_SUCCESS) {
    RegDeleteValue(mirror, m_strEntry);
    RegCloseKey(mirror);
  }
  if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return false;
  m_bStored[m] = false;
  return true;
}

bool CSetting::CanWrite(int m) const {
  if (AdminPrivileges) return true;
  if (PerComputer() && !AnyUser()) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, KeyPath(m), 0, KEY_WRITE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
  }
  return true;
}

LONG DeleteKeyTree(HKEY root, const CString& path) {
  if (path.IsEmpty()) return ERROR_BADKEY;
  return RegDeleteTree(root, path);
}

bool CSetting::DeleteSectionKey(int m) {
  const CString path = KeyPath(m);
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
    RegCloseKey(key);
    const LONG rc = DeleteKeyTree(HKEY_CURRENT_USER, path);
    if (rc == ERROR_SUCCESS) DeleteKeyTree(HKEY_USERS, CString(kDefaultProfile) + path);
    return rc == ERROR_SUCCESS;
  }
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
    RegCloseKey(key);
    return DeleteKeyTree(HKEY_LOCAL_MACHINE, path) == ERROR_SUCCESS;
  }
  return true;
}

void CSetting::ResetToDefaults() {
  for (int m = 0; m < kMachines; ++m) {
    m_bStored[m] = false;
    m_bValue[m] = false;
    m_nValue[m] = 0;
    m_dValue[m] = 0;
    m_dwValue[m] = 0;
    m_strValue[m].Empty();
    switch (m_nKind) {
      case SETTING_INT: m_nValue[m] = LeadingInt(m_strDefault); break;
      case SETTING_DWORD:
      case SETTING_COLOR: m_dwValue[m] = static_cast<DWORD>(std::wcstoul(m_strDefault.GetString(), nullptr, 10)); break;
      case SETTING_DOUBLE: m_dValue[m] = std::wcstod(m_strDefault.GetString(), nullptr); break;
      case SETTING_BOOL: m_bValue[m] = m_strDefault == L"TRUE"; break;
      case SETTING_STRING: m_strValue[m] = m_strDefault; break;
    }
  }
}
