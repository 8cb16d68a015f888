#include "exec/ExpressionReferences.h"

#include <memory>

#include "core/command/CommandFlags.h"
#include "platform/afx/CStringList.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/search_id.h"
#include "core/program/EditWindowState.h"
#include "core/program/VTXsearch_id.h"
#include "core/program/part_program.h"
#include "exec/ExpressionParser.h"
#include "exec/ModalSettings.h"

namespace {

// Set while FindVariableValue replays the commands that set a variable.
int replaying = 0;
// The command for which FindVariableValue last ran.
CVTXcommand* lastReplayCommand = nullptr;

CModalSettings* ExecutionOf(CVTXcommand* command) {
  return command ? CModalSettings::Current(command->GetOwner()) : nullptr;
}

bool Executing(CVTXcommand* command) {
  CModalSettings* s = ExecutionOf(command);
  return s && s->ExecuteMode != 0;
}

// A search proxy made for one look-up is not in the program's command list.
bool IsTemporaryProxy(CVTXcommand* c) {
  if (!c || !c->bit(ISSEARCHID)) return false;
  CVTXpart_program* p = c->GetOwner();
  return !c->GetPrev() && !(p && p->GetFirstCommand() == c);
}

// The command an ID names near the command; a search proxy stands for its feature. A
// proxy the search made is handed back in `proxy` for the caller to delete.
CVTXcommand* FindNearby(const CString& id, CVTXcommand* command, std::unique_ptr<CVTXcommand>& proxy) {
  if (id.IsEmpty() || !command) return nullptr;
  CVTXcommand* found = search_id(command->GetOwner(), id, 1, 1, command, 1, 0);
  if (found && found->bit(ISSEARCHID)) {
    auto* sid = static_cast<CVTXsearch_id*>(found);
    CVTXcommand* target = sid->GetReferencedFeature();
    if (IsTemporaryProxy(found)) proxy.reset(found);
    return target;
  }
  return found;
}

// Base name (before the first "[" or ".") and the path after it ("[" kept, "." dropped).
void SplitVariable(const CString& text, CString& base, CString& path) {
  const int at = text.FindOneOf(L"[.");
  if (at < 0) {
    base = text;
    path.Empty();
    return;
  }
  base = text.Left(at);
  path = text[at] == L'.' ? text.Mid(at + 1) : text.Mid(at);
}

// Data kind and coordinate of a feature extension; see ReadFeatureData.
struct FeatureDatum {
  int kind = 156;
  int set = 3;
  int form = 13;
  CString rest;  // the extension as classified
};

FeatureDatum Classify(CString ext, int ftypeIsNine, bool writing) {
  FeatureDatum d;
  if (ext.GetLength() > 1 && ext[0] == L'T') {
    d.set = 2;
    ext = ext.Mid(1);
  }
  if (writing && ext == L"DISTANCE") ext = L"L";
  auto is = [&](std::initializer_list<const wchar_t*> words) {
    for (const wchar_t* w : words)
      if (ext == w) return true;
    return false;
  };
  if (ext == L"DIAM2") d.kind = 6;
  else if ((ext[0] == L'R' && ext != L"RAH") || ext[0] == L'D') {
    ext = ext.Left(1);
    d.kind = 6;
  } else if (ext[0] == L'L') {
    ext = L"L";
    d.kind = 14;
  } else if (is({L"XYZ", L"X", L"Y", L"Z"})) d.kind = 0;
  else if (is({L"PR", L"PA", L"PH", L"RAH"})) {
    d.kind = 0;
    d.form = 4;
  } else if (is({L"IJK", L"I", L"J", L"K"})) d.kind = 1;
  else if (is({L"SXYZ", L"SX", L"SY", L"SZ"})) d.kind = 7;
  else if (is({L"MXYZ", L"MX", L"MY", L"MZ"})) d.kind = 8;
  else if (is({L"EXYZ", L"EX", L"EY", L"EZ"})) d.kind = 9;
  else if (is({L"SURFIJK", L"SURFI", L"SURFJ", L"SURFK"})) {
    d.kind = 19;
    ext = ext.Mid(4);
  } else if (is({L"ANGIJK", L"ANGI", L"ANGJ", L"ANGK"})) {
    d.kind = ftypeIsNine ? 19 : 29;
    ext = ext.Mid(3);
  }
  if (d.kind == 156 && !ext.IsEmpty() && ext[0] == L'A') {
    d.kind = 16;
    if (writing) ext = L"A";
  }
  d.rest = ext;
  return d;
}

// The alignment and workplane in effect at the command.
void AlignmentAt(CVTXcommand* command, CVTXcommand*& alignment, int& workplane) {
  CModalSettings* s = ExecutionOf(command);
  if (s && s->ExecuteMode && !replaying) {
    alignment = s->CurrentAlignment;
    workplane = s->Workplane;
    return;
  }
  alignment = HelperServices().AlignmentInForce ? HelperServices().AlignmentInForce(command) : nullptr;
  workplane = s ? s->Workplane : 0;
}

CRiruVar ReadFeatureData(CVTXcommand* feature, const CString& extension, CVTXcommand* command) {
  CRiruVar r;
  if (extension == L"NUMHITS") {
    CVTXGenArray* points = nullptr;
    int count = 0;
    feature->get_points(17, 3, 4, nullptr, &count, points, 0);
    r.i = count;
    return r;
  }
  if (extension == L"FTYPE") {
    r.i = feature->type();
    return r;
  }
  if (extension == L"ALL") {
    r.SetFeatureReference(feature);
    return r;
  }
  const FeatureDatum d = Classify(extension, feature->type() == 9, false);
  CVTXcommand* alignment = nullptr;
  int workplane = 0;
  AlignmentAt(command, alignment, workplane);
  CPoint3 p;
  feature->gp(d.kind, d.set, d.form, alignment, p, workplane);
  const CString& e = d.rest;
  if (e.Find(L"XYZ") >= 0 || e.Find(L"IJK") >= 0 || e.Find(L"RAH") >= 0) return CRiruVar::Point(p);
  CString c = e;
  if (d.kind >= 7 && d.kind <= 9) c = c.Mid(1);
  r.type = CRiruVar::REAL;
  if (!c.IsEmpty() && (c[0] == L'R' || c[0] == L'D' || c[0] == L'A' || c[0] == L'L') && c != L"DIAM2")
    r.d = c[0] == L'R' ? p.x / 2.0 : p.x;
  else if (c == L"X" || c == L"I" || c == L"PR") r.d = p.x;
  else if (c == L"Y" || c == L"J" || c == L"PA" || c == L"DIAM2") r.d = p.y;
  else if (c == L"Z" || c == L"K" || c == L"PH") r.d = p.z;
  return r;
}

// Reads a variable by base name and path from the tables in force; false when none has it.
bool ReadVariable(const CString& base, const CString& path, CVTXcommand* command, CRiruVar& value) {
  CModalSettings* s = ExecutionOf(command);
  CBoundRiruVarTree* tables[2] = {s && s->VariableTable ? s->VariableTable.get() : nullptr,
                                  command && command->GetOwner() ? command->GetOwner()->TemporaryVariables : nullptr};
  for (CBoundRiruVarTree* t : tables) {
    if (!t) continue;
    if (CBoundRiruVar* v = t->Find(base)) {
      CString unresolved;
      v->GetVar(value, unresolved, path, command, 0);
      return true;
    }
  }
  return false;
}

}  // namespace

