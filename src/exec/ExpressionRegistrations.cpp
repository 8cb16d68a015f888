// What the expression language answers through the core's service tables: parsing,
// evaluation, reference checks and variables.
#include <memory>

#include "core/command/CommandServices.h"
#include "core/helpers/MessageBox.h"
#include "core/program/ProgramAutomation.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "exec/ExpressionParser.h"
#include "exec/ExpressionReferences.h"
#include "exec/FieldExpressionTable.h"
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

  // ---- the field expressions of commands ----
  auto table = [](CVTXpart_program* p) { return FieldExpressionTableOf(p); };
  s.AreFieldExpressionsReady = [](CVTXpart_program* p, CVTXcommand* c) -> int {
    return p ? FieldExpressionTableOf(p)->AreFieldExpressionsReady(c) : 0;
  };
  s.ApplyFieldExpressions = [](CVTXpart_program* p, CVTXcommand* c) {
    if (p) FieldExpressionTableOf(p)->ApplyFieldExpressions(c);
  };
  s.ExpressionsReferenceCommand = [](CVTXpart_program* p, CVTXcommand* c, CVTXcommand* other) -> int {
    return p ? FieldExpressionTableOf(p)->FieldExpressionsReferenceCommand(c, other) : 0;
  };
  s.HasFieldExpression = [](CVTXpart_program* p, CVTXcommand* c, int type, int index) -> int {
    return p ? FieldExpressionTableOf(p)->HasFieldExpression(c, type, index) : 0;
  };
  s.RemoveFieldExpression = [](CVTXpart_program* p, CVTXcommand* c, int type, int index) {
    if (p) FieldExpressionTableOf(p)->RemoveFieldExpression(c, type, index);
  };
  s.ReadFieldExpression = [](CVTXpart_program* p, CVTXcommand* c, int type, int index, const CString& text, int kind,
                             int evaluate) {
    return p ? FieldExpressionTableOf(p)->ReadFieldExpression(c, type, index, text, kind, evaluate) : CString();
  };
  s.FieldExpressionKind = [](CVTXpart_program* p, CVTXcommand* c, int type, int index) -> int {
    CFieldExpression* e = p ? FieldExpressionTableOf(p)->Find(c, type, index) : nullptr;
    return e ? e->kind : -1;
  };
  (void)table;
  CCommandServices& cs = CommandServices();
  cs.SerializeFieldExpressions = [](CVTXpart_program* p, CArchive& ar, CVTXcommand* c) {
    if (p) FieldExpressionTableOf(p)->SerializeFieldExpressions(ar, c);
    else SerializeFieldExpressionsDefault(p, ar, c);
  };
  cs.RemoveCommandFieldExpressions = [](CVTXpart_program* p, CVTXcommand* c) {
    if (p && p->FieldExpressions) FieldExpressionTableOf(p)->RemoveCommandFieldExpressions(c);
  };
  cs.MarkExpressionReferences = [](CVTXpart_program* p, CVTXcommand* c) {
    if (p) FieldExpressionTableOf(p)->MarkFieldExpressionReferences(c);
  };

  MessageBoxServices().FieldExpressionsBusy = [](CVTXpart_program* p) -> int {
    return p && p->FieldExpressions ? FieldExpressionTableOf(p)->applying : 0;
  };
  ProgramAutomationServices().ListVariableScope = [](CModalSettingsBase* list) -> CVTXcommand* {
    return list ? list->VariableScope : nullptr;
  };
  ProgramAutomationServices().SetListVariableScope = [](CModalSettingsBase* list, CVTXcommand* scope) {
    if (list) list->VariableScope = scope;
  };

  CHelperServices& h = HelperServices();
  h.QuietEvaluationFlag = [](CVTXpart_program* p) -> int* { return p ? &p->QuietEvaluation : nullptr; };
  // A free text evaluated through the scratch field of the command, which keeps nothing.
  h.EvaluateTextExpression = [](CVTXpart_program* p, LPCWSTR text, CVTXcommand* command, CString* value) -> bool {
    if (!p || !text || !command) return false;
    std::unique_ptr<CParseTree> tree(ParseText(text));
    if (!tree || !tree->ValidateReferences(command, nullptr)) return false;
    CFieldExpressionTable* t = FieldExpressionTableOf(p);
    const CString result = t->ReadFieldExpression(command, 0, 0xFFFF, text, 1, 1);
    t->RemoveFieldExpression(command, 0, 0xFFFF);
    if (value) *value = result;
    return true;
  };
  h.ExpressionRefersTo = [](CVTXpart_program* p, CVTXcommand* c, CVTXcommand* target) -> int {
    return p ? FieldExpressionTableOf(p)->FieldExpressionsReferenceCommand(c, target) : 0;
  };
  h.RenameExpressionReferences = [](CVTXpart_program* p, CVTXcommand* c, LPCWSTR oldId, LPCWSTR newId) {
    if (p) FieldExpressionTableOf(p)->RenameInFieldExpressions(c, oldId, newId);
  };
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
