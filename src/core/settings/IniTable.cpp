#include "core/settings/IniTable.h"

#include <cwchar>

#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"
#include "core/settings/Setting.h"
#include "core/settings/Terminal.h"
#include "geometry/core/Point3.h"
#include "suite/Keystash/Keystash.h"

namespace {

bool g_dumpRequested = false;

int KindOf(DWORD type) {
  switch (type) {
    case INI_BYTE: case INI_WCHARS: case INI_STRING: case INI_WCHAR: return SETTING_STRING;
    case INI_SHORT: case INI_LONG: return SETTING_INT;
    case INI_WORD: case INI_DWORD: return SETTING_DWORD;
    case INI_FLOAT: case INI_DOUBLE: case INI_POINT: return SETTING_DOUBLE;
    case INI_BOOL: case INI_BOOL32: return SETTING_BOOL;
  }
  return 0;
}

bool UserSection(const IniTableRow& r) { return r.perComputer && r.anyUser; }

CString EffectiveSection(const IniTableRow& r, const wchar_t* section) {
  CString s(section);
  if (UserSection(r) && s.Left(5) != L"USER_") s = CString(L"USER_") + s;
  return s;
}

CString PointEntry(const wchar_t* entry, wchar_t axis) {
  CString e(entry);
  const int at = e.Find(L'?');
  if (at >= 0) e.SetAt(at, axis);
  return e;
}

long Long(const CString& t) { return std::wcstol(t.GetString(), nullptr, 10); }
unsigned long ULong(const CString& t) { return std::wcstoul(t.GetString(), nullptr, 10); }
double Double(const CString& t) { return std::wcstod(t.GetString(), nullptr); }

void FromText(const IniTableRow& r, const CString& t) {
  switch (r.type) {
    case INI_BYTE: *static_cast<BYTE*>(r.variable) = static_cast<BYTE>(Long(t)); break;
    case INI_SHORT: *static_cast<short*>(r.variable) = static_cast<short>(Long(t)); break;
    case INI_LONG: *static_cast<int*>(r.variable) = static_cast<int>(Long(t)); break;
    case INI_WORD: *static_cast<WORD*>(r.variable) = static_cast<WORD>(ULong(t)); break;
    case INI_DWORD: *static_cast<DWORD*>(r.variable) = static_cast<DWORD>(ULong(t)); break;
    case INI_FLOAT: *static_cast<float*>(r.variable) = static_cast<float>(Double(t)); break;
    case INI_DOUBLE: *static_cast<double*>(r.variable) = Double(t); break;
    case INI_BOOL: *static_cast<bool*>(r.variable) = t.Find(L"TRUE") >= 0; break;
    case INI_BOOL32: *static_cast<int*>(r.variable) = t.Find(L"TRUE") >= 0 ? 1 : 0; break;
    case INI_WCHARS: {
      auto* buffer = static_cast<wchar_t*>(r.variable);
      std::wcsncpy(buffer, t.GetString(), INI_WCHARS_SIZE - 1);
      buffer[INI_WCHARS_SIZE - 1] = L'\0';
      break;
    }
    case INI_STRING: *static_cast<CString*>(r.variable) = t; break;
    case INI_WCHAR: *static_cast<wchar_t*>(r.variable) = t.IsEmpty() ? L'\0' : t[0]; break;
  }
}

CString ToText(const IniTableRow& r) {
  CString t;
  switch (r.type) {
    case INI_BYTE: t.Format(L"%d", *static_cast<BYTE*>(r.variable)); break;
    case INI_SHORT: t.Format(L"%hd", *static_cast<short*>(r.variable)); break;
    case INI_LONG: t.Format(L"%d", *static_cast<int*>(r.variable)); break;
    case INI_WORD: t.Format(L"%u", static_cast<unsigned>(*static_cast<WORD*>(r.variable))); break;
    case INI_DWORD: t.Format(L"%lu", *static_cast<DWORD*>(r.variable)); break;
    case INI_FLOAT: t.Format(L"%f", static_cast<double>(*static_cast<float*>(r.variable))); break;
    case INI_DOUBLE: t.Format(L"%.10lf", *static_cast<double*>(r.variable)); break;
    case INI_BOOL: t = *static_cast<bool*>(r.variable) ? L"TRUE" : L"FALSE"; break;
    case INI_BOOL32: t = *static_cast<int*>(r.variable) ? L"TRUE" : L"FALSE"; break;
    case INI_WCHARS: t = static_cast<const wchar_t*>(r.variable); break;
    case INI_STRING: t = *static_cast<CString*>(r.variable); break;
    case INI_WCHAR: t.Format(L"%c", *static_cast<wchar_t*>(r.variable)); break;
  }
  return t;
}

CString ListedText(const IniTableRow& r) {
  CString t;
  switch (r.type) {
    case INI_BYTE: t.Format(L"%u", static_cast<unsigned>(*static_cast<BYTE*>(r.variable))); break;
    case INI_SHORT: t.Format(L"%d", static_cast<int>(*static_cast<short*>(r.variable))); break;
    case INI_LONG: t.Format(L"%d", *static_cast<int*>(r.variable)); break;
    case INI_DOUBLE: t.Format(L"%lf", *static_cast<double*>(r.variable)); break;
    case INI_POINT: {
      const CPoint3& p = *static_cast<CPoint3*>(r.variable);
      t.Format(L"{%lf, %lf, %lf}", p.x, p.y, p.z);
      break;
    }
    default: t = ToText(r); break;
  }
  return t;
}

}  // namespace

