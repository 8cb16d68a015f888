#pragma once
// The readers that every command's RIRU input (postin) shares: they turn the field
// texts of a RIRU statement into plain texts, numbers, command references and
// expression texts a command can store.
#include <map>
#include <vector>

#include "platform/afx/CString.h"

class CVTXcommand;
class CVTXpart_program;

// What the RIRU translator keeps while it reads a file; it hands the program a pointer
// to it for the time of the translation.
struct CRiruImportTables {
  std::vector<CString> Statements;                   // read so far, oldest first
  std::map<CString, CString> FeatureTable;           // label -> defining statement
  std::map<CString, CString> ToleranceTable;
  CVTXcommand* MacroCommand = nullptr;               // the subroutine start being built
  CString MacroName;
  std::map<CString, std::vector<CString>> MacroArguments;  // macro name -> argument names
  bool LocalDefinitionUsed = false;
};

// The text without one enclosing pair of single quotes.
CString StripSingleQuotes(const CString& text);
// RIRU quoting ('it''s') to expression quoting ("it's").
CString RiruQuotesToExpressionQuotes(const CString& text);
CString EvalExpressionText(CVTXpart_program* program, CVTXcommand* command, int type, int index, const CString& text,
                           bool keepQuotes);
double EvalExpressionDouble(CVTXpart_program* program, CVTXcommand* command, int type, int index,
                            const CString& text);
CString PostinParseExpression(CVTXpart_program* program, const CString& text);
CString PostinBracketRefExpr(CVTXpart_program* program, const CString& text, bool evaluate);
CVTXcommand* PostinFindCommand(CVTXpart_program* program, const CString& id, int wholeProgram, int direction,
                               CVTXcommand* start, int expressionId);
CString PostinFeatureRefExpr(CVTXpart_program* program, CVTXcommand* command, int type, int index,
                             const CString& text, bool literal);
CString PostinDimRefExpr(CVTXpart_program* program, const CString& label, const CString& keyword);

