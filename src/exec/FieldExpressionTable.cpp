#include "exec/FieldExpressionTable.h"

#include "core/command/CommandFlags.h"
#include "core/command/DTypes.h"
#include "core/command/command.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "exec/ExpressionParser.h"

CFieldExpressionTable* FieldExpressionTableOf(CVTXpart_program* program) {
  if (!program) return nullptr;
  if (!program->FieldExpressions) program->FieldExpressions = std::make_unique<CFieldExpressionTable>();
  return static_cast<CFieldExpressionTable*>(program->FieldExpressions.get());
}

void NormalizeExpressionText(CString& text) {
  CString out;
  bool quoted = false;
  for (int k = 0; k < text.GetLength(); ++k) {
    const wchar_t c = text[k];
    if (quoted) {
      out += c;
      // A quote closes the string unless one backslash (not two) stands before it.
      const bool escaped = k >= 1 && text[k - 1] == L'\\' && !(k >= 2 && text[k - 2] == L'\\');
      if (c == L'"' && !escaped) quoted = false;
      continue;
    }
    if (c == L'"') quoted = true;
    out += static_cast<wchar_t>(towupper(c));
  }
  text = out;
}

// ---------------------------------------------------------------- one entry

void CFieldExpression::BuildFieldExpressionTree() {
  CExpressionParser parser;
  tree.reset(parser.Parse(text));
}

void CFieldExpression::SetFieldExpressionText(const CString& newText) {
  if (newText == text) return;
  text = newText;
  BuildFieldExpressionTree();
  ValidateFieldExpression();
}

void CFieldExpression::ValidateFieldExpression() {
  if (!tree) BuildFieldExpressionTree();
  referencesValid = tree && tree->ValidateReferences(command, nullptr) ? 1 : 0;
}

// ---------------------------------------------------------------- table

CFieldExpression* CFieldExpressionTable::Find(CVTXcommand* command, int fieldType, int index) const {
  auto it = chains_.find(command);
  if (it == chains_.end()) return nullptr;
  for (const auto& e : it->second)
    if (e->fieldType == fieldType && e->index == index) return e.get();
  return nullptr;
}

int CFieldExpressionTable::HasFieldExpression(CVTXcommand* command, int fieldType, int index) const {
  return Find(command, fieldType, index) ? 1 : 0;
}

CString CFieldExpressionTable::GetFieldExpressionText(CVTXcommand* command, int fieldType, int index) const {
  CFieldExpression* e = Find(command, fieldType, index);
  return e ? e->text : CString();
}

void CFieldExpressionTable::RemoveFieldExpression(CVTXcommand* command, int fieldType, int index) {
  auto it = chains_.find(command);
  if (it == chains_.end()) return;
  auto& chain = it->second;
  for (auto e = chain.begin(); e != chain.end(); ++e)
    if ((*e)->fieldType == fieldType && (*e)->index == index) {
      chain.erase(e);
      break;
    }
  if (chain.empty()) chains_.erase(it);
}

void CFieldExpressionTable::RemoveCommandFieldExpressions(CVTXcommand* command) { chains_.erase(command); }

namespace {

// The value text of a value for a field of that kind.
CString ValueText(CVTXpart_program* program, const CRiruVar& value, int kind) {
  if (kind == 2) {
    CRiruVar real;
    real.ToDouble(value, 0);
    return CString(dblstr(program, real.d, L"%.16lf", 1, 0));
  }
  if (kind == 1 || kind >= 5) {
    CRiruVar text;
    text.FormatValue(program, value, 1);
    return text.str;
  }
  return CString();
}

bool IsNumberLiteral(const CParseTree* t) { return t && (t->type == TK_NUMBER || t->type == TK_UNSIGNED); }

}  // namespace

