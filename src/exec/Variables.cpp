// Variables: reading and writing a value through a path of members, elements and
// point coordinates, and calls of user functions.
#include <memory>

#include "core/command/command.h"
#include "exec/ElementWise.h"
#include "exec/ExpressionParser.h"
#include "exec/ExpressionReferences.h"

namespace {

// User functions calling themselves stop at this depth with integer 0.
constexpr int kMaxCallDepth = 64;
thread_local int callDepth = 0;

bool StartsElement(const CString& p) { return !p.IsEmpty() && (iswdigit(p[0]) || p[0] == L'['); }

// A coordinate of a point by member name; false for any other name.
bool PointMember(const CPoint3& pt, const CString& name, CRiruVar& r) {
  if (name == L"X" || name == L"I") r = CRiruVar::Real(pt.x);
  else if (name == L"Y" || name == L"J") r = CRiruVar::Real(pt.y);
  else if (name == L"Z" || name == L"K") r = CRiruVar::Real(pt.z);
  else if (name == L"XYZ" || name == L"IJK") r = CRiruVar::Point(pt);
  else return false;
  return true;
}

void DropClosingBracket(CString& t) {
  if (!t.IsEmpty() && t[0] == L']') t = t.Mid(1);
}

CRiruVar NewArray(int lowerBound) {
  CRiruVar v;
  v.array = new CRiruVarArray(lowerBound);
  v.type = CRiruVar::ARRAY;
  return v;
}

CRiruVar NewStructure() {
  CRiruVar v;
  v.members = new CBoundRiruVarTree;
  v.type = CRiruVar::STRUCTURE;
  return v;
}

void GetElement(CRiruVarArray& arr, CRiruVar& r, CString& u, int index, CString t, CVTXcommand* c, int f);
void SetElement(CRiruVarArray& arr, int index, const CRiruVar& v, CString t, CVTXcommand* c);

// Calls `function` with the arguments of the call written in `path`.
void CallStored(CRiruVar& r, CString& u, const CString& path, const CRiruVar& function, CVTXcommand* c) {
  CExpressionParser parser;
  std::unique_ptr<CParseTree> tree(parser.Parse(path));
  if (tree && tree->type == TK_CALL) r.CallUserFunction(tree.get(), c, &function);
  else u = path;
}

// After an element: ".member", a call, or nothing.
void FollowElement(const CRiruVar& e, CRiruVar& r, CString& u, CString t, CVTXcommand* c, int f) {
  const int at = t.FindOneOf(L".(");
  if (at < 0) {
    r = e;
    return;
  }
  if (t[at] == L'.') {
    const CString rest = t.Mid(at + 1);
    if (e.type == CRiruVar::STRUCTURE) e.members->GetValue(r, u, rest, c, f);
    else if (e.type == CRiruVar::POINT) PointMember(e.pt, rest, r);
    else {
      u = rest;
      if (f) r = e;
    }
    return;
  }
  if (e.type == CRiruVar::FUNCTION) CallStored(r, u, L"F" + t.Mid(at), e, c);
  else u = t;
}

void GetElement(CRiruVarArray& arr, CRiruVar& r, CString& u, int index, CString t, CVTXcommand* c, int f) {
  const long long position = static_cast<long long>(index) - arr.lowerBound;
  if (position < 0 || position >= arr.GetSize()) return;
  const CRiruVar e = arr.GetAt(static_cast<INT_PTR>(position));
  int error = 0;
  CString probe = t;
  const bool more = !probe.IsEmpty() && probe[0] != L']';
  const int next = more ? EvaluateNextIndex(probe, c, error) : 0;
  if (more && !error) {
    if (e.type == CRiruVar::ARRAY) GetElement(*e.array, r, u, next, probe, c, f);
    else {
      u = t;
      if (f) r = e;
    }
    return;
  }
  DropClosingBracket(t);
  FollowElement(e, r, u, t, c, f);
}

void SetElement(CRiruVarArray& arr, int index, const CRiruVar& v, CString t, CVTXcommand* c) {
  long long position = static_cast<long long>(index) - arr.lowerBound;
  // An absurd index is refused instead of growing the array that far.
  const long long size = arr.GetSize();
  const long long grown = position < 0 ? size - position : position >= size ? position + 1 : size;
  if (grown > kMaxArrayElements) throw ExpressionFailure();
  if (position < 0) {
    arr.InsertAt(0, CRiruVar(), static_cast<INT_PTR>(-position));
    arr.lowerBound = index;
    position = 0;
  } else if (position >= size) {
    arr.SetSize(static_cast<INT_PTR>(position + 1));
  }
  CRiruVar e = arr.GetAt(static_cast<INT_PTR>(position));
  int error = 0;
  CString probe = t;
  const bool more = !probe.IsEmpty() && probe[0] != L']';
  const int next = more ? EvaluateNextIndex(probe, c, error) : 0;
  if (more && !error) {
    if (e.type != CRiruVar::ARRAY) e = NewArray(next);
    SetElement(*e.array, next, v, probe, c);
    arr.SetAt(static_cast<INT_PTR>(position), e);
    return;
  }
  DropClosingBracket(t);
  const int dot = t.Find(L'.');
  if (dot >= 0) {
    if (e.type != CRiruVar::STRUCTURE) e = NewStructure();
    e.members->SetValue(v, t.Mid(dot + 1), c);
    arr.SetAt(static_cast<INT_PTR>(position), e);
    return;
  }
  arr.SetAt(static_cast<INT_PTR>(position), v);
}

}  // namespace

