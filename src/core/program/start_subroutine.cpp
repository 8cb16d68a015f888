#include "core/program/start_subroutine.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/EditWindowState.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/SubroutineCallBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/values/RiruVar.h"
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
// A text parsed as an expression, freed when it goes out of scope. Without the
// expression language nothing parses.
class ParsedText {
 public:
  explicit ParsedText(const CString& text) {
    if (auto parse = ProgramServices().ParseExpression) tree = parse(text);
  }
  ~ParsedText() {
    if (tree && ProgramServices().FreeExpression) ProgramServices().FreeExpression(tree);
  }
  ParsedText(const ParsedText&) = delete;
  ParsedText& operator=(const ParsedText&) = delete;
  CParseTree* tree = nullptr;
};

bool LanguageAvailable() { return ProgramServices().ParseExpression != nullptr; }

// Mark of an argument name: 16 when it does not parse or is the ID of a command.
int NameMark(CVTXcommand* at, const CString& name, bool skipChecks) {
  if (skipChecks || !LanguageAvailable()) return 0;
  ParsedText t(name);
  if (!t.tree) return 16;
  auto isFree = ProgramServices().IsFreeName;
  return isFree && !isFree(t.tree, at) ? 16 : 0;
}

// Mark of a default: 16 when it does not parse or, outside a bulk update, refers to
// something that cannot be resolved at the command.
int DefaultMark(CVTXcommand* at, const CString& text, bool skipChecks, bool bulk) {
  if (skipChecks || !LanguageAvailable()) return 0;
  ParsedText t(text);
  if (!t.tree) return 16;
  if (bulk) return 0;
  auto validate = ProgramServices().ValidateReferences;
  return validate && !validate(t.tree, at) ? 16 : 0;
}

// "A[2].X" -> name "A", suffix "[2].X"; a name without "[" has an empty suffix.
void SplitIndexSuffix(const CString& full, CString& name, CString& suffix) {
  const int bracket = full.Find(L'[');
  name = bracket < 0 ? full : full.Left(bracket);
  suffix = bracket < 0 ? CString() : full.Mid(bracket);
}

CString CutAt(CString name, wchar_t c) {
  const int at = name.Find(c);
  return at < 0 ? name : name.Left(at);
}