CBoundRiruVarTree* VariableTableAt(CVTXcommand* command, bool create) {
  if (!command || !command->GetOwner()) return nullptr;
  CVTXpart_program* program = command->GetOwner();
  if (program->TemporaryVariables) return program->TemporaryVariables;
  CModalSettings* s = ExecutionOf(command);
  if (!s) return nullptr;
  if (!s->VariableTable && create) s->VariableTable = std::make_unique<CBoundRiruVarTree>();
  return s->VariableTable.get();
}

CRiruVar ReadIdentifier(const CParseTree* node, CVTXcommand* command) {
  CRiruVar r;
  if (node->left && node->left->type == TK_QUERY) return r;  // no database query answers
  CString base, path;
  const int bracket = node->text.Find(L'[');
  base = bracket < 0 ? node->text : node->text.Left(bracket);
  path = bracket < 0 ? CString() : node->text.Mid(bracket);
  CModalSettings* s = ExecutionOf(command);
  if (s && s->VariableTable) {
    if (CBoundRiruVar* v = s->VariableTable->Find(base)) {
      CString unresolved;
      v->GetVar(r, unresolved, path, command, 0);
      return r;
    }
    if (s->StateFlags & 0x200) return r;
    r = FindVariableValue(node->text, command);
    if (s->ExecuteMode) node->AssignToReference(r, command, 0);
    return r;
  }
  CVTXpart_program* program = command ? command->GetOwner() : nullptr;
  if (program && program->TemporaryVariables)
    if (CBoundRiruVar* v = program->TemporaryVariables->Find(base)) {
      CString unresolved;
      v->GetVar(r, unresolved, path, command, 0);
      return r;
    }
  return FindVariableValue(node->text, command);
}

