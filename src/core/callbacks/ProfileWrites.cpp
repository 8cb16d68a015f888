#include "core/callbacks/ProfileWrites.h"
#include "core/callbacks/ProgramMessages.h"

#include <cwctype>

#include "core/callbacks/CallbackServices.h"
#include "core/command/CommandServices.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/part_program.h"
#include "core/settings/Setting.h"
#include "core/settings/SettingReads.h"

namespace {

const UINT IDS_SETTING_NOT_WRITABLE = 572;  // "%s", "%s", value text

// The setting a write or delete addresses, and its machine index (-1: no slot).
CSetting* Target(LPCWSTR section, LPCWSTR entry, int* m, bool tryUser, CString* key = nullptr) {
  CString k = MakeSettingKey(section, entry);
  *m = TakeMachineSelector(k);
  if (key) *key = k;
  if (!tryUser) return GetSettingsTree().find(k);
  return FindSetting(k);
}

// Refuses a setting the current user may not change: message 572 with the section,
// the entry and the value's text.
bool Permitted(CSetting* s, LPCWSTR section, LPCWSTR entry, const CString& valueText) {
  if (AdminPrivileges || s->AnyUser()) return true;
  CString text;
  text.Format(IDS_SETTING_NOT_WRITABLE, section, entry, valueText.GetString());
  ShowProgramMessage(global_part_program_active, IDS_SETTING_NOT_WRITABLE, text, 4096);
  return false;
}

bool ValidMachine(int m) { return m >= 0 && m < CSetting::kMachines; }

// The ID-letter rule: "...Ltrs<n>" entries of the options section give the active
// program's id letter groups new letters.
void ApplyIdLetters(LPCWSTR section, LPCWSTR entry, LPCWSTR value) {
  if (!global_part_program_active || CString(section).CompareNoCase(L"OPTION") != 0) return;
  CString upperEntry(entry);
  upperEntry.MakeUpper();
  if (upperEntry.Find(L"LTRS") < 0) return;
  int family = 0, index = 0;
  bool upper = true;
  if (!IdLetterGroupOfEntry(CString(entry), &family, &index, &upper)) return;
  CString letters(value ? value : L"");
  if (upper) letters.MakeUpper();
  if (CallbackServices().SetIdLetters) CallbackServices().SetIdLetters(global_part_program_active, family, index, letters);
}

void NotifyInspectionPlan(const CString& key, bool needFrame) {
  if (!global_part_program_active) return;
  if (needFrame && !(CallbackServices().MainFrameExists && CallbackServices().MainFrameExists())) return;
  global_part_program_active->UpdateUI(128, 1);
}

}  // namespace

bool IdLetterGroupOfEntry(const CString& entry, int* family, int* index, bool* upper) {
  struct Name { const wchar_t* prefix; int family; int maxIndex; };
  // Longer prefixes first: "FCFLtrs" before "FLtrs", "CSLtrs" before "CLtrs".
  static const Name kNames[] = {
      {L"FCFLTRS", ID_FAMILY_FCF, 16},        {L"COPOPERLTRS", ID_FAMILY_COP_OPERATOR, 0},
      {L"CSLTRS", ID_FAMILY_SIXTH, 0},        {L"FLTRS", ID_FAMILY_FEATURE, 17},
      {L"DLTRS", ID_FAMILY_DIMENSION, 16},    {L"ALTRS", ID_FAMILY_ALIGNMENT, 0},
      {L"VLTRS", ID_FAMILY_ASSIGNMENT, 0},    {L"LLTRS", ID_FAMILY_LABEL, 0},
      {L"CLTRS", ID_FAMILY_COMMENT, 0},       {L"QLTRS", ID_FAMILY_QUERY, 0},
  };
  CString e = entry;
  e.MakeUpper();
  for (const Name& n : kNames) {
    const int len = static_cast<int>(wcslen(n.prefix));
    if (e.Left(len) != n.prefix) continue;
    const CString digits = e.Mid(len);
    if (digits.IsEmpty() || digits.GetLength() > 2) return false;
    int value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
      if (!std::iswdigit(static_cast<wint_t>(digits[i]))) return false;
      value = value * 10 + (digits[i] - L'0');
    }
    if (digits.GetLength() == 2 && digits[0] == L'0') return false;
    if (value > n.maxIndex) return false;
    *family = n.family;
    *index = value;
    // Dimension and frame groups 15 and 16 keep the letters as typed.
    *upper = !((n.family == ID_FAMILY_DIMENSION || n.family == ID_FAMILY_FCF) && value >= 15);
    return true;
  }
  return false;
}

int VTXWriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value, bool) {
  int m = 0;
  CString key;
  CSetting* s = Target(section, entry, &m, false, &key);
  ApplyIdLetters(section, entry, value);
  if (!s) s = FindSetting(key);
  int result = 0;
  const CString text(value ? value : L"");
  if (s && ValidMachine(m) && Permitted(s, section, entry, text)) result = s->SetStringValue(m, text) ? 1 : 0;
  if (key == L"INSPECTION PLANPARAMETERS FILE" || key == L"INSPECTION PLANRULES FILE") NotifyInspectionPlan(key, true);
  return result;
}

int VTXWriteProfileDouble(LPCWSTR section, LPCWSTR entry, double value, bool) {
  int m = 0;
  CSetting* s = Target(section, entry, &m, true);
  if (!s || !ValidMachine(m)) return 0;
  if (!Permitted(s, section, entry, CString(dblstr(global_part_program_active, value, nullptr, 1, 0)))) return 0;
  return s->SetDoubleValue(m, value) ? 1 : 0;
}

int VTXWriteProfileFloat(LPCWSTR section, LPCWSTR entry, float value, bool flag) {
  return VTXWriteProfileDouble(section, entry, static_cast<double>(value), flag);
}

int VTXWriteProfileInt(LPCWSTR section, LPCWSTR entry, int value, bool) {
  int m = 0;
  CSetting* s = Target(section, entry, &m, true);
  if (!s || !ValidMachine(m)) return 0;
  if (!Permitted(s, section, entry, CString(intstr(value)))) return 0;
  return s->SetIntValue(m, value) ? 1 : 0;
}

int VTXWriteProfileBool(LPCWSTR section, LPCWSTR entry, bool value, bool) {
  int m = 0;
  CSetting* s = Target(section, entry, &m, true);
  if (!s || !ValidMachine(m)) return 0;
  if (!Permitted(s, section, entry, CString(value ? L"TRUE" : L"FALSE"))) return 0;
  return s->SetBoolValue(m, value) ? 1 : 0;
}

int VTXWriteProfileDWORD(LPCWSTR section, LPCWSTR entry, DWORD value, bool) {
  int m = 0;
  CString key;
  CSetting* s = Target(section, entry, &m, false, &key);
  if (!s) s = FindSetting(key);
  int result = 0;
  CString text;
  text.Format(L"%#x", value);
  if (s && ValidMachine(m) && Permitted(s, section, entry, text)) result = s->SetDWORDValue(m, value) ? 1 : 0;
  if (key == L"INSPECTION PLANUSE RULES FILE") NotifyInspectionPlan(key, false);
  return result;
}

int VTXWriteProfileCPoint3(LPCWSTR section, LPCWSTR entry, const CPoint3& value, bool flag) {
  CString name(entry);
  const int at = name.Find(L'?');
  if (at < 0) return VTXWriteProfileDouble(section, entry, value.x, flag);
  const double coords[3] = {value.x, value.y, value.z};
  const wchar_t axes[3] = {L'X', L'Y', L'Z'};
  int all = 1;
  for (int i = 0; i < 3; ++i) {
    CString e = name;
    e.SetAt(at, axes[i]);
    if (VTXWriteProfileDouble(section, e, coords[i], flag) != 1) all = 0;
  }
  return all;
}

bool VTXDeleteEntry(LPCWSTR section, LPCWSTR entry) {
  int m = 0;
  CString key;
  CSetting* s = Target(section, entry, &m, false, &key);
  if (!ValidMachine(m)) return false;
  CSetting* temporary = nullptr;
  if (!s) {
    // A setting of this section for the selected machine that nobody registered: its
    // registry place is that of an ordinary per-user setting.
    CString sec(section), ent(entry);
    int cut = MakeSettingKey(sec, L"").Find(L"_CMM");
    if (cut >= 0) sec.Delete(cut, 5);
    else if ((cut = MakeSettingKey(ent, L"").Find(L"_CMM")) >= 0) ent.Delete(cut, 5);
    temporary = new CSetting(sec, ent, 0, SETTING_INT, TRUE, FALSE);
    s = temporary;
  }
  const bool deleted = s->DeleteValue(m);
  if (!temporary) GetSettingsTree().remove(key);
  delete s;
  return deleted;
}

bool VTXDeleteSection(LPCWSTR section) {
  CString sec(section);
  int m = 0;
  const int at = sec.Find(L"_CMM");
  if (at >= 0) {
    const wchar_t digit = sec.GetAt(at + 4);
    sec.Delete(at, 5);
    if (digit < L'1' || digit > L'5') return false;
    m = digit - L'1';
  }
  bool deleted = false;
  {
    CSetting temporary(sec, L"", 0, SETTING_INT, TRUE, FALSE);
    deleted = temporary.DeleteSectionKey(m);
  }
  if (!deleted) return false;
  CString prefix = sec;
  prefix.MakeUpper();
  CSettingsTree& tree = GetSettingsTree();
  for (CSetting* s = tree.first(); s; s = tree.next(s)) {
    if (s->m_strKey.Left(prefix.GetLength()) == prefix) s->ResetToDefaults();
  }
  return true;
}
