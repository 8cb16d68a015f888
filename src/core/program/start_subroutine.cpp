#include "core/program/start_subroutine.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CStringList.h"

namespace {
const bool registered = RegisterCommandClass<CVTXstart_subroutine>(75);
constexpr int SUB_NAME = 195, DEST_EXPR = 133, SRC_EXPR = 134, DESCRIPTION = 203;

void StoreList(CArchive& ar, const std::vector<CString>& list) {
  ar.WriteCount(list.size());
  for (const CString& s : list) ar << s;
}
void LoadList(CArchive& ar, std::vector<CString>& list) {
  const DWORD_PTR n = ar.ReadCount();
  ar.EnsureAvailable(n, 3);
  list.assign(n, CString());
  for (CString& s : list) ar >> s;
}
}  // namespace

CVTXstart_subroutine::CVTXstart_subroutine(CVTXpart_program* program, CBitVector flags)
    : CVTXcommand(program, flags) {}

CString CVTXstart_subroutine::TypeDescription() { return S_TV_SUBROUTINE; }

int CVTXstart_subroutine::NormalizeArguments() {
  const size_t n = ArgumentNames.size(), v = ArgumentDefaults.size();
  if (n == 0 && v == 0) {
    ArgumentCount = 0;
    return 0;
  }
  if (v < n) ArgumentDefaults.resize(n);
  for (size_t i = n; i < v; ++i) {
    CString name;
    name.Format(L"S%d", static_cast<int>(i + 1));
    ArgumentNames.push_back(name);
  }
  ArgumentCount = static_cast<int>(std::max(n, v));
  for (int i = ArgumentCount - 1; i >= 0; --i) {
    if (!ArgumentNames[i].IsEmpty() || !ArgumentDefaults[i].IsEmpty()) continue;
    ArgumentNames.erase(ArgumentNames.begin() + i);
    ArgumentDefaults.erase(ArgumentDefaults.begin() + i);
    if (i < static_cast<int>(ArgumentDescriptions.size()))
      ArgumentDescriptions.erase(ArgumentDescriptions.begin() + i);
    --ArgumentCount;
  }
  return 1;
}

void CVTXstart_subroutine::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    ar << Name;
    StoreList(ar, ArgumentNames);
    StoreList(ar, ArgumentDefaults);
    StoreList(ar, ArgumentDescriptions);
    return;
  }
  ar >> Name;
  LoadList(ar, ArgumentNames);
  LoadList(ar, ArgumentDefaults);
  if (GetPRGSchema(GetOwner()) >= 300) LoadList(ar, ArgumentDescriptions);
  else ArgumentDescriptions.clear();
}

int CVTXstart_subroutine::executeprivate(int, int) {
  CVTXpart_program* p = GetOwner();
  CModalSettingsBase* e = p ? p->GetMainProgram()->ActiveSettings : nullptr;
  if (e) e->JumpTarget = nullptr;
  if (Caller) {
    // Run by a call: the body runs; the arguments take their values from the call.
    NormalizeArguments();
    return 0;
  }
  const int arm = e ? e->GetArmNumber() : 1;
  SetHasBeenExecuted(arm, 1);
  int depth = -1;
  CVTXcommand* last = this;
  for (CVTXcommand* c = this; c; c = c->GetNext()) {
    last = c;
    c->SetHasBeenExecuted(arm, 1);
    if (c->type() == 75) {
      ++depth;
    } else if (c->type() == 77) {
      if (depth == 0) {
        if (e) e->JumpTarget = c;
        return 1;
      }
      --depth;
    }
  }
  if (e) e->JumpTarget = last;
  return 1;
}

