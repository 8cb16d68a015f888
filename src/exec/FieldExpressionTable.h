#pragma once
// The expressions that drive command fields: one table per part program, keyed by
// command, field type (a D_TYPES code) and occurrence index. Commands hold only plain
// values; the table evaluates its expressions into their fields before they run.
#include <map>
#include <memory>
#include <vector>

#include "core/program/FieldExpressionTableBase.h"
#include "core/values/ParseTree.h"

class CArchive;
class CVTXcommand;
class CVTXpart_program;

// One driven field.
class CFieldExpression {
 public:
  // Deletes the tree, then parses the text again (null when it does not parse).
  void BuildFieldExpressionTree();
  // A different text replaces this one and is parsed and checked again.
  void SetFieldExpressionText(const CString& newText);
  // Parses when needed and records whether the text's references resolve.
  void ValidateFieldExpression();
  // Value kinds (0 to 4) are always in force; keyword kinds only when active.
  bool InForce() const { return kind < 5 || active; }

  CVTXcommand* command = nullptr;  // not owned
  int fieldType = 0;
  int index = 0;
  int active = 0;
  CString alternatives;
  unsigned char kind = 2;
  CString text;
  int referencesValid = 0;
  std::unique_ptr<CParseTree> tree;
};

class CFieldExpressionTable : public CFieldExpressionTableBase {
 public:
  int HasFieldExpression(CVTXcommand* command, int fieldType, int index) const;
  CString GetFieldExpressionText(CVTXcommand* command, int fieldType, int index) const;
  void RemoveFieldExpression(CVTXcommand* command, int fieldType, int index);
  void RemoveCommandFieldExpressions(CVTXcommand* command);
  void ClearFieldExpressions() { chains_.clear(); }
  // A literal text removes the field's expression and comes back unchanged; any other
  // text becomes the field's expression and comes back evaluated (when asked).
  CString ReadFieldExpression(CVTXcommand* command, int fieldType, int index, const CString& text, int kind,
                              int evaluate);
  // The value text of the field's expression (empty without one).
  CString EvaluateFieldExpression(CVTXcommand* command, int fieldType, int index, int kind);
  // Evaluates every expression of the command into its field.
  void ApplyFieldExpressions(CVTXcommand* command);
  int AreFieldExpressionsReady(CVTXcommand* command);
  int CommandHasExpressions(CVTXcommand* command);
  int FieldExpressionsReferenceCommand(CVTXcommand* command, CVTXcommand* other);
  int RenameInFieldExpressions(CVTXcommand* command, const CString& oldId, const CString& newId);
  void MarkFieldExpressionReferences(CVTXcommand* command);
  // Removes an entry whose text is GETSETTING("Current Alignment") (an older file's way
  // of recalling the current alignment); 1 when there was one.
  int TakeCurrentAlignmentExpression(CVTXcommand* command);
  // Stores or loads the command's block of the program file.
  void SerializeFieldExpressions(CArchive& ar, CVTXcommand* command);
  // The entry of a field, or null.
  CFieldExpression* Find(CVTXcommand* command, int fieldType, int index) const;

  CVTXcommand* currentCommand = nullptr;  // not owned: the command being read or evaluated
  int applying = 0;

 private:
  std::map<CVTXcommand*, std::vector<std::unique_ptr<CFieldExpression>>> chains_;  // in order of addition
};

// The program's table, made on first use; null without a program.
CFieldExpressionTable* FieldExpressionTableOf(CVTXpart_program* program);
// Outside double-quoted strings every character is upper-cased.
void NormalizeExpressionText(CString& text);
