#pragma once
// One node of a parsed expression: a text, a node type (the token number of the
// expression language, 1 to 122) and two owned children. The tree and its questions
// about texts (which feature IDs it names, renaming them) live here beside the value
// type; parsing, evaluation and the reference checks against a program are defined
// by the expression language in `exec`.
#include "core/values/RiruVar.h"
#include "platform/afx/CString.h"

class CVTXcommand;
class CVTXpart_program;
class CStringList;

class CParseTree {
 public:
  CParseTree() = default;
  CParseTree(unsigned nodeType, const CString& nodeText) : text(nodeText), type(nodeType) {}
  CParseTree(const CParseTree&) = delete;
  CParseTree& operator=(const CParseTree&) = delete;
  // Deletes the left subtree, then the right one.
  ~CParseTree();

  // A deep copy of this node and everything below it.
  CParseTree* Clone() const;
  // True when this node or any below refers to the feature ID (case ignored): a query
  // call's identifier, a data or hit reference's ID part, a pointer reference's text.
  bool RefersToId(const CString& id) const;
  // Rewrites in `expression` the references this tree makes to oldId as newId; true
  // when the tree refers to oldId at all. An empty newId rewrites nothing.
  bool ReplaceId(const CString& oldId, const CString& newId, CString& expression) const;

  // ---- defined by the expression language ----
  // The value in the context of the command (integer 0 for a null command).
  CRiruVar Evaluate(CVTXcommand* command) const;
  // The recursive evaluator; every failure inside it gives integer 0.
  CRiruVar EvaluateNode(CVTXcommand* command) const;
  // True when every name of the tree resolves at the command; `extraNames` count as
  // variables (may be null).
  bool ValidateReferences(CVTXcommand* command, CStringList* extraNames) const;
  // True when the tree, as an assignment's left side, names something writable.
  bool IsValidDataReference(CVTXcommand* command, CVTXcommand* known = nullptr);
  // Writes a value through the reference this tree is (a variable, a feature datum).
  int AssignToReference(const CRiruVar& value, CVTXcommand* command, int flag, CVTXcommand* known = nullptr) const;
  // Marks the commands the tree refers to for execution.
  void MarkReferencedCommands(CVTXcommand* command, int flag, CVTXcommand* known = nullptr) const;
  // Marks the command when a node refers to the ID.
  void MarkCommandIfRefersTo(CVTXcommand* command, const CString& id) const;
  // True when a command the tree refers to comes later in the program.
  bool RefersForward(CVTXcommand* command) const;
  // False while a command the tree refers to is still executing.
  bool AreReferencesReady(CVTXcommand* command, int flag) const;
  // An identifier that is one of the field's keywords becomes a string literal.
  void ConvertFieldWord(CVTXcommand* command, int fieldType, int fieldIndex);
  // True when a data reference or identifier names nothing at the command.
  bool IsUnresolvedReference(CVTXcommand* command);

  CString text;
  unsigned type = 0;
  CParseTree* left = nullptr;   // owned
  CParseTree* right = nullptr;  // owned
};

// Splits a reference text at its first "." outside square brackets.
void SplitDataReference(const CString& reference, CString& id, CString& extension);
// Compares two variable paths (name, ".member" and "[index]" steps) ignoring case;
// see the expression language for what a and b say.
bool MatchVariablePaths(const CString& first, const CString& second, int& a, int& b);