void CBoundRiruVar::GetVar(CRiruVar& r, CString& u, CString p, CVTXcommand* c, int f) {
  if (p.IsEmpty()) {
    r = var;
    return;
  }
  if (StartsElement(p)) {
    int error = 0;
    const int index = EvaluateNextIndex(p, c, error);
    if (error) return;
    if (var.type == CRiruVar::ARRAY) GetElement(*var.array, r, u, index, p, c, f);
    else {
      u = p;
      if (f) r = var;
    }
    return;
  }
  if (var.type == CRiruVar::STRUCTURE) {
    var.members->GetValue(r, u, p, c, f);
    return;
  }
  if (var.type == CRiruVar::POINT) {
    PointMember(var.pt, p, r);
    return;
  }
  u = p;
  if (f) r = var;
}

void CBoundRiruVar::SetVar(CVTXpart_program* program, const CRiruVar& value, CString p, CVTXcommand* c) {
  owner = program;
  if (p.IsEmpty()) {
    var = value;
    return;
  }
  if (StartsElement(p)) {
    int error = 0;
    const int index = EvaluateNextIndex(p, c, error);
    if (error) {
      var = value;
      return;
    }
    if (var.type != CRiruVar::ARRAY) var = NewArray(index);
    SetElement(*var.array, index, value, p, c);
    return;
  }
  if (var.type != CRiruVar::STRUCTURE) var = NewStructure();
  var.members->SetValue(value, p, c);
}

void CBoundRiruVarTree::GetValue(CRiruVar& r, CString& u, CString path, CVTXcommand* c, int f) {
  const int at = path.FindOneOf(L".([");
  const CString name = at < 0 ? path : path.Left(at);
  CBoundRiruVar* entry = Find(name);
  if (!entry) return;
  if (at < 0) {
    r = entry->var;
    return;
  }
  const CString rest = path.Mid(at + 1);
  const CRiruVar& v = entry->var;
  switch (path[at]) {
    case L'.':
      if (v.type == CRiruVar::STRUCTURE) v.members->GetValue(r, u, rest, c, f);
      else if (v.type == CRiruVar::POINT) PointMember(v.pt, rest, r);
      else {
        u = rest;
        if (f) r = v;
      }
      break;
    case L'(':
      if (v.type == CRiruVar::FUNCTION) CallStored(r, u, path, v, c);
      else u = path;
      break;
    default: {
      if (v.type != CRiruVar::ARRAY) {
        u = rest;
        if (f) r = v;
        break;
      }
      CString t = rest;
      int error = 0;
      const int index = EvaluateNextIndex(t, c, error);
      if (error) r = v;
      else GetElement(*v.array, r, u, index, t, c, f);
      break;
    }
  }
}