void CVTXstart_subroutine::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD state = p->CurrentDisplayState();
  if ((state & 0x40) ? !(state & 2) : !(state & 0x200)) return;
  new_command(this);
  if (state & 0x40) {
    add_field(p, (S_ES_SUBROUTINE + L" : " + Name).GetString(), 0, 0, nullptr, 0, 0);
    NormalizeArguments();
    CString tail;
    tail.Format(L" %s %d inputs", global_LocaleSeparator.GetString(), ArgumentCount);
    add_field(p, tail.GetString(), 0, 0, nullptr, 0, 0);
  } else if (mode == 1) {
    add_field(p, L"M(", 0, 0, nullptr, 0, 0);
    add_field(p, Name.GetString(), 0, 1, nullptr, SUB_NAME, 0);
    CString keyword;
    if (!keyword.LoadString(12131)) keyword = L"MACRO";
    add_field(p, (L")=" + keyword).GetString(), 0, 0, nullptr, 0, 0);
    if (ArgumentCount >= 1) add_field(p, L"/", 0, 0, nullptr, 0, 0);
    for (int i = 1; i <= ArgumentCount && i <= static_cast<int>(ArgumentNames.size()); ++i) {
      if (i > 1) add_field(p, L",", 0, 0, nullptr, 0, 0);
      add_field(p, ArgumentNames[i - 1].GetString(), 0, 4, nullptr, DEST_EXPR, i);
    }
  } else {
    add_field(p, S_ES_SUBROUTINE_FS.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, Name.GetString(), 0, 1, nullptr, SUB_NAME, 0);
    add_field(p, global_LocaleSeparator.GetString(), 0, 0, nullptr, 0, 0);
    if (NormalizeArguments())
      for (int i = 1; i <= ArgumentCount; ++i) {
        new_line(p);
        add_field(p, CString(L' ', 16).GetString(), 0, 0, nullptr, 0, 0);
        add_field(p, ArgumentNames[i - 1].GetString(), 0, 4, nullptr, DEST_EXPR, i);
        add_field(p, L" = ", 0, 0, nullptr, 0, 0);
        add_field(p, ArgumentDefaults[i - 1].GetString(), 0, 4, nullptr, SRC_EXPR, i);
        add_field(p, L" : ", 0, 0, nullptr, 0, 0);
        if (static_cast<int>(ArgumentDescriptions.size()) < i) ArgumentDescriptions.resize(i, L" ");
        add_field(p, ArgumentDescriptions[i - 1].GetString(), 0, 4, nullptr, DESCRIPTION, i);
        add_field(p, global_LocaleSeparator.GetString(), 0, 0, nullptr, 0, 0);
      }
    new_line(p);
    add_field(p, CString(L' ', 16).GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, L"", 0, 4, nullptr, DEST_EXPR, ArgumentCount + 1);
    add_field(p, L" = ", 0, 0, nullptr, 0, 0);
    add_field(p, L"", 0, 4, nullptr, SRC_EXPR, ArgumentCount + 1);
  }
  end_command(p);
}

D_TYPES::D_TYPE2* CVTXstart_subroutine::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  const std::vector<CString>* list = nullptr;
  switch (static_cast<int>(type)) {
    case SUB_NAME: return new D_TYPES::D_TYPEText(Name);
    case DEST_EXPR: list = &ArgumentNames; break;
    case SRC_EXPR: list = &ArgumentDefaults; break;
    case DESCRIPTION: list = &ArgumentDescriptions; break;
    default: return CVTXcommand::get_data(type, index, text, number);
  }
  if (index < 1 || index > static_cast<LONG>(list->size())) return nullptr;
  return new D_TYPES::D_TYPEText((*list)[index - 1]);
}

CVTXcommand* CVTXstart_subroutine::read_text(CString text, D_TYPES::D_TYPE type, LONG index) {
  text.Trim();
  if (!text.IsEmpty() && text[0] != L'"') text.MakeUpper();
  const int t = static_cast<int>(type);
  if (t == SUB_NAME) {
    Name = text;
    return nullptr;
  }
  if (t != DEST_EXPR && t != SRC_EXPR && t != DESCRIPTION) return nullptr;
  const size_t i = index >= 1 ? static_cast<size_t>(index - 1) : 0;
  const bool present = index >= 1 && i < ArgumentNames.size();
  if (t == DEST_EXPR && text.IsEmpty()) {
    if (present) {
      ArgumentNames.erase(ArgumentNames.begin() + i);
      if (i < ArgumentDefaults.size()) ArgumentDefaults.erase(ArgumentDefaults.begin() + i);
      if (i < ArgumentDescriptions.size()) ArgumentDescriptions.erase(ArgumentDescriptions.begin() + i);
    }
    return nullptr;
  }
  if (!present) {
    ArgumentNames.push_back(t == DEST_EXPR ? text : CString());
    ArgumentDefaults.resize(ArgumentNames.size() - 1);
    ArgumentDefaults.push_back(t == SRC_EXPR ? text : CString());
    ArgumentDescriptions.resize(ArgumentNames.size() - 1);
    ArgumentDescriptions.push_back(t == DESCRIPTION ? text : CString());
    return nullptr;
  }
  std::vector<CString>& list = t == DEST_EXPR ? ArgumentNames : (t == SRC_EXPR ? ArgumentDefaults : ArgumentDescriptions);
  if (list.size() <= i) list.resize(i + 1);
  list[i] = text;
  return nullptr;
}

