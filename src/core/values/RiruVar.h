#pragma once
// The one value type of the expression language: an integer, a real, a point or
// vector, a string, a reference to a feature command, an array of values, a reference
// to another value, a user function (an expression kept for later) or a structure of
// named members, chosen by `type`.
//
// The value lives here, below the program's commands, so that every folder can hold
// and pass values. Its lifecycle, its text, feature references, arrays and member
// tables are defined here; the operators and built-in functions (the members after
// "operations of the language" below) are defined by the expression language in
// `exec`, and only code that evaluates expressions calls them.
#include "geometry/core/Point3.h"
#include "platform/afx/CArray.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;
class CParseTree;
class CRiruVarArray;
class CBoundRiruVar;
class CBoundRiruVarTree;

class CRiruVar {
 public:
  enum : unsigned { INTEGER = 0, REAL = 1, POINT = 2, STRING = 3, FEATURE = 4, ARRAY = 5, REFERENCE = 6,
                    FUNCTION = 7, STRUCTURE = 8 };

  // An integer 0 with no text.
  CRiruVar() = default;
  // Default construction, then assignment.
  CRiruVar(const CRiruVar& other) { *this = other; }
  // Clears this value, copies `i`, the payload of the source's kind (deeply for arrays,
  // user functions and structures), `type` and `keepText`; the display text of a kind
  // whose payload is not a text stays as it was.
  CRiruVar& operator=(const CRiruVar& other);
  ~CRiruVar();

  // Frees the owned payload, forgets a referred value and makes this the integer 0;
  // d, str, pt, cmd and keepText keep their contents.
  void Clear();

  // This value becomes the text of `source` (a string; an array stays an array of texts
  // unless `whole` is 1). Reals use the program's decimal places.
  void FormatValue(CVTXpart_program* program, CRiruVar source, int whole);
  // "(" the element texts separated by blanks ")" of an array value.
  CString FormatList(CVTXpart_program* program) const;
  // A feature reference to the command: 1, or 0 (integer 0) when its ID cannot be read.
  int SetFeatureReference(CVTXcommand* command);
  // The command of a feature reference while it still exists in its program; otherwise
  // this value becomes integer 0 and the answer is null.
  CVTXcommand* GetReferencedCommand();
  // This value becomes a user function holding a deep copy of the tree.
  void SetUserFunction(const CParseTree* tree);
  // Small constructors for callers that build values by hand.
  static CRiruVar Integer(int value);
  static CRiruVar Real(double value);
  static CRiruVar String(const CString& text);
  static CRiruVar Point(const CPoint3& point);

  // ---- operations of the language (defined by the expression language) ----
  // Each clears this value first, takes its operands by value and leaves integer 0 (or
  // an empty text) for input it cannot use; a throw is turned into 0 by the evaluator.
  void ConvertNumericText();
  void ResolveOperand();
  void Add(CRiruVar a, CRiruVar b, CVTXpart_program* program);
  void Subtract(CRiruVar a, CRiruVar b);
  void Multiply(CRiruVar a, CRiruVar b);
  void Divide(CRiruVar a, CRiruVar b);
  void Modulo(CRiruVar a, CRiruVar b);
  void Power(CRiruVar a, CRiruVar b);
  void Negate(CRiruVar a);
  void Equal(CRiruVar a, CRiruVar b);
  void EqualNoCase(CRiruVar a, CRiruVar b);
  void NotEqual(CRiruVar a, CRiruVar b);
  void Greater(CRiruVar a, CRiruVar b);
  void GreaterOrEqual(CRiruVar a, CRiruVar b);
  void Less(CRiruVar a, CRiruVar b);
  void LessOrEqual(CRiruVar a, CRiruVar b);
  void And(CRiruVar a, CRiruVar b, CVTXpart_program* program);
  void Or(CRiruVar a, CRiruVar b);
  void Not(CRiruVar a);
  void Abs(CRiruVar a);
  void Acos(CRiruVar a);
  void Asin(CRiruVar a);
  void Atan(CRiruVar a);
  void Cos(CRiruVar a);
  void Sin(CRiruVar a);
  void Tan(CRiruVar a);
  void DegToRad(CRiruVar a);
  void RadToDeg(CRiruVar a);
  void Exp(CRiruVar a);
  void Ln(CRiruVar a);
  void Log(CRiruVar a);
  void Sqrt(CRiruVar a);
  void Round(CRiruVar a, CVTXpart_program* program);
  void ToDouble(CRiruVar a, int sum);
  void ToInteger(CRiruVar a, int sum);
  void Cross(CRiruVar a, CRiruVar b);
  void Dot(CRiruVar a, CRiruVar b);
  void AngleBetween(CRiruVar a, CRiruVar b);
  void Unit(CRiruVar a);
  void Delta(CRiruVar p, CRiruVar v, CRiruVar distance);
  void MakePoint(CRiruVar x, CRiruVar y, CRiruVar z, int sum);
  void PolarPoint(CRiruVar radius, CRiruVar angle, CRiruVar height, CVTXpart_program* program);
  void VecX(CRiruVar a);
  void VecY(CRiruVar a);
  void VecZ(CRiruVar a);
  void ToMachine(CRiruVar a, CVTXpart_program* program);
  void ToPart(CRiruVar a, CVTXpart_program* program);
  void Max(CRiruVar a);
  void Min(CRiruVar a);
  void MaxIndex(CRiruVar a);
  void MinIndex(CRiruVar a);
  void Sum(CRiruVar a);
  void SortUp(CRiruVar a);
  void SortDown(CRiruVar a);
  void MaxIndices(CRiruVar a);
  void MinIndices(CRiruVar a);
  void Chr(CRiruVar a);
  void Ord(CRiruVar a, CVTXpart_program* program);
  void Format(CRiruVar format, CRiruVar value, CVTXpart_program* program);
  void Left(CRiruVar text, CRiruVar count, CVTXpart_program* program);
  void Right(CRiruVar text, CRiruVar count, CVTXpart_program* program);
  void Mid(CRiruVar text, CRiruVar start, CRiruVar count, CVTXpart_program* program);
  void Element(CRiruVar n, CRiruVar delimiter, CRiruVar text, CVTXpart_program* program);
  void Index(CRiruVar text, CRiruVar pattern, CVTXpart_program* program);
  void Len(CRiruVar a, CVTXpart_program* program);
  void Upper(CRiruVar a, CVTXpart_program* program);
  void Lower(CRiruVar a, CVTXpart_program* program);
  void DateValue(CRiruVar a, CVTXpart_program* program);
  void CallUserFunction(const CParseTree* call, CVTXcommand* command, const CRiruVar* function);

