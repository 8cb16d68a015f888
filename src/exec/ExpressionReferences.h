#pragma once
// References of expressions to what lies outside them: variables, feature data and
// commands named in braces.
#include "core/values/ParseTree.h"

class CModalSettings;

// The variable table expressions use at the command: the execution's while it runs,
// else the program's temporary table (null when neither exists).
CBoundRiruVarTree* VariableTableAt(CVTXcommand* command, bool create);
// The value of an identifier (a variable, possibly with member and element steps).
CRiruVar ReadIdentifier(const CParseTree* node, CVTXcommand* command);
// The value of a data reference such as CIR1.X, or of a variable with a member path.
CRiruVar ReadDataReference(const CParseTree* node, CVTXcommand* command);
// The feature named by the text in braces, or by the value of that text.
CRiruVar ReadPointer(const CString& text, CVTXcommand* command);
// The value a variable has at the command when nothing executes: the commands before
// it that set it are replayed.
CRiruVar FindVariableValue(const CString& variable, CVTXcommand* command);
// The index expression at the start of `text` (after an optional "["), evaluated for
// the command as an integer; the text loses it and the separators after it. `error`
// is set when no index can be taken.
int EvaluateNextIndex(CString& text, CVTXcommand* command, int& error);
// The path with each bracketed list of index expressions replaced by their values.
CString ResolveIndexPath(const CString& path, CVTXcommand* command);