CRiruVar FindVariableValue(const CString& variable, CVTXcommand* command) {
  CRiruVar r;
  if (!command || !command->GetOwner()) return r;
  CVTXpart_program* program = command->GetOwner();
  const int wasReplaying = replaying;
  replaying = 1;
  bool ownsTable = false;
  if (!program->TemporaryVariables) {
    program->TemporaryVariables = new CBoundRiruVarTree;
    ownsTable = true;
  }
  CString base, rest;
  SplitVariable(variable, base, rest);
  const bool reuse = command == lastReplayCommand && program->TemporaryVariables->Find(base) && !(global_automated & 0x80);
  bool unset = false;
  if (!reuse) {
    CVTXcommand* start = nullptr;
    for (CVTXcommand* c = command->GetPrev(); c; c = c->GetPrev()) {
      CString target;
      int whole = 1, valid = 1;
      if (!c->CreatesOrModifiesVar(variable, 1, target, whole, valid)) continue;
      if (!valid) {
        unset = true;
        break;
      }
      if (whole) {
        start = c;
        break;
      }
    }
    if (!unset) {
      for (CVTXcommand* c = start ? start : program->GetFirstCommand(); c && c != command; c = c->GetNext()) {
        CString target;
        int whole = 1, valid = 1;
        if (!c->CreatesOrModifiesVar(variable, (global_automated & 0x80) ? 0 : 1, target, whole, valid)) continue;
        CExpressionParser parser;
        std::unique_ptr<CParseTree> tree(parser.Parse(target.IsEmpty() ? base : target));
        if (tree && tree->IsValidDataReference(c)) tree->AssignToReference(c->GetVarValue(target), c, 0);
      }
    }
  }
  if (!unset)
    if (CBoundRiruVar* v = program->TemporaryVariables->Find(base)) {
      CString unresolved;
      v->GetVar(r, unresolved, rest.IsEmpty() || rest[0] == L'[' ? rest : rest, command, 0);
    }
  lastReplayCommand = command;
  if (ownsTable) {
    delete program->TemporaryVariables;
    program->TemporaryVariables = nullptr;
  }
  replaying = wasReplaying;
  return r;
}

CRiruVar ReadDataReference(const CParseTree* node, CVTXcommand* command) {
  CRiruVar r;
  CString id, extension;
  SplitDataReference(node->text, id, extension);
  id.MakeUpper();
  CString upperExtension = extension;
  upperExtension.MakeUpper();
  if (upperExtension.Find(L'.') >= 0 && id == L"REPORT") return r;  // no report view answers
  std::unique_ptr<CVTXcommand> proxy;
  CVTXcommand* found = FindNearby(id, command, proxy);
  if (!found) {
    // A variable: with its member path, or the feature its value names.
    CString base, path;
    SplitVariable(node->text, base, path);
    CString unused;
    SplitDataReference(node->text, base, unused);
    const int bracket = base.Find(L'[');
    CString varName = bracket < 0 ? base : base.Left(bracket);
    CString element = bracket < 0 ? CString() : base.Mid(bracket);
    CRiruVar value;
    if (!ReadVariable(varName, element, command, value)) value = FindVariableValue(base, command);
    if (value.type == CRiruVar::STRING && !value.str.IsEmpty() && value.str != base) {
      CParseTree again(TK_EXTNAME, value.str + L"." + extension);
      std::unique_ptr<CVTXcommand> p2;
      if (FindNearby(value.str, command, p2)) return ReadDataReference(&again, command);
    }
    if (value.type == CRiruVar::FEATURE) {
      if (CVTXcommand* c = value.GetReferencedCommand()) return c->feature() ? ReadFeatureData(c, upperExtension, command) : r;
    }
    if (value.type == CRiruVar::STRUCTURE || value.type == CRiruVar::POINT || value.type == CRiruVar::ARRAY) {
      CBoundRiruVar holder(nullptr, varName);
      holder.var = value;
      CString unresolved;
      holder.GetVar(r, unresolved, extension, command, 0);
    }
    return r;
  }
  if (extension.IsEmpty()) return r;
  if (found->feature()) return ReadFeatureData(found, upperExtension, command);
  return r;
}

