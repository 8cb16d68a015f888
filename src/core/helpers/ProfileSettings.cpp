#include "core/helpers/ProfileSettings.h"
#include "core/helpers/HelperServices.h"

#include <cstdio>

#include "core/helpers/ProgramPaths.h"
#include "core/settings/Setting.h"
#include "platform/afx/SystemTime.h"

namespace {


CString JoinKey(LPCWSTR section, LPCWSTR entry) {
  CString key(section);
  key += entry;
  key.MakeUpper();
  return key;
}

// The setting and machine of a reader; the "USER_" variant only when the setting may
// be changed by any user and is kept per computer.
CSetting* Lookup(LPCWSTR section, LPCWSTR entry, int* machine, bool tryUser) {
  CString key = JoinKey(section, entry);
  *machine = TakeMachineSelector(key);
  CSettingsTree& tree = GetSettingsTree();
  CSetting* s = tree.find(key);
  if (!s && tryUser) {
    s = tree.find(CString(L"USER_") + key);
    if (s && !(s->AnyUser() && s->PerComputer())) s = nullptr;
  }
  return s;
}

}  // namespace

CSettingsTree& GetSettingsTree() {
  static CSettingsTree tree;
  return tree;
}

int TakeMachineSelector(CString& key) {
  int at = key.Find(L"_CMM");
  if (at < 0) return 0;
  wchar_t digit = key.GetAt(at + 4);  // 0 past the end
  key.Delete(at, 5);
  if (digit < L'1' || digit > L'5') return -1;
  return digit - L'1';
}

CSetting* FindProfileSetting(LPCWSTR section, LPCWSTR entry, int* machine) {
  return Lookup(section, entry, machine, true);
}

CString VTXGetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR def) {
  int m = 0;
  CSetting* s = Lookup(section, entry, &m, true);
  if (!s) return CString(def);
  if (!s->IsStored(m) && def) return CString(def);
  return s->GetValueText(m, false);
}

double VTXGetProfileDouble(LPCWSTR section, LPCWSTR entry, double def) {
  int m = 0;
  CSetting* s = Lookup(section, entry, &m, true);
  if (!s || !s->IsStored(m)) return def;
  switch (s->m_nKind) {
    case SETTING_INT: case SETTING_DWORD: case SETTING_COLOR: case SETTING_DOUBLE: case SETTING_BOOL:
    case SETTING_STRING: return s->GetDoubleValue(m);
  }
  return def;
}

float VTXGetProfileFloat(LPCWSTR section, LPCWSTR entry, float def) {
  return static_cast<float>(VTXGetProfileDouble(section, entry, static_cast<double>(def)));
}

float VTXGetProfileFloat(LPCWSTR section, LPCWSTR entry, double def) {
  return static_cast<float>(VTXGetProfileDouble(section, entry, def));
}

namespace {
bool KnownKind(int kind) {
  switch (kind) {
    case SETTING_INT: case SETTING_DWORD: case SETTING_COLOR: case SETTING_DOUBLE: case SETTING_BOOL:
    case SETTING_STRING: return true;
  }
  return false;
}
}  // namespace

int VTXGetProfileInt(LPCWSTR section, LPCWSTR entry, int def) {
  int m = 0;
  CSetting* s = Lookup(section, entry, &m, true);
  if (!s || !s->IsStored(m) || !KnownKind(s->m_nKind)) return def;
  return s->GetIntValue(m);
}

bool VTXGetProfileBool(LPCWSTR section, LPCWSTR entry, bool def) {
  int m = 0;
  CSetting* s = Lookup(section, entry, &m, true);
  if (!s || !s->IsStored(m) || !KnownKind(s->m_nKind)) return def;
  return s->GetBoolValue(m);
}

int VTXGetProfileDWORD(LPCWSTR section, LPCWSTR entry, DWORD def) {
  int m = 0;
  CSetting* s = Lookup(section, entry, &m, true);
  if (!s || !s->IsStored(m) || !KnownKind(s->m_nKind)) return static_cast<int>(def);
  return static_cast<int>(s->GetDWORDValue(m));
}

CPoint3 VTXGetProfileCPoint3(LPCWSTR section, LPCWSTR entry, const CPoint3& def) {
  CString name(entry);
  if (name.Find(L'?') < 0) return def;
  CPoint3 p;
  const wchar_t* axes[3] = {L"X", L"Y", L"Z"};
  double* out[3] = {&p.x, &p.y, &p.z};
  const double defs[3] = {def.x, def.y, def.z};
  for (int i = 0; i < 3; ++i) {
    CString e = name;
    e.Replace(L"?", axes[i]);
    *out[i] = VTXGetProfileDouble(section, e, defs[i]);
  }
  return p;
}

bool VTXEntryExists(LPCWSTR section, LPCWSTR entry) {
  int m = 0;
  CSetting* s = Lookup(section, entry, &m, false);
  return s && s->IsStored(m);
}

bool VTXSectionExists(LPCWSTR section) {
  CString name(section);
  int m = TakeMachineSelector(name);
  if (m < 0) return false;
  {
    CSetting perUser(name, L"", 0, SETTING_INT, TRUE, FALSE);
    if (perUser.KeyExists(m)) return true;
  }
  CSetting perComputer(name, L"", L"", SETTING_STRING, TRUE, TRUE);
  return perComputer.KeyExists(m);
}

void SetMigrateINISettingHandler(MigrateINISettingHandler handler) { HelperServices().MigrateINISetting = handler; }

void MigrateINISetting(LPCWSTR oldSection, LPCWSTR oldEntry, int kind, BOOL anyUser, BOOL perComputer,
                       LPCWSTR newSection, LPCWSTR newEntry) {
  if (auto migrate = HelperServices().MigrateINISetting)
    migrate(oldSection, oldEntry, kind, anyUser, perComputer, newSection, newEntry);
}

void LogProbefileActivity(LPCWSTR text) {
  if (!text || VTXGetProfileInt(L"Option", L"ProbefileActivityLog", 0) == 0) return;
  CString path = global_inst_path + L"ProbefileActivityLog.txt";
  std::FILE* f = std::fopen(path.ToUtf8().c_str(), "a");
  if (!f) return;
  SYSTEMTIME t{};
  GetSystemTime(&t);
  CString line;
  line.Format(L"%d/%02d/%02d %02d:%02d:%02d.%03d  %s", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond,
              t.wMilliseconds, text);
  std::fputs(line.ToUtf8().c_str(), f);
  std::fclose(f);
}
