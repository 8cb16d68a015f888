#include "core/command/RiruInputReaders.h"

#include <cwchar>

#include "core/command/command.h"
#include "core/helpers/search_id.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

namespace {
// The field-expression table reads the text in number mode (2) or text mode (1), with
// evaluation on; without the table the text stays as it is.
CString Read(CVTXpart_program* p, CVTXcommand* c, int type, int index, const CString& text, bool numberMode) {
  auto read = ProgramServices().ReadFieldExpression;
  return read ? read(p, c, type, index, text, numberMode ? 2 : 1, 1) : text;
}

CString SingleReference(const CString& name) { return L"F(\"" + name + L"\")"; }
CString IndexedReference(const CString& label, const CString& element) {
  return L"F1(\"" + label + L"\"," + element + L")";
}

// Label and element of "NAME[ELEMENT]" when both brackets stand after the first character.
bool SplitIndexed(const CString& text, CString& label, CString& element) {
  const int open = text.Find(L'['), close = text.Find(L']');
  if (open <= 0 || close <= 0) return false;
  label = text.Left(open);
  element = close > open ? text.Mid(open + 1, close - open - 1) : CString();
  return true;
}

// The fields of a statement: "LABEL=MAJOR/F1,F2" gives LABEL, MAJOR, F1, F2; `major`
// is the position of the major word.
std::vector<CString> Fields(const CString& statement, int& major) {
  std::vector<CString> out;
  major = 0;
  CString current;
  for (int i = 0; i < statement.GetLength(); ++i) {
    const wchar_t c = statement[i];
    if (c == L'=' || c == L'/' || c == L',') {
      out.push_back(current.Trim());
      if (c == L'=') major = static_cast<int>(out.size());
      current = CString();
    } else {
      current += c;
    }
  }
  out.push_back(current.Trim());
  return out;
}
}  // namespace

CString StripSingleQuotes(const CString& text) {
  if (text.IsEmpty() || text[0] != L'\'' || text[text.GetLength() - 1] != L'\'') return text;
  CString t = text.Mid(1);
  return t.Left(t.GetLength() - 1);
}

CString RiruQuotesToExpressionQuotes(const CString& text) {
  CString out;
  bool inside = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c != L'\'') {
      out += c;
      continue;
    }
    if (!inside) {
      inside = true;
      out += L'"';
    } else if (i + 1 < text.GetLength() && text[i + 1] == L'\'') {
      out += L'\'';
      ++i;
    } else {
      inside = false;
      out += L'"';
    }
  }
  return out;
}

CString EvalExpressionText(CVTXpart_program* p, CVTXcommand* c, int type, int index, const CString& text,
                           bool keepQuotes) {
  return Read(p, c, type, index, keepQuotes ? text : RiruQuotesToExpressionQuotes(text), false);
}

double EvalExpressionDouble(CVTXpart_program* p, CVTXcommand* c, int type, int index, const CString& text) {
  const CString value = Read(p, c, type, index, text, true);
  return std::wcstod(value.GetString(), nullptr);
}

CString PostinParseExpression(CVTXpart_program* p, const CString& text) {
  if (!p || !p->CurrentCommand || !ProgramServices().ReadFieldExpression) return text;
  const int savedImport = p->ImportMode;
  p->ImportMode = 1;
  const CString value = Read(p, p->CurrentCommand, 0, 65535, text, false);
  // The scratch field only served the evaluation: the command keeps no expression.
  if (auto remove = ProgramServices().RemoveFieldExpression) remove(p, p->CurrentCommand, 0, 65535);
  p->ImportMode = savedImport;
  return value;
}

CString PostinBracketRefExpr(CVTXpart_program* p, const CString& text, bool evaluate) {
  if (text.IsEmpty()) return text;
  if (text[0] == L'@') return evaluate ? PostinParseExpression(p, text.Mid(1)) : text.Mid(1);
  if (!p || !p->LabelReferenceMode) return text;
  CString label, element;
  const CString ref = SplitIndexed(text, label, element) ? IndexedReference(label, element) : SingleReference(text);
  return evaluate ? PostinParseExpression(p, ref) : ref;
}

CVTXcommand* PostinFindCommand(CVTXpart_program* p, const CString& idText, int wholeProgram, int direction,
                               CVTXcommand* start, int expressionId) {
  CString id = idText;
  id.Trim();
  CVTXcommand* found = search_id(p, id.GetString(), wholeProgram, direction, start, expressionId, 0);
  CVTXcommand* reference = start ? start : (p ? p->CurrentCommand : nullptr);
  if (found && reference && !found->CommandExecutionArmsMatchMyExecutionArms(reference) && found->GetPrev()) {
    CVTXcommand* other = search_id(p, id.GetString(), 0, 0, found->GetPrev(), expressionId, 0);
    if (other && other->CommandExecutionArmsMatchMyExecutionArms(reference)) return other;
  }
  return found;
}

CString PostinFeatureRefExpr(CVTXpart_program* p, CVTXcommand* c, int type, int index, const CString& text,
                             bool literal) {
  if (!text.IsEmpty() && text[0] == L'@') return EvalExpressionText(p, c, type, index, text.Mid(1), false);
  if (text.Left(6) == L"GETHIT") return EvalExpressionText(p, c, type, index, text, false);
  if (literal || !p || !p->LabelReferenceMode) return text;
  if (CRiruImportTables* t = p->RiruImport; t && t->MacroCommand) {
    auto it = t->MacroArguments.find(t->MacroName);
    if (it != t->MacroArguments.end())
      for (const CString& arg : it->second)
        if (arg == text) {
          const int open = text.Find(L'[');
          const CString name = open > 0 ? text.Left(open) : text;
          return EvalExpressionText(p, c, type, index, (type == 2 ? L"F_" : L"FA_") + name, false);
        }
  }
  CString label, element;
  const CString ref = SplitIndexed(text, label, element) ? IndexedReference(label, element) : SingleReference(text);
  return EvalExpressionText(p, c, type, index, ref, false);
}

CString PostinDimRefExpr(CVTXpart_program* p, const CString& label, const CString& keyword) {
  CRiruImportTables* t = p ? p->RiruImport : nullptr;
  if (!t) return CString();
  t->LocalDefinitionUsed = false;
  const std::map<CString, CString>* table =
      keyword == L"FEAT" ? &t->FeatureTable : (keyword == L"TOL" ? &t->ToleranceTable : nullptr);
  if (table) {
    auto it = table->find(label);
    if (it != table->end()) return it->second;
  }
  int localMarker = -1;
  for (int i = 0; i < static_cast<int>(t->Statements.size()); ++i)
    if (t->Statements[i].Find(L"VTX_START_LOCAL_DEFINITIONS") >= 0) localMarker = i;
  for (int i = static_cast<int>(t->Statements.size()) - 1; i >= 0; --i) {
    int major = 0;
    const std::vector<CString> fields = Fields(t->Statements[i], major);
    if (major >= static_cast<int>(fields.size()) || fields[major] != keyword) continue;
    const int at = keyword == L"GAUGE" ? major + 3 : major - 1;
    if (at < 0 || at >= static_cast<int>(fields.size()) || fields[at] != label) continue;
    if (localMarker >= 0 && i > localMarker) t->LocalDefinitionUsed = true;
    return t->Statements[i];
  }
  return CString();
}