void CBoundRiruVarTree::SetValue(const CRiruVar& value, CString path, CVTXcommand* c) {
  const int at = path.FindOneOf(L".[");
  const CString name = at < 0 ? path : path.Left(at);
  const CString rest = at < 0 ? CString() : path.Mid(at + 1);
  CBoundRiruVar* entry = Find(name);
  if (!entry) {
    entry = new CBoundRiruVar(c ? c->GetOwner() : nullptr, name);
    Insert(entry);
  }
  if (at < 0) {
    entry->var = value;
    return;
  }
  if (path[at] == L'.') {
    if (entry->var.type == CRiruVar::INTEGER && entry->var.i == 0) entry->var = NewStructure();
    if (entry->var.type == CRiruVar::STRUCTURE) entry->var.members->SetValue(value, rest, c);
    return;
  }
  CString t = rest;
  int error = 0;
  const int index = EvaluateNextIndex(t, c, error);
  if (entry->var.type == CRiruVar::INTEGER && entry->var.i == 0) entry->var = NewArray(error ? 0 : index);
  if (entry->var.type == CRiruVar::ARRAY) SetElement(*entry->var.array, error ? 0 : index, value, t, c);
}

// ---------------------------------------------------------------- user functions

namespace {

bool IsBoundary(wchar_t c) {
  return (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

// Puts the argument in place of the parameter everywhere in the body below `node`.
void SubstituteParameter(CVTXcommand* command, const CString& name, const CParseTree* argument, CParseTree* node,
                         int depth, CParseTree* parent, bool onRight) {
  if (!node) return;
  if (depth > 0 && node->type == TK_NAME && node->text.CompareNoCase(name) == 0) {
    CParseTree* copy = argument->Clone();
    (onRight ? parent->right : parent->left) = copy;
    delete node;
    return;
  }
  if (node->type == TK_EXTNAME) {
    CRiruVar value;
    CExpressionParser parser;
    std::unique_ptr<CParseTree> parsed(parser.Parse(argument->text));
    CString by = argument->text;
    if (parsed) {
      value.FormatValue(command ? command->GetOwner() : nullptr, argument->EvaluateNode(command), 1);
      by = value.str;
    }
    CString t = node->text, out;
    const CString upper = CString(t).MakeUpper(), key = CString(name).MakeUpper();
    int from = 0;
    for (int at = upper.Find(key, from); at >= 0; at = upper.Find(key, from)) {
      const int end = at + key.GetLength();
      const bool startOk = at == 0 || IsBoundary(t[at - 1]);
      const bool endOk = end == t.GetLength() || IsBoundary(t[end]);
      out += t.Mid(from, at - from) + (startOk && endOk ? by : t.Mid(at, key.GetLength()));
      from = end;
    }
    node->text = out + t.Mid(from);
  }
  if (node->type == TK_HIT) {
    const int open = node->text.Find(L'['), close = node->text.Find(L']');
    if (open >= 0 && close > open && node->text.Mid(open + 1, close - open - 1).CompareNoCase(name) == 0) {
      CRiruVar n;
      n.ToInteger(argument->EvaluateNode(command), 0);
      CString number;
      number.Format(L"%d", n.i);
      node->text = node->text.Left(open + 1) + number + node->text.Mid(close);
    }
  }
  if (depth > 0 && node->type == TK_CALL && node->text.CompareNoCase(name) == 0) node->text = argument->text;
  SubstituteParameter(command, name, argument, node->left, depth + 1, node, false);
  SubstituteParameter(command, name, argument, node->right, depth + 1, node, true);
}

}  // namespace

void CRiruVar::CallUserFunction(const CParseTree* call, CVTXcommand* command, const CRiruVar* function) {
  if (!call || callDepth >= kMaxCallDepth) return;
  struct Depth {
    Depth() { ++callDepth; }
    ~Depth() { --callDepth; }
  } depth;
  CRiruVar found;
  if (!function) {
    const int paren = call->text.Find(L'(');
    CParseTree name(TK_NAME, paren < 0 ? call->text : call->text.Left(paren));
    found = name.EvaluateNode(command);
    function = &found;
  }
  if (function->type != FUNCTION || !function->func) return;
  std::unique_ptr<CParseTree> copy(function->func->Clone());
  // The body hangs below a holder so that a parameter standing alone can be replaced.
  CParseTree holder;
  holder.right = copy->right;
  copy->right = nullptr;
  const CParseTree* formal = copy->left;
  const CParseTree* actual = call->right;
  const CParseTree* link = call->left;
  while (formal && actual) {
    if (formal->type != TK_NAME) return;
    SubstituteParameter(command, formal->text, actual, holder.right, 1, &holder, true);
    formal = formal->left;
    actual = link ? link->right : nullptr;
    link = link ? link->left : nullptr;
  }
  if (formal || actual) return;
  *this = holder.right ? holder.right->EvaluateNode(command) : CRiruVar();
}
