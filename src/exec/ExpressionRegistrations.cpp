// What the expression language answers through the core's service tables: parsing,
// evaluation, reference checks and variables.
#include <memory>

#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "exec/ExpressionParser.h"
#include "exec/ExpressionReferences.h"
#include "exec/ModalSettings.h"

namespace {

CParseTree* ParseText(const CString& text) {
  CExpressionParser parser;
  return parser.Parse(text);
}

// The table of an execute list, made when `create` asks for it.
CBoundRiruVarTree* ListTable(CModalSettingsBase* list, bool create) {
  if (!list) return nullptr;
  if (!list->VariableTable && create) list->VariableTable = std::make_unique<CBoundRiruVarTree>();
  return list->VariableTable.get();
}

const bool kRegistered = [] {
  CProgramServices& s = ProgramServices();
  s.ParseExpression = ParseText;
  s.FreeExpression = [](CParseTree* tree) { delete tree; };
  s.IsFreeName = [](CParseTree* tree, CVTXcommand* context) -> int {
    if (!tree || !context) return 1;
    if (tree->type == TK_NAME) return tree->IsValidDataReference(context) ? 1 : 0;
    if (tree->type == TK_EXTNAME) return tree->IsUnresolvedReference(context) ? 1 : 0;
    return 1;
  };
  s.ValidateReferences = [](CParseTree* tree, CVTXcommand* context) -> int {
    return tree && tree->ValidateReferences(context, nullptr) ? 1 : 0;
  };
  s.IsValidDataReference = [](CParseTree* tree, CVTXcommand* context) -> int {
    return tree && tree->IsValidDataReference(context) ? 1 : 0;
  };
  s.EvaluateExpression = [](CParseTree* tree, CRiruVar& value, CVTXcommand* context) -> int {
    if (!tree) return 0;
    value = tree->Evaluate(context);
    return 1;
  };
  s.EvaluateDataReference = [](CParseTree* tree, const CRiruVar& value, CVTXcommand* context) -> int {
    return tree ? tree->AssignToReference(value, context, 0) : 0;
  };
  s.RefersToId = [](CParseTree* tree, const CString& id) -> int { return tree && tree->RefersToId(id) ? 1 : 0; };
  s.ReplaceId = [](CParseTree* tree, const CString& oldId, const CString& newId, CString& text) -> int {
    return tree && tree->ReplaceId(oldId, newId, text) ? 1 : 0;
  };
  s.EvaluateNameIndices = [](const CString& name, CVTXcommand* context) { return ResolveIndexPath(name, context); };
  s.MatchVariableNames = [](const CString& first, const CString& second, int& side, int& matched) -> int {
    return MatchVariablePaths(first, second, side, matched) ? 1 : 0;
  };
  s.FormatValue = [](const CRiruVar& value) {
    CRiruVar text;
    text.FormatValue(global_part_program_active, value, 1);
    return text.str;
  };
  s.GetListVariable = [](CModalSettingsBase* list, const CString& name, const CString& suffix, CVTXcommand* context,
                         CRiruVar& value) -> int {
    CBoundRiruVarTree* table = ListTable(list, false);
    if (!table) return list ? 0 : -1;
    CBoundRiruVar* v = table->Find(CString(name).MakeUpper());
    if (!v) return 0;
    CString unresolved;
    v->GetVar(value, unresolved, suffix, context, 0);
    return 1;
  };
  s.SetListVariable = [](CModalSettingsBase* list, const CString& name, const CRiruVar& value, const CString& suffix,
                         CVTXcommand* context) -> int {
    CBoundRiruVarTree* table = ListTable(list, true);
    if (!table) return -1;
    const CString upper = CString(name).MakeUpper();
    CBoundRiruVar* v = table->Find(upper);
    if (!v) {
      v = new CBoundRiruVar(context ? context->GetOwner() : nullptr, upper);
      table->Insert(v);
    }
    try {
      v->SetVar(v->owner, value, suffix, context);
    } catch (...) {
      return 0;
    }
    return 1;
  };
  s.CreateTemporaryVariables = [](CVTXpart_program* program) -> int {
    if (!program || program->TemporaryVariables) return 0;
    program->TemporaryVariables = new CBoundRiruVarTree;
    return 1;
  };
  s.DeleteTemporaryVariables = [](CVTXpart_program* program) {
    if (!program) return;
    delete program->TemporaryVariables;
    program->TemporaryVariables = nullptr;
  };
  s.FindNamedFeatureReference = [](CModalSettingsBase* list, const CString& name) -> CVTXcommand* {
    CBoundRiruVarTree* table = ListTable(list, false);
    CBoundRiruVar* v = table ? table->Find(CString(name).MakeUpper()) : nullptr;
    if (!v || v->var.type != CRiruVar::FEATURE) return nullptr;
    return v->var.GetReferencedCommand();
  };

  CHelperServices& h = HelperServices();
  h.EvaluateReferenceId = [](CVTXpart_program* program, LPCWSTR id, CVTXcommand* context, CVTXcommand** found) -> int {
    if (found) *found = nullptr;
    std::unique_ptr<CParseTree> tree(ParseText(id));
    if (!tree) return -1;
    if (tree->type != TK_BRACE && tree->type != TK_PLUS) return 0;
    CRiruVar v = tree->Evaluate(context);
    if (found) *found = v.GetReferencedCommand();
    return 1;
  };
  h.HasFeatureReferenceTable = [](CVTXpart_program* program) -> int {
    CModalSettings* s = CModalSettings::Current(program);
    return s && s->VariableTable ? 1 : 0;
  };
  h.NormalizeIndexLists = [](CVTXpart_program* program, LPCWSTR id) {
    return ResolveIndexPath(id, program ? program->GetCurrentCommand() : nullptr);
  };
  h.FindFeatureReference = [](CVTXpart_program* program, LPCWSTR name) -> CVTXcommand* {
    CModalSettings* s = CModalSettings::Current(program);
    CBoundRiruVarTree* table = s ? s->VariableTable.get() : nullptr;
    CBoundRiruVar* v = table ? table->Find(CString(name).MakeUpper()) : nullptr;
    if (!v || v->var.type != CRiruVar::FEATURE) return nullptr;
    return v->var.GetReferencedCommand();
  };
  return true;
}();

}  // namespace