CRiruVar ReadPointer(const CString& text, CVTXcommand* command) {
  CRiruVar r;
  std::unique_ptr<CVTXcommand> proxy;
  if (CVTXcommand* c = FindNearby(text, command, proxy)) {
    r.SetFeatureReference(c);
    return r;
  }
  CExpressionParser parser;
  std::unique_ptr<CParseTree> tree(parser.Parse(text));
  if (!tree || !command) return r;
  CVTXpart_program* program = command->GetOwner();
  CVTXcommand* previous = program ? program->GetCurrentCommand() : nullptr;
  if (program) program->SetCurrentCommand(command);
  CRiruVar value = tree->EvaluateNode(command);
  if (program) program->SetCurrentCommand(previous);
  CRiruVar name;
  name.FormatValue(program, value, 1);
  std::unique_ptr<CVTXcommand> proxy2;
  if (CVTXcommand* c = FindNearby(name.str, command, proxy2)) r.SetFeatureReference(c);
  return r;
}

int EvaluateNextIndex(CString& text, CVTXcommand* command, int& error) {
  error = 0;
  if (!command || text.IsEmpty()) {
    error = 1;
    return 0;
  }
  if (text[0] == L'[') text = text.Mid(1);
  CExpressionParser parser;
  const CString piece = parser.SplitLeadingExpression(text, L",");
  if (piece.IsEmpty()) {
    error = 1;
    return 0;
  }
  std::unique_ptr<CParseTree> tree(parser.Parse(piece));
  if (!tree) {
    error = 1;
    return 0;
  }
  CRiruVar n;
  n.ToInteger(tree->EvaluateNode(command), 1);
  return n.i;
}

CString ResolveIndexPath(const CString& path, CVTXcommand* command) {
  CString out, rest = path;
  for (;;) {
    const int open = rest.Find(L'[');
    if (open < 0) break;
    out += rest.Left(open + 1);
    rest = rest.Mid(open + 1);
    bool first = true;
    for (;;) {
      int error = 0;
      const int n = EvaluateNextIndex(rest, command, error);
      if (error) break;
      CString number;
      number.Format(L"%d", n);
      out += (first ? L"" : L",") + number;
      first = false;
      if (rest.IsEmpty() || rest[0] == L']') break;
    }
  }
  return out + rest;
}

// ---------------------------------------------------------------- assignment