  int i = 0;
  double d = 0.0;
  CString str;                         // a string's value, a feature's ID, the display text
  CPoint3 pt;
  CRiruVarArray* array = nullptr;      // owned while type is ARRAY
  CBoundRiruVarTree* members = nullptr;  // owned while type is STRUCTURE
  CRiruVar* ref = nullptr;             // not owned: the value a reference stands for
  CParseTree* func = nullptr;          // owned while type is FUNCTION
  int keepText = 0;                    // nonzero: a string is never read back as a number
  CVTXcommand* cmd = nullptr;          // not owned: the part program owns its commands
  unsigned type = INTEGER;
  // A feature reference also keeps its command's unique ID and program, so that a
  // deleted command is noticed without touching it.
  ULONGLONG cmdUID = 0;
  CVTXpart_program* cmdProgram = nullptr;
};

// The elements of an array value; language index = position + lowerBound.
class CRiruVarArray : public CArray<CRiruVar, const CRiruVar&> {
 public:
  CRiruVarArray() = default;
  explicit CRiruVarArray(int bound) : lowerBound(bound) {}
  // Same elements (copied deeply) and lower bound.
  void CopyFrom(const CRiruVarArray& other) {
    if (this == &other) return;
    Copy(other);
    lowerBound = other.lowerBound;
  }
  // The language index of the last element (lowerBound - 1 when empty).
  int UpperIndex() const { return lowerBound + static_cast<int>(GetSize()) - 1; }

  int lowerBound = 1;
};

// A variable or structure member: a name bound to a value.
class CBoundRiruVar {
 public:
  CBoundRiruVar(CVTXpart_program* owner, const CString& name) : owner(owner), binding(name) {}
  // Name and value of `other`; the value is written through SetVar with an empty path.
  CBoundRiruVar(const CBoundRiruVar& other);
  CBoundRiruVar& operator=(const CBoundRiruVar&) = delete;

  // Reads the value at `path` below var (members, "[i]" elements, point coordinates,
  // calls of a stored user function); see the expression language.
  void GetVar(CRiruVar& result, CString& unresolved, CString path, CVTXcommand* command, int copyWhenStuck);
  // Writes the value at `path` below var, making structures and arrays on the way.
  void SetVar(CVTXpart_program* program, const CRiruVar& value, CString path, CVTXcommand* command);

  CVTXpart_program* owner;  // not owned
  CString binding;
  CRiruVar var;
};

// Named values ordered by name (case-sensitive): the members of a structure and the
// variable tables of a program and of an execution. A B-tree of nodes with 6 entries
// and 7 links; the root object never moves. The table owns its entries.
class CBoundRiruVarTree {
 public:
  CBoundRiruVarTree() = default;
  CBoundRiruVarTree(const CBoundRiruVarTree&) = delete;
  CBoundRiruVarTree& operator=(const CBoundRiruVarTree&) = delete;
  ~CBoundRiruVarTree();

  // Inserts in name order without looking for a duplicate (callers Find first). 1.
  int Insert(CBoundRiruVar* entry);
  CBoundRiruVar* Find(const CString& name) const;
  CBoundRiruVar* First() const;
  CBoundRiruVar* Next(const CBoundRiruVar* entry) const;
  int GetCount() const;
  // A new table with a copy of every entry.
  CBoundRiruVarTree* Clone() const;
  // "( .NAME: text ... )" of the members, values by FormatValue with `whole`.
  CString Format(CVTXpart_program* program, int whole) const;

  // ---- defined by the expression language ----
  // 1 when both are structures with the same names and EQUAL values.
  static int IsEqual(const CRiruVar& a, const CRiruVar& b);
  void GetValue(CRiruVar& result, CString& unresolved, CString path, CVTXcommand* command, int copyWhenStuck);
  void SetValue(const CRiruVar& value, CString path, CVTXcommand* command);

  static constexpr int kEntries = 6;

 private:
  struct Node {
    CBoundRiruVar* entries[kEntries + 1] = {};  // one spare slot while a node splits
    Node* links[kEntries + 2] = {};
    int count = 0;
  };
  // Inserts below `node`; on a split returns the right node and the middle entry.
  static Node* InsertInto(Node* node, CBoundRiruVar* entry, CBoundRiruVar** middle);
  static void Destroy(Node* node);
  static int CountOf(const Node* node);

  Node root_;
};
