#include "core/settings/SettingReads.h"

#include <cwchar>

#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"

CString MakeSettingKey(LPCWSTR section, LPCWSTR entry) {
  CString key(section);
  key += entry;
  key.MakeUpper();
  return key;
}

CSetting* FindSetting(const CString& key) {
  CSettingsTree& tree = GetSettingsTree();
  CSetting* s = tree.find(key);
  if (!s) {
    s = tree.find(CString(L"USER_") + key);
    if (s && !(s->AnyUser() && s->PerComputer())) s = nullptr;
  }
  return s;
}

namespace {

// The setting and machine index of a read; null when none or the machine has no slot.
CSetting* Locate(LPCWSTR section, LPCWSTR entry, int* m) {
  CString key = MakeSettingKey(section, entry);
  *m = TakeMachineSelector(key);
  if (*m < 0 || *m >= CSetting::kMachines) return nullptr;
  return FindSetting(key);
}

}  // namespace

CString GetSettingString(LPCWSTR section, LPCWSTR entry, LPCWSTR def) {
  int m = 0;
  CSetting* s = Locate(section, entry, &m);
  return s ? s->GetValueText(m, false) : CString(def);
}

int GetSettingInt(LPCWSTR section, LPCWSTR entry, int def) {
  int m = 0;
  CSetting* s = Locate(section, entry, &m);
  return s ? s->GetIntValue(m) : def;
}

DWORD GetSettingDWORD(LPCWSTR section, LPCWSTR entry, DWORD def) {
  int m = 0;
  CSetting* s = Locate(section, entry, &m);
  return s ? s->GetDWORDValue(m) : def;
}

double GetSettingDouble(LPCWSTR section, LPCWSTR entry, double def) {
  int m = 0;
  CSetting* s = Locate(section, entry, &m);
  return s ? s->GetDoubleValue(m) : def;
}

bool GetSettingBool(LPCWSTR section, LPCWSTR entry, bool def) {
  int m = 0;
  CSetting* s = Locate(section, entry, &m);
  return s ? s->GetBoolValue(m) : def;
}

CPoint3 GetSettingCPoint3(LPCWSTR section, LPCWSTR entry, const CPoint3& def) {
  CString name(entry);
  const int at = name.Find(L'?');
  if (at < 0) return def;
  CPoint3 p = def;
  double* coords[3] = {&p.x, &p.y, &p.z};
  const wchar_t axes[3] = {L'X', L'Y', L'Z'};
  for (int i = 0; i < 3; ++i) {
    CString e = name;
    e.SetAt(at, axes[i]);
    *coords[i] = GetSettingDouble(section, e, *coords[i]);
  }
  return p;
}

void RegisterSetting(LPCWSTR section, LPCWSTR entry, LPCWSTR def, int kind, BOOL anyUser, BOOL perComputer) {
  CString sec(section);
  if (perComputer && anyUser && sec.Left(5).CompareNoCase(L"USER_") != 0) sec = CString(L"USER_") + sec;
  CString key = MakeSettingKey(sec, entry);
  // The machine selector is no part of a registered key; the section is cut there too.
  const int at = key.Find(L"_CMM");
  if (at >= 0) {
    key.Delete(at, 5);
    if (at < sec.GetLength()) sec = sec.Left(at);
  }
  CSettingsTree& tree = GetSettingsTree();
  if (tree.find(key)) return;

  const CString text(def ? def : L"");
  CSetting* s = nullptr;
  switch (kind) {
    case SETTING_INT: s = new CSetting(sec, entry, static_cast<int>(std::wcstol(text, nullptr, 10)), kind, anyUser, perComputer); break;
    case SETTING_DWORD: s = new CSetting(sec, entry, SettingTextToDWORD(text), kind, anyUser, perComputer); break;
    case SETTING_COLOR: {
      DWORD value = 0;
      unsigned r = 0, g = 0, b = 0;
      if (text.Left(4) == L"RGB(" && std::swscanf(text.GetString() + 4, L"%u,%u,%u)", &r, &g, &b) == 3) {
        value = r + 256 * g + 65536 * b;
      } else {
        value = SettingTextToDWORD(text);
      }
      s = new CSetting(sec, entry, value, kind, anyUser, perComputer);
      break;
    }
    case SETTING_DOUBLE: s = new CSetting(sec, entry, std::wcstod(text, nullptr), kind, anyUser, perComputer); break;
    case SETTING_BOOL: s = new CSetting(sec, entry, text.CompareNoCase(L"true") == 0, kind, anyUser, perComputer); break;
    case SETTING_STRING: s = new CSetting(sec, entry, text.GetString(), kind, anyUser, perComputer); break;
    default: return;
  }
  // The setting's own key was made from the cut section and the entry.
  if (s->m_strKey != key) s->m_strKey = key;
  if (!tree.insert(s)) delete s;
}