void RequestRegistryDump() { g_dumpRequested = true; }

void RegisterIniTable(const IniTableRow* table, const wchar_t* section) {
  for (const IniTableRow* r = table; r && r->type != INI_END; ++r) {
    const int kind = KindOf(r->type);
    const CString sec = UserSection(*r) ? CString(L"USER_") + section : CString(section);
    auto one = [&](const CString& entry) {
      AddRegSetting(sec, entry, r->def, kind, r->tag, r->anyUser, r->second, r->perComputer);
      if (UserSection(*r)) MigrateINISetting(section, entry, kind, r->anyUser, r->perComputer, sec, entry);
    };
    if (r->type == INI_POINT && CString(r->entry).Find(L'?') >= 0) {
      for (wchar_t axis : {L'X', L'Y', L'Z'}) one(PointEntry(r->entry, axis));
    } else {
      one(r->entry);
    }
  }
}

bool ReadIniTable(const IniTableRow* table, const wchar_t* section) {
  const bool exists = IniSectionExists(section);
  for (const IniTableRow* r = table; r && r->type != INI_END; ++r) {
    const CString sec = EffectiveSection(*r, section);
    if (r->type == INI_POINT) {
      auto* p = static_cast<CPoint3*>(r->variable);
      double* c[3] = {&p->x, &p->y, &p->z};
      const wchar_t axes[3] = {L'X', L'Y', L'Z'};
      for (int i = 0; i < 3; ++i) *c[i] = Double(GetRegString(sec, PointEntry(r->entry, axes[i]), r->def));
      continue;
    }
    FromText(*r, GetRegString(sec, r->entry, r->def));
  }
  return exists;
}

void WriteIniTable(const IniTableRow* table, const wchar_t* section) {
  const bool admin = IsAdmin();
  for (const IniTableRow* r = table; r && r->type != INI_END; ++r) {
    if (!r->anyUser && !admin) continue;
    const CString sec = EffectiveSection(*r, section);
    if (r->type == INI_POINT) {
      const auto* p = static_cast<const CPoint3*>(r->variable);
      const double c[3] = {p->x, p->y, p->z};
      const wchar_t axes[3] = {L'X', L'Y', L'Z'};
      for (int i = 0; i < 3; ++i) {
        CString t;
        t.Format(L"%.10lf", c[i]);
        WriteRegString(sec, PointEntry(r->entry, axes[i]), t);
      }
      continue;
    }
    WriteRegString(sec, r->entry, ToText(*r));
  }
}

void ListIniTable(const IniTableRow* table, const wchar_t* title) {
  if (table) {
    debug.Printf(L"BEGIN listing of INI active (in memory) values for [%s]\n", title ? title : L"");
    for (const IniTableRow* r = table; r->type != INI_END; ++r) {
      if (!KindOf(r->type)) {
        debug.Printf(L"  %s = *** unrecognized type %u ***\n", r->entry, r->type);
        continue;
      }
      debug.Printf(L"  %s = %s\n", r->entry, ListedText(*r).GetString());
    }
    debug.Printf(L"END listing of INI active (in memory) values for [%s]\n", title ? title : L"");
  }
  if (g_dumpRequested) {
    g_dumpRequested = false;
    WriteRegSettingsToDebugFile(GetAppPath() + L"/RegistrySettings.txt");
  }
}

bool IniSectionExists(const wchar_t* section) {
  return RegKeyExists(section) || RegKeyExists(CString(L"USER_") + section);
}

bool IniValueExists(const wchar_t* section, const wchar_t* entry) {
  return RegValueExists(section, entry) || RegValueExists(CString(L"USER_") + section, entry);
}

bool DeleteIniValue(const wchar_t* section, const wchar_t* entry) { return DeleteRegValue(section, entry); }