namespace {

// Runs a write; a refused one (an absurd index, a framework exception) writes nothing.
template <class F>
int Guarded(F write) {
  try {
    write();
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // namespace

int CParseTree::AssignToReference(const CRiruVar& value, CVTXcommand* command, int flag, CVTXcommand* known) const {
  if (!command) return 0;
  CVTXpart_program* program = command->GetOwner();
  if (type == TK_NAME) {
    const int bracket = text.Find(L'[');
    CString base = bracket < 0 ? text : text.Left(bracket);
    const CString path = bracket < 0 ? CString() : text.Mid(bracket);
    base.MakeUpper();
    CBoundRiruVarTree* table = VariableTableAt(command, true);
    if (!table) return 0;
    CBoundRiruVar* v = table->Find(base);
    if (!v) {
      // A new variable enters the table only once its value is written.
      auto fresh = std::make_unique<CBoundRiruVar>(program, base);
      if (!Guarded([&] { fresh->SetVar(program, value, path, command); })) return 0;
      table->Insert(fresh.release());
      return 1;
    }
    return Guarded([&] { v->SetVar(program, value, path, command); });
  }
  if (type != TK_EXTNAME) return 0;
  CString id, extension;
  SplitDataReference(text, id, extension);
  id.MakeUpper();
  extension.MakeUpper();
  std::unique_ptr<CVTXcommand> proxy;
  CVTXcommand* found = known ? known : FindNearby(id, command, proxy);
  if (!found) {
    // A variable with a member path.
    CBoundRiruVarTree* table = VariableTableAt(command, true);
    if (!table) return 0;
    CBoundRiruVar* v = table->Find(id);
    if (!v) {
      auto fresh = std::make_unique<CBoundRiruVar>(program, id);
      if (!Guarded([&] { fresh->SetVar(program, value, extension, command); })) return 0;
      table->Insert(fresh.release());
      return 1;
    }
    return Guarded([&] { v->SetVar(program, value, extension, command); });
  }
  if (!found->feature() || extension.IsEmpty()) return 0;
  const FeatureDatum d = Classify(extension, found->type() == 9, true);
  CVTXcommand* alignment = nullptr;
  int workplane = 0;
  AlignmentAt(command, alignment, workplane);
  CPoint3 p;
  found->gp(d.kind, d.set, d.form, alignment, p, workplane);
  CString e = d.rest;
  const bool wholePoint = e.GetLength() > 2 && (d.kind == 0 || d.kind == 1 || d.kind == 7 || d.kind == 9 ||
                                                  d.kind == 19 || d.kind == 29);
  if (wholePoint) {
    CRiruVar point;
    point.MakePoint(value, value, value, 0);
    p = value.type == CRiruVar::POINT ? value.pt : point.pt;
  } else {
    CRiruVar real;
    real.ToDouble(value, 0);
    if (e == L"PR") p.x = real.d;
    else if (e == L"PA") p.y = real.d;
    else if (e == L"PH") p.z = real.d;
    else {
      if (e.GetLength() == 2) e = e.Mid(1);
      if (e == L"X" || e == L"D" || e == L"A" || e == L"L") p.x = real.d;
      else if (e == L"R") p.x = real.d * 2.0;
      else if (e == L"Y") p.y = real.d;
      else if (e == L"Z") p.z = real.d;
      else return 0;
    }
  }
  double xyz[3] = {p.x, p.y, p.z};
  found->pp(d.kind, d.set, d.form, alignment, xyz, workplane);
  if (d.set == 2) found->pp(d.kind, 27, d.form, alignment, xyz, workplane);
  return 1;
}

// ---------------------------------------------------------------- checks

bool CParseTree::ValidateReferences(CVTXcommand* command, CStringList* extraNames) const {
  CVTXpart_program* program = command ? command->GetOwner() : nullptr;
  if (program && GetEditWindowBulkState(program)) return true;
  bool ok = true;
  std::unique_ptr<CStringList> ownNames;
  if (type == TK_NAME && !(left && left->type == TK_QUERY)) {
    ok = false;
    if (extraNames)
      for (POSITION pos = extraNames->GetHeadPosition(); pos && !ok;)
        ok = extraNames->GetNext(pos).CompareNoCase(text) == 0;
    if (!ok && command) {
      const int bracket = text.Find(L'[');
      const CString name = bracket < 0 ? text : text.Left(bracket);
      auto sets = [&](CVTXcommand* c) {
        CString target;
        int whole = 1, valid = 1;
        return c->CreatesOrModifiesVar(name, 0, target, whole, valid) != 0;
      };
      for (CVTXcommand* c = command->GetPrev(); c && !ok; c = c->GetPrev()) ok = sets(c);
      for (CVTXcommand* c = command->GetNext(); c && !ok; c = c->GetNext()) ok = sets(c);
    }
  } else if (type == TK_NAME) {
    return false;  // no database query answers
  } else if (type == TK_BRACE) {
    std::unique_ptr<CVTXcommand> proxy;
    ok = FindNearby(text, command, proxy) != nullptr;
    if (!ok && command) {
      CRiruVar v = ReadPointer(text, command);
      ok = v.type == CRiruVar::FEATURE;
    }
  } else if (type == TK_EXTNAME) {
    CString id, extension;
    SplitDataReference(text, id, extension);
    id.MakeUpper();
    extension.MakeUpper();
    if (extension.Find(L'.') >= 0 && id == L"REPORT") return true;
    std::unique_ptr<CVTXcommand> proxy;
    CVTXcommand* found = command ? search_id(program, id, 1, 0, nullptr, 1, 0) : nullptr;
    if (found && found->bit(ISSEARCHID)) {
      CVTXcommand* target = static_cast<CVTXsearch_id*>(found)->GetReferencedFeature();
      if (IsTemporaryProxy(found)) proxy.reset(found);
      found = target;
    }
    ok = false;
    if (found && !extension.IsEmpty() && found->feature()) {
      CString e = extension;
      if (e.GetLength() > 1 && e[0] == L'T') e = e.Mid(1);
      static const wchar_t* kWords[] = {L"NUMHITS", L"FTYPE", L"ALL", L"XYZ", L"X", L"Y", L"Z", L"RAH", L"PR", L"PA",
                                        L"PH", L"SXYZ", L"SX", L"SY", L"SZ", L"EXYZ", L"EX", L"EY", L"EZ", L"MXYZ",
                                        L"MX", L"MY", L"MZ", L"IJK", L"I", L"J", L"K", L"SURFIJK", L"SURFI",
                                        L"SURFJ", L"SURFK", L"ANGIJK", L"ANGI", L"ANGJ", L"ANGK"};
      ok = e[0] == L'R' || e[0] == L'D' || e[0] == L'A' || e[0] == L'L';
      for (const wchar_t* w : kWords) ok = ok || e == w;
    }
  } else if (type == TK_FUNCTION) {
    if (!extraNames) {
      ownNames = std::make_unique<CStringList>();
      extraNames = ownNames.get();
    }
    for (const CParseTree* p = left; p; p = p->left) extraNames->AddTail(p->text);
  }
  const bool leftOk = !left || (type == TK_NAME) || left->ValidateReferences(command, extraNames);
  const bool rightOk = !right || right->ValidateReferences(command, extraNames);
  return ok && leftOk && rightOk;
}

bool CParseTree::IsValidDataReference(CVTXcommand* command, CVTXcommand* known) {
  text.MakeUpper();
  if (type == TK_NAME) {
    const int bracket = text.Find(L'[');
    const CString name = bracket < 0 ? text : text.Left(bracket);
    if (!command) return true;
    CVTXcommand* found = search_id(command->GetOwner(), name, 1, 0, nullptr, 0, 0);
    const bool none = found == nullptr;
    if (IsTemporaryProxy(found)) delete found;
    return none;
  }
  if (type != TK_EXTNAME) return false;
  CString id, extension;
  SplitDataReference(text, id, extension);
  if (extension.IsEmpty()) return false;
  std::unique_ptr<CVTXcommand> proxy;
  CVTXcommand* found = known ? known : FindNearby(id, command, proxy);
  if (!found) return true;
  if (!found->feature()) return false;
  CString e = extension;
  if (e.GetLength() > 1 && e[0] == L'T') e = e.Mid(1);
  if (e == L"ALL" || e[0] == L'R' || e[0] == L'D' || e[0] == L'A' || e[0] == L'L') return true;
  static const wchar_t* kWords[] = {L"XYZ", L"X", L"Y", L"Z", L"RAH", L"PR", L"PA", L"PH", L"SXYZ", L"SX", L"SY",
                                    L"SZ", L"EXYZ", L"EX", L"EY", L"EZ", L"MXYZ", L"MX", L"MY", L"MZ", L"IJK",
                                    L"I", L"J", L"K", L"SURFIJK", L"SURFI", L"SURFJ", L"SURFK", L"ANGIJK",
                                    L"ANGI", L"ANGJ", L"ANGK"};
  for (const wchar_t* w : kWords)
    if (e == w) return true;
  return false;
}

void CParseTree::MarkCommandIfRefersTo(CVTXcommand* command, const CString& id) const {
  if (!command) return;
  bool refers = false;
  if (type == TK_EXTNAME || type == TK_HIT || type == TK_HITREF) {
    CString refId, extension;
    SplitDataReference(text, refId, extension);
    refers = refId == id;
  } else if (type == TK_NAME) {
    refers = text == id;
  }
  if (refers && !command->bit(MARKED)) command->sbit(MARKED, 1);
  if (left) left->MarkCommandIfRefersTo(command, id);
  if (right) right->MarkCommandIfRefersTo(command, id);
}

void CParseTree::MarkReferencedCommands(CVTXcommand* command, int flag, CVTXcommand* known) const {
  if (!command) return;
  CVTXpart_program* program = command->GetOwner();
  if (type == TK_EXTNAME || type == TK_HIT || type == TK_HITREF || type == TK_BRACE) {
    CString id = text, extension;
    if (type != TK_BRACE) SplitDataReference(text, id, extension);
    CVTXcommand* found = known ? known : search_id(program, id, 0, 0, nullptr, 0, 0);
    if (found && found->bit(ISSEARCHID)) found = nullptr;
    if (found && found != command && !found->bit(MARKED)) found->sbit(MARKED, 1);
  } else if (type == TK_NAME && !(left && left->type == TK_QUERY)) {
    for (CVTXcommand* c = command->GetPrev(); c; c = c->GetPrev()) {
      CString target;
      int whole = 1, valid = 1;
      if (c->CreatesOrModifiesVar(text, 0, target, whole, valid) && !c->bit(MARKED)) c->sbit(MARKED, 1);
    }
  }
  if (left && !(type == TK_NAME)) left->MarkReferencedCommands(command, 0);
  if (right) right->MarkReferencedCommands(command, 0);
}

bool CParseTree::RefersForward(CVTXcommand* command) const {
  if (!command) return false;
  if (type == TK_EXTNAME || type == TK_HIT || type == TK_HITREF || type == TK_BRACE) {
    CString id = text, extension;
    if (type != TK_BRACE) SplitDataReference(text, id, extension);
    // A command named here that stands after the command is a forward reference.
    for (CVTXcommand* c = command->GetNext(); c; c = c->GetNext())
      if (c->get_id(0, 0).CompareNoCase(id) == 0) {
        bool earlier = false;
        for (CVTXcommand* b = command->GetPrev(); b && !earlier; b = b->GetPrev())
          earlier = b->get_id(0, 0).CompareNoCase(id) == 0;
        if (!earlier) return true;
        break;
      }
  }
  return (left && left->RefersForward(command)) || (right && right->RefersForward(command));
}

bool CParseTree::AreReferencesReady(CVTXcommand* command, int flag) const {
  if (!command) return true;
  if (type == TK_EXTNAME || type == TK_HIT || type == TK_HITREF) {
    CString id, extension;
    SplitDataReference(text, id, extension);
    CVTXcommand* found = search_id(command->GetOwner(), id, 0, 0, nullptr, 0, 0);
    if (found && found->bit(ISSEARCHID)) found = nullptr;
    if (found && found->bit(EXECUTING)) return false;
  }
  return (!left || left->AreReferencesReady(command, flag)) && (!right || right->AreReferencesReady(command, flag));
}

bool CParseTree::IsUnresolvedReference(CVTXcommand* command) {
  text.MakeUpper();
  if (type == TK_EXTNAME) {
    CString id, extension;
    SplitDataReference(text, id, extension);
    if (extension.IsEmpty()) return false;
    std::unique_ptr<CVTXcommand> proxy;
    CVTXcommand* found = FindNearby(id, command, proxy);
    return !found || !found->feature();
  }
  if (type == TK_NAME) {
    CVTXcommand* found = command ? search_id(command->GetOwner(), text, 0, 0, command, 1, 0) : nullptr;
    const bool missing = found == nullptr;
    if (IsTemporaryProxy(found)) delete found;
    return missing;
  }
  return false;
}