CString CFieldExpressionTable::ReadFieldExpression(CVTXcommand* command, int fieldType, int index,
                                                   const CString& text, int kind, int evaluate) {
  if (!command) return CString();
  CString work = text;
  NormalizeExpressionText(work);
  bool oneShot = false;
  if (!work.IsEmpty() && work[0] == L'`') {
    work = work.Mid(1);
    oneShot = true;
  }
  CExpressionParser parser;
  std::unique_ptr<CParseTree> tree(parser.Parse(work));
  if (!tree) {
    if (kind < 5) RemoveFieldExpression(command, fieldType, index);
    return text;
  }
  const bool literal =
      (kind == 2 && (IsNumberLiteral(tree.get()) || (tree->type == TK_NEGATE && IsNumberLiteral(tree->left)))) ||
      (kind == 1 && (IsNumberLiteral(tree.get()) || ((tree->type == TK_NAME || tree->type == TK_EXTNAME) &&
                                                      tree->IsUnresolvedReference(command) &&
                                                      !tree->ValidateReferences(command, nullptr))));
  if (literal) {
    RemoveFieldExpression(command, fieldType, index);
    return text;
  }
  CString value;
  if (tree->type == TK_GETHIT || tree->type == TK_HITREF) {
    currentCommand = command;
    value = work;
  } else if (evaluate) {
    if (kind >= 5) tree->ConvertFieldWord(command, fieldType, index);
    currentCommand = command;
    value = ValueText(command->GetOwner(), tree->Evaluate(command), kind);
  } else if (kind >= 5) {
    return CString();
  }
  if (oneShot) return value;
  CFieldExpression* e = Find(command, fieldType, index);
  if (!e) {
    auto fresh = std::make_unique<CFieldExpression>();
    fresh->command = command;
    fresh->fieldType = fieldType;
    fresh->index = index;
    fresh->kind = static_cast<unsigned char>(kind);
    e = fresh.get();
    chains_[command].push_back(std::move(fresh));
  }
  if (kind >= 5) e->active = value != work ? 1 : 0;
  e->SetFieldExpressionText(work);
  return value;
}

CString CFieldExpressionTable::EvaluateFieldExpression(CVTXcommand* command, int fieldType, int index, int kind) {
  CFieldExpression* e = Find(command, fieldType, index);
  if (!e) return CString();
  if (!e->tree) e->BuildFieldExpressionTree();
  if (!e->tree) {
    RemoveFieldExpression(command, fieldType, index);
    return CString();
  }
  if (kind >= 5) e->tree->ConvertFieldWord(command, fieldType, index);
  currentCommand = command;
  return ValueText(command->GetOwner(), e->tree->Evaluate(command), kind);
}

void CFieldExpressionTable::ApplyFieldExpressions(CVTXcommand* command) {
  auto it = chains_.find(command);
  if (it == chains_.end()) return;
  applying = 1;
  // The walk works on a list of fields: evaluating may remove entries.
  std::vector<std::pair<int, int>> fields;
  for (const auto& e : it->second)
    if (e->InForce()) fields.emplace_back(e->fieldType, e->index);
  for (const auto& [fieldType, index] : fields) {
    CFieldExpression* e = Find(command, fieldType, index);
    if (!e) continue;
    const int kind = e->kind;
    const CString value = EvaluateFieldExpression(command, fieldType, index, kind);
    if (value.IsEmpty() || kind >= 5) continue;
    CVTXcommand* made = command->read_text(value, static_cast<D_TYPES::D_TYPE>(fieldType), index);
    delete made;
  }
  applying = 0;
}

int CFieldExpressionTable::AreFieldExpressionsReady(CVTXcommand* command) {
  auto it = chains_.find(command);
  if (it == chains_.end()) return 1;
  for (const auto& e : it->second) {
    if (!e->InForce()) continue;
    if (!e->tree) e->BuildFieldExpressionTree();
    if (e->tree && !e->tree->AreReferencesReady(command, 0)) return 0;
  }
  return 1;
}

int CFieldExpressionTable::CommandHasExpressions(CVTXcommand* command) {
  auto it = chains_.find(command);
  if (it == chains_.end()) return 0;
  for (const auto& e : it->second)
    if (e->InForce() && (!e->tree || e->tree->RefersForward(command))) return 1;
  return 0;
}