CModalSettingsBase* ActiveList(CVTXpart_program* p) {
  return p && p->GetMainProgram() ? p->GetMainProgram()->ActiveSettings : nullptr;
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
  CModalSettingsBase* e = ActiveList(p);
  if (e) e->JumpTarget = nullptr;
  if (Caller) return ExecuteCalledCopy();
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
    const bool skip = global_disable_load_time_expression_checking && GetEditWindowBulkState(p);
    add_field(p, L"M(", 0, 0, nullptr, 0, 0);
    add_field(p, Name.GetString(), 0, 1, nullptr, SUB_NAME, 0);
    CString keyword;
    if (!keyword.LoadString(12131)) keyword = L"MACRO";
    add_field(p, (L")=" + keyword).GetString(), 0, 0, nullptr, 0, 0);
    if (ArgumentCount >= 1) add_field(p, L"/", 0, 0, nullptr, 0, 0);
    for (int i = 1; i <= ArgumentCount && i <= static_cast<int>(ArgumentNames.size()); ++i) {
      if (i > 1) add_field(p, L",", 0, 0, nullptr, 0, 0);
      add_field(p, ArgumentNames[i - 1].GetString(), NameMark(this, ArgumentNames[i - 1], skip), 4, nullptr,
                DEST_EXPR, i);
    }
  } else {
    add_field(p, S_ES_SUBROUTINE_FS.GetString(), 0, 0, nullptr, 0, 0);
    add_field(p, Name.GetString(), 0, 1, nullptr, SUB_NAME, 0);
    add_field(p, global_LocaleSeparator.GetString(), 0, 0, nullptr, 0, 0);
    const bool bulk = GetEditWindowBulkState(p) != 0;
    const bool skip = global_disable_load_time_expression_checking && bulk;
    if (NormalizeArguments())
      for (int i = 1; i <= ArgumentCount; ++i) {
        new_line(p);
        add_field(p, CString(L' ', 16).GetString(), 0, 0, nullptr, 0, 0);
        add_field(p, ArgumentNames[i - 1].GetString(), NameMark(this, ArgumentNames[i - 1], skip), 4, nullptr,
                  DEST_EXPR, i);
        add_field(p, L" = ", 0, 0, nullptr, 0, 0);
        add_field(p, ArgumentDefaults[i - 1].GetString(), DefaultMark(this, ArgumentDefaults[i - 1], skip, bulk), 4,
                  nullptr, SRC_EXPR, i);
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
  if (kind == 4) {
    if (words && words->GetCount() >= 2) {
      POSITION pos = words->GetHeadPosition();
      words->GetNext(pos);
      Name = words->GetNext(pos);
    }
    CVTXpart_program* p = GetOwner();
    if (!p) return 0;
    CString line = p->ImportCommandText;
    line.Trim();
    const int skip = S_ES_SUBROUTINE_FS.GetLength() + Name.GetLength() + 1;
    ReadArgumentText(skip < line.GetLength() ? line.Mid(skip) : CString());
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

// ---- a called copy ----

int CVTXstart_subroutine::ExecuteCalledCopy() {
  CVTXpart_program* p = GetOwner();
  CModalSettingsBase* list = ActiveList(p);
  bool callerBelow = false;
  for (CVTXcommand* c = GetNext(); c && !callerBelow; c = c->GetNext()) callerBelow = c == Caller;
  if (!callerBelow) SetPrevLink(Caller);
  NormalizeArguments();
  // Defaults are evaluated above the subroutine, where the caller sees its variables.
  const int temporary = p && list && list->ExecuteMode == 0 && ProgramServices().CreateTemporaryVariables
                            ? ProgramServices().CreateTemporaryVariables(p)
                            : 0;
  AssignDefaults(GetPrev());
  // Without the setting, ID searches from inside the body stop at its first command.
  if (VTXGetProfileInt(L"Option", L"FeaturesVisibleToSubroutines", 0) == 0) SetPrevLink(nullptr);
  if (temporary && ProgramServices().DeleteTemporaryVariables) ProgramServices().DeleteTemporaryVariables(p);
  auto* call = dynamic_cast<CSubroutineCallBase*>(Caller);
  if (!call) return 0;
  AssignPassedValues(call, list);
  if (!call->SubroutineInThisProgram && p) {
    auto evaluate = ProgramServices().ApplyFieldExpressions;
    for (CVTXcommand* c = call->CopyFirst; c && c != call->CopyLast; c = c->GetNext())
      if (evaluate && c->HasCmdPointers()) evaluate(p, c);
  }
  call->ReleaseSubroutineSource(1);
  return 0;
}

void CVTXstart_subroutine::AssignDefaults(CVTXcommand* context) {
  CVTXpart_program* p = GetOwner();
  for (int i = 0; i < ArgumentCount; ++i) {
    ParsedText name(ArgumentNames[i]);
    if (!name.tree || !ProgramServices().IsValidDataReference ||
        !ProgramServices().IsValidDataReference(name.tree, context))
      continue;
    ParsedText value(ArgumentDefaults[i]);
    if (!value.tree || !ProgramServices().EvaluateExpression) continue;
    CRiruVar v;
    CVTXcommand* current = p ? p->GetCurrentCommand() : nullptr;
    if (p) p->SetCurrentCommand(context);
    const int ok = ProgramServices().EvaluateExpression(value.tree, v, context);
    if (p) p->SetCurrentCommand(current);
    if (ok && ProgramServices().EvaluateDataReference) ProgramServices().EvaluateDataReference(name.tree, v, context);
  }
}

void CVTXstart_subroutine::AssignPassedValues(CSubroutineCallBase* call, CModalSettingsBase* list) {
  auto set = ProgramServices().SetListVariable;
  const int n = std::min({call->PassedArgumentCount, ArgumentCount, static_cast<int>(call->ArgumentExpressions.size()),
                          static_cast<int>(call->ArgumentValues.size())});
  for (int i = 0; i < n && list && set; ++i) {
    if (call->ArgumentExpressions[i].IsEmpty()) continue;
    CString name, suffix;
    SplitIndexSuffix(ArgumentNames[i], name, suffix);
    set(list, name, call->ArgumentValues[i], suffix, this);
  }
}

void CVTXstart_subroutine::PassBackArgumentValues() {
  auto* call = dynamic_cast<CSubroutineCallBase*>(Caller);
  CModalSettingsBase* list = ActiveList(GetOwner());
  auto get = ProgramServices().GetListVariable;
  if (!call || !list || !get) return;
  const int n = std::min({call->PassedArgumentCount, ArgumentCount, static_cast<int>(call->ArgumentExpressions.size()),
                          static_cast<int>(call->ArgumentValues.size())});
  for (int i = 0; i < n; ++i) {
    if (call->ArgumentExpressions[i].IsEmpty()) continue;
    CString name, suffix;
    SplitIndexSuffix(ArgumentNames[i], name, suffix);
    if (get(list, name, suffix, this, call->ArgumentValues[i]) < 0) return;  // the list has no variables
  }
}

// ---- references and variables ----

int CVTXstart_subroutine::use_pointer(CVTXcommand* command) {
  if (!command || command->bit(ISSEARCHID)) return 0;
  auto refers = ProgramServices().RefersToId;
  if (!refers) return 0;
  const CString id = command->get_id(0, 0);
  for (const std::vector<CString>* list : {&ArgumentNames, &ArgumentDefaults})
    for (const CString& text : *list) {
      ParsedText t(text);
      if (t.tree && refers(t.tree, id)) return 1;
    }
  return 0;
}

int CVTXstart_subroutine::ReplaceExpressionId(CString const& oldId, CString const& newId) {
  auto replace = ProgramServices().ReplaceId;
  if (!replace) return 0;
  int changed = 0;
  for (std::vector<CString>* list : {&ArgumentNames, &ArgumentDefaults})
    for (CString& text : *list) {
      ParsedText t(text);
      CString renamed;
      if (t.tree && replace(t.tree, oldId, newId, renamed)) {
        text = renamed;
        changed = 1;
      }
    }
  return changed;
}

void CVTXstart_subroutine::replace_ptr(CVTXcommand* oldCommand, CVTXcommand* newCommand, int) {
  if (!oldCommand || !newCommand) return;
  const CString oldId = oldCommand->get_id(0, 0), newId = newCommand->get_id(0, 0);
  if ((oldId.IsEmpty() && newId.IsEmpty()) || oldId.CompareNoCase(newId) == 0) return;
  ReplaceExpressionId(oldId, newId);
}

CRiruVar CVTXstart_subroutine::GetVarValue(CString const& name) {
  CRiruVar value;
  auto indices = ProgramServices().EvaluateNameIndices;
  for (int i = 0; i < ArgumentCount && i < static_cast<int>(ArgumentNames.size()); ++i) {
    const CString argument = indices ? indices(ArgumentNames[i], this) : ArgumentNames[i];
    if (argument != name) continue;
    if (i >= static_cast<int>(ArgumentDefaults.size())) break;
    ParsedText t(ArgumentDefaults[i]);
    if (t.tree && ProgramServices().EvaluateExpression) ProgramServices().EvaluateExpression(t.tree, value, this);
    break;
  }
  return value;
}

int CVTXstart_subroutine::CreatesOrModifiesVar(CString const& name, int partial, CString& found, int& side,
                                               int& matched) {
  auto match = ProgramServices().MatchVariableNames;
  for (const CString& argument : ArgumentNames) {
    bool same;
    if (partial && match) same = match(argument, name, side, matched) != 0;
    else if (partial) same = argument.CompareNoCase(name) == 0;
    else same = CutAt(CutAt(argument, L'['), L'.').CompareNoCase(CutAt(CutAt(name, L'['), L'.')) == 0;
    if (!same) continue;
    found = argument;
    return 1;
  }
  return 0;
}

// ---- the edit window and the expression builder ----

std::vector<CString>* CVTXstart_subroutine::ArgumentList(int position) {
  switch (position) {
    case 1: return &ArgumentNames;
    case 3: return &ArgumentDefaults;
    case 5: return &ArgumentDescriptions;
    default: return nullptr;
  }
}

void CVTXstart_subroutine::GetArgumentFieldText(int index, int position, CString& text, CString& value) {
  text.Empty();
  value.Empty();
  if (position <= 2 && index == 0) return;
  std::vector<CString>* list = ArgumentList(position);
  if (!list || index < 1 || index > static_cast<int>(list->size())) return;
  text = (*list)[index - 1];
  if (text.IsEmpty()) return;
  ParsedText t(text);
  CRiruVar v;
  if (t.tree && ProgramServices().EvaluateExpression && ProgramServices().EvaluateExpression(t.tree, v, this) &&
      ProgramServices().FormatValue)
    value = ProgramServices().FormatValue(v);
}

int CVTXstart_subroutine::GetDefaultText(int index, int position, CString& text) {
  text.Empty();
  if (position != 3 || index < 1 || index > static_cast<int>(ArgumentDefaults.size())) return 0;
  text = ArgumentDefaults[index - 1];
  return 1;
}

void CVTXstart_subroutine::SetArgumentFieldText(int index, int position, const CString& text) {
  if (position <= 2 && index == 0) return;
  std::vector<CString>* list = ArgumentList(position);
  if (list && index >= 1 && index <= static_cast<int>(list->size())) (*list)[index - 1] = text;
}

std::vector<CString>* CVTXstart_subroutine::GetArgumentNames() {
  return ArgumentNames.empty() ? nullptr : &ArgumentNames;
}

int CVTXstart_subroutine::is_ready() {
  CVTXpart_program* p = GetOwner();
  CVTXpart_program* main = p ? p->GetMainProgram() : nullptr;
  CModalSettingsBase* running = main ? main->ActiveSettings : nullptr;
  CModalSettingsBase* own = p ? p->ActiveSettings : nullptr;
  if (running && running->ExecuteMode == 1 && own && own->ExecutingCommand != own->StartCommand) return 0;
  return 1;
}

int CVTXstart_subroutine::convert_field_line(LONG line, LONG& position, LONG&, D_TYPES::D_TYPE& type, LONG&) {
  if (line == 0 && position == 1) type = static_cast<D_TYPES::D_TYPE>(SUB_NAME);
  return 1;
}

// ---- field descriptions ----

DTypeInfoObjectList* CVTXstart_subroutine::InitializeDTypeInformation() {
  auto* list = new (std::nothrow) DTypeInfoObjectList(75);
  if (!list) return nullptr;
  auto field = [](DTypeInfoObjectList* to, int type, const CString& caption, long first, long second, long third) {
    if (to) to->AddDType(static_cast<D_TYPES::D_TYPE>(type), caption, first, second, third);
  };
  field(list, SUB_NAME, S_TV_DTYPE_SUB_NAME, 1, 1, 0);
  const long argumentsCode = 1, detailsCode = 1;
  DTypeInfoObjectList* arguments = list->AddDTypeEx(S_TV_GROUP_ARGUMENTS, 0, 1, &argumentsCode);
  field(arguments, DEST_EXPR, S_TV_DTYPE_DEST_EXPR, 0, 0, 0);
  DTypeInfoObjectList* details = arguments ? arguments->AddDTypeEx(S_TV_GROUP_DETAILS, 1, 1, &detailsCode) : nullptr;
  field(details, DEST_EXPR, S_TV_DTYPE_DEST_EXPR, 0, 1, 1);
  field(details, SRC_EXPR, S_TV_DTYPE_SRC_EXPR, 0, 1, 1);
  field(details, DESCRIPTION, S_TV_DTYPE_DESCRIPTION, 0, 1, 1);
  return RegisterDTypeInfoList(list);
}

int CVTXstart_subroutine::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  // The format record keeps the field kind and a second value.
  switch (static_cast<int>(type)) {
    case SUB_NAME: format.decimals = 1, format.width = 0; return 1;
    case DEST_EXPR: format.decimals = 4, format.width = 0; return 1;
    case SRC_EXPR:
    case DESCRIPTION: format.decimals = 4; return 1;
    default: return 0;
  }
}

CString CVTXstart_subroutine::GetGroupDescription(unsigned int const& group, int index, int) {
  CString text;
  if (group == 1) text.Format(L"%d ", index);
  return text;
}