LONG CVTXstart_subroutine::GetDTypeCount(D_TYPES::D_TYPE type) {
  const int t = static_cast<int>(type);
  if (t == DEST_EXPR || t == SRC_EXPR || t == DESCRIPTION) return static_cast<LONG>(ArgumentNames.size());
  return CVTXcommand::GetDTypeCount(type);
}

void CVTXstart_subroutine::markprivate(int) { sbit(MARKED, 1); }

void CVTXstart_subroutine::ReadArgumentText(const CString& all) {
  const wchar_t* skip1 = L"$ \n\r\t=";
  const wchar_t* skip2 = L"$ \n\r\t,";
  int i = 0;
  const int n = all.GetLength();
  while (i < n) {
    int eq = all.Find(L'=', i);
    if (eq < 0) eq = n;
    CString name = all.Mid(i, eq - i);
    name.TrimRight();
    ArgumentNames.push_back(name);
    i = eq;
    while (i < n && wcschr(skip1, all[i])) ++i;
    bool quoted = false;
    int depth = 0;
    const int start = i;
    for (; i < n; ++i) {
      const wchar_t c = all[i];
      if (c == L'"') quoted = !quoted;
      else if (!quoted && c == L'(') ++depth;
      else if (!quoted && c == L')') --depth;
      else if (!quoted && depth <= 0 && c == L',') break;
    }
    CString value = all.Mid(start, i - start);
    value.TrimRight();
    ArgumentDefaults.push_back(value);
    while (i < n && wcschr(skip2, all[i])) ++i;
  }
}

int CVTXstart_subroutine::postin(int kind, CStringList* words, CStringList*) {
  if (kind == 1) {
    if (!words || words->GetCount() < 3) return 1;
    int index = 0;
    CString prefix;
    for (POSITION pos = words->GetHeadPosition(); pos; ++index) {
      CString w = words->GetNext(pos);
      if (index == 1) Name = w;
      if (index < 3) continue;
      if (w.CompareNoCase(L"F") == 0) prefix = L"F_";
      else if (w.CompareNoCase(L"FA") == 0) prefix = L"FA_";
      if (w == L"INTGR" || w == L"REAL" || w == L"BOOL" || w == L"LONG" || w == L"DOUBLE" || w == L"VECTOR" ||
          w == L"CHAR" || w == L"F" || w == L"FA")
        continue;
      const int bracket = w.Find(L'[');
      if (bracket >= 0) w = w.Left(bracket);
      ArgumentNames.push_back(prefix + w);
      ArgumentDefaults.emplace_back();
      ArgumentDescriptions.emplace_back();
      ++ArgumentCount;
      prefix = CString();
    }
    return 0;
  }
  if (kind == 4 && words) {
    if (words->GetCount() >= 2) {
      POSITION pos = words->GetHeadPosition();
      words->GetNext(pos);
      Name = words->GetNext(pos);
    }
    return 0;
  }
  return 0;
}

int CVTXstart_subroutine::create_dialog(CDialog*& dialog) {
  dialog = nullptr;
  CVTXpart_program* p = GetOwner();
  if (!p || !ProgramServices().CreateSubroutineDialog) return 0;
  p->SetDialogCommand(this);
  dialog = ProgramServices().CreateSubroutineDialog(p, this);
  return 0;
}

CVTXcommand* CVTXstart_subroutine::read_dialog(CDialog* dialog, CVTXcommand**) {
  if (dialog && ProgramServices().ReadSubroutineDialog) ProgramServices().ReadSubroutineDialog(dialog, this);
  return nullptr;
}