int CFieldExpressionTable::FieldExpressionsReferenceCommand(CVTXcommand* command, CVTXcommand* other) {
  if (!other || other->bit(ISSEARCHID)) return 0;
  auto it = chains_.find(command);
  if (it == chains_.end()) return 0;
  const CString id = other->get_id(0, 0);
  for (const auto& e : it->second) {
    if (!e->InForce()) continue;
    if (!e->tree) e->BuildFieldExpressionTree();
    if (e->tree && e->tree->RefersToId(id)) return 1;
  }
  return 0;
}

int CFieldExpressionTable::RenameInFieldExpressions(CVTXcommand* command, const CString& oldId, const CString& newId) {
  auto it = chains_.find(command);
  if (it == chains_.end()) return 0;
  int changed = 0;
  for (const auto& e : it->second) {
    if (!e->InForce()) continue;
    if (!e->tree) e->BuildFieldExpressionTree();
    CString rewritten = e->text;
    if (e->tree && e->tree->ReplaceId(oldId, newId, rewritten) && rewritten != e->text) {
      e->SetFieldExpressionText(rewritten);
      changed = 1;
    }
  }
  return changed;
}

void CFieldExpressionTable::MarkFieldExpressionReferences(CVTXcommand* command) {
  auto it = chains_.find(command);
  if (it == chains_.end()) return;
  for (const auto& e : it->second) {
    if (!e->InForce()) continue;
    if (!e->tree) e->BuildFieldExpressionTree();
    if (e->tree) e->tree->MarkReferencedCommands(command, 0);
  }
}

int CFieldExpressionTable::TakeCurrentAlignmentExpression(CVTXcommand* command) {
  auto it = chains_.find(command);
  if (it == chains_.end()) return 0;
  for (const auto& e : it->second) {
    CString compact = e->text;
    compact.Remove(L' ');
    if (compact.CompareNoCase(L"GETSETTING(\"CURRENTALIGNMENT\")") == 0) {
      RemoveFieldExpression(command, e->fieldType, e->index);
      return 1;
    }
  }
  return 0;
}

void CFieldExpressionTable::SerializeFieldExpressions(CArchive& ar, CVTXcommand* command) {
  const int schema = GetPRGSchema(command->GetOwner());
  if (ar.IsStoring()) {
    auto it = chains_.find(command);
    int count = 0;
    if (it != chains_.end())
      for (const auto& e : it->second) count += e->InForce() ? 1 : 0;
    ar << count;
    if (!count) return;
    for (const auto& e : it->second) {
      if (!e->InForce()) continue;
      ar << e->fieldType << e->index << e->text << static_cast<int>(e->kind);
      if (schema >= 802) ar << e->referencesValid;
    }
    return;
  }
  int count = 0;
  ar >> count;
  for (int k = 0; k < count; ++k) {
    auto e = std::make_unique<CFieldExpression>();
    e->command = command;
    int kind = 2;
    ar >> e->fieldType >> e->index >> e->text;
    if (schema >= 114) ar >> kind;
    e->kind = static_cast<unsigned char>(kind);
    e->active = kind >= 5 ? 1 : 0;
    e->referencesValid = 1;
    if (schema >= 802) ar >> e->referencesValid;
    chains_[command].push_back(std::move(e));
  }
}

void CParseTree::ConvertFieldWord(CVTXcommand* command, int fieldType, int fieldIndex) {
  if (type != TK_NAME || !command) return;
  CFieldExpressionTable* table = FieldExpressionTableOf(command->GetOwner());
  CFieldExpression* e = table ? table->Find(command, fieldType, fieldIndex) : nullptr;
  if (!e || e->kind < 5) return;
  // The field's keywords are separated by character 1.
  int from = 0;
  const CString& words = e->alternatives;
  while (from <= words.GetLength()) {
    int end = words.Find(L'\x01', from);
    if (end < 0) end = words.GetLength();
    if (end > from && words.Mid(from, end - from).CompareNoCase(text) == 0) {
      type = TK_STRING;
      return;
    }
    from = end + 1;
  }
}
