// The operators of the expression language: operand resolution, numeric text, the
// arithmetic operators, the comparisons and the logical operators.
#include <climits>
#include <cmath>
#include <cwchar>
#include <memory>

#include "core/helpers/NumberFormat.h"
#include "exec/ElementWise.h"
#include "exec/ExpressionParser.h"

namespace {

using V = CRiruVar;

bool IsNumber(const V& v) { return v.type == V::INTEGER || v.type == V::REAL; }
bool IsScalarOrPoint(const V& v) { return IsNumber(v) || v.type == V::POINT; }
double AsReal(const V& v) { return v.type == V::INTEGER ? v.i : v.type == V::REAL ? v.d : v.pt.Length(); }

// Integer arithmetic wraps at 32 bits without overflow in the language of C++.
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
int WrapSub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
int WrapMul(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }

// Truncation toward zero to 32 bits; out of range and NaN saturate.
int Truncate(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT_MAX;
  if (x <= -2147483648.0) return INT_MIN;
  return static_cast<int>(x);
}

int Remainder(int a, int b) {
  if (b == 0) throw ExpressionFailure();
  if (b == -1) return 0;  // also INT_MIN % -1
  return a % b;
}

CString NumberText(CVTXpart_program* program, const V& v) {
  if (v.type == V::POINT) {
    CString s;
    s.Format(L"<%s, %s, %s>", static_cast<LPCWSTR>(CString(dblstr(program, v.pt.x))),
             static_cast<LPCWSTR>(CString(dblstr(program, v.pt.y))),
             static_cast<LPCWSTR>(CString(dblstr(program, v.pt.z))));
    return s;
  }
  if (v.type == V::STRING) return v.str;
  return CString(dblstr(program, AsReal(v)));
}

void Prepare(V& a, V& b) {
  a.ResolveOperand();
  b.ResolveOperand();
  a.ConvertNumericText();
  b.ConvertNumericText();
}

bool Truth(const V& v) {
  switch (v.type) {
    case V::INTEGER: return v.i != 0;
    case V::REAL: return v.d != 0.0;
    case V::POINT: return v.pt.Length() != 0.0;
    case V::STRING: return !v.str.IsEmpty();
    default: return false;
  }
}

}  // namespace

void CRiruVar::ConvertNumericText() {
  if (type != STRING || keepText) return;
  CString text = str;
  if (!text.IsEmpty() && text[0] == L'-') text = text.Mid(1);
  CExpressionParser parser;
  std::unique_ptr<CParseTree> tree(parser.Parse(text));
  if (!tree || tree->type != TK_NUMBER) return;
  // A literal without a fraction reads as an integer, with one as a real.
  const bool whole = str.Find(L'.') < 0;
  if (whole) {
    const long long n = std::wcstoll(str, nullptr, 10);
    if (n >= INT_MIN && n <= INT_MAX) {
      i = static_cast<int>(n);
      type = INTEGER;
      return;
    }
  }
  d = std::wcstod(str, nullptr);
  type = REAL;
}

void CRiruVar::ResolveOperand() {
  for (int hops = 0; type == REFERENCE && ref && hops < 64; ++hops) *this = CRiruVar(*ref);
  if (type == FEATURE || type == FUNCTION) Clear();
}

void CRiruVar::Add(CRiruVar a, CRiruVar b, CVTXpart_program* program) {
  Clear();
  Prepare(a, b);
  if (a.type == ARRAY || b.type == ARRAY) {
    // With only the right operand an array, every element e becomes e + left.
    if (a.type != ARRAY) std::swap(a, b);
    ApplyBinary(*this, a, b, [program](V& r, const V& x, const V& y) { r.Add(x, y, program); });
    return;
  }
  if (a.type == INTEGER && b.type == INTEGER) {
    i = WrapAdd(a.i, b.i);
  } else if (IsNumber(a) && IsNumber(b)) {
    d = AsReal(a) + AsReal(b);
    type = REAL;
  } else if (IsScalarOrPoint(a) && IsScalarOrPoint(b)) {
    pt = a.type == POINT && b.type == POINT ? a.pt + b.pt : a.type == POINT ? a.pt + AsReal(b) : b.pt + AsReal(a);
    type = POINT;
  } else if ((a.type == STRING && (IsScalarOrPoint(b) || b.type == STRING)) ||
             (b.type == STRING && IsScalarOrPoint(a))) {
    str = NumberText(program, a) + NumberText(program, b);
    type = STRING;
    keepText = a.keepText && b.keepText ? 1 : 0;
  }
}

void CRiruVar::Subtract(CRiruVar a, CRiruVar b) {
  Clear();
  Prepare(a, b);
  if (a.type == ARRAY || b.type == ARRAY) {
    ApplyBinary(*this, a, b, [](V& r, const V& x, const V& y) { r.Subtract(x, y); });
    return;
  }
  if (a.type == INTEGER && b.type == INTEGER) {
    i = WrapSub(a.i, b.i);
  } else if (IsNumber(a) && IsNumber(b)) {
    d = AsReal(a) - AsReal(b);
    type = REAL;
  } else if (IsScalarOrPoint(a) && IsScalarOrPoint(b)) {
    pt = a.type == POINT && b.type == POINT ? a.pt - b.pt
         : a.type == POINT                  ? a.pt - CPoint3(AsReal(b), AsReal(b), AsReal(b))
                                            : CPoint3(AsReal(a), AsReal(a), AsReal(a)) - b.pt;
    type = POINT;
  } else if (a.type == STRING && b.type == STRING) {
    // The first occurrence goes, with the one character after it.
    const int at = a.str.Find(b.str);
    str = at < 0 ? a.str : a.str.Left(at) + a.str.Mid(at + b.str.GetLength() + 1);
    type = STRING;
  }
}

void CRiruVar::Multiply(CRiruVar a, CRiruVar b) {
  Clear();
  Prepare(a, b);
  if (a.type == ARRAY || b.type == ARRAY) {
    ApplyBinary(*this, a, b, [](V& r, const V& x, const V& y) { r.Multiply(x, y); });
    return;
  }
  if (a.type == INTEGER && b.type == INTEGER) {
    i = WrapMul(a.i, b.i);
  } else if (IsNumber(a) && IsNumber(b)) {
    d = AsReal(a) * AsReal(b);
    type = REAL;
  } else if (IsScalarOrPoint(a) && IsScalarOrPoint(b)) {
    if (a.type == POINT && b.type == POINT) {
      pt = a.pt;
      pt *= b.pt;
    } else {
      pt = a.type == POINT ? a.pt * AsReal(b) : b.pt * AsReal(a);
    }
    type = POINT;
  }
}

void CRiruVar::Divide(CRiruVar a, CRiruVar b) {
  Clear();
  Prepare(a, b);
  if (a.type == ARRAY || b.type == ARRAY) {
    ApplyBinary(*this, a, b, [](V& r, const V& x, const V& y) { r.Divide(x, y); });
    return;
  }
  if (a.type == INTEGER && b.type == INTEGER) {
    if (b.i == 0) throw ExpressionFailure();
    i = b.i == -1 ? WrapSub(0, a.i) : a.i / b.i;  // INT_MIN / -1 wraps to INT_MIN
  } else if (IsNumber(a) && IsNumber(b)) {
    d = AsReal(a) / AsReal(b);
    type = REAL;
  } else if (IsScalarOrPoint(a) && IsScalarOrPoint(b)) {
    if (a.type == POINT && b.type == POINT) {
      pt = a.pt;
      pt /= b.pt;
    } else if (a.type == POINT) {
      const double s = AsReal(b);
      pt = s == 0.0 ? CPoint3() : CPoint3(a.pt.x / s, a.pt.y / s, a.pt.z / s);
    } else {
      const double s = AsReal(a);
      pt = CPoint3(s / b.pt.x, s / b.pt.y, s / b.pt.z);
    }
    type = POINT;
  }
}

void CRiruVar::Modulo(CRiruVar a, CRiruVar b) {
  Clear();
  Prepare(a, b);
  if (a.type == ARRAY || b.type == ARRAY) {
    ApplyBinary(*this, a, b, [](V& r, const V& x, const V& y) { r.Modulo(x, y); });
    return;
  }
  if (IsNumber(a) && IsNumber(b)) {
    i = Remainder(a.type == INTEGER ? a.i : Truncate(a.d), b.type == INTEGER ? b.i : Truncate(b.d));
  } else if (IsScalarOrPoint(a) && IsScalarOrPoint(b)) {
    auto t = [](const V& v, double c) { return v.type == POINT ? Truncate(c) : v.type == INTEGER ? v.i : Truncate(v.d); };
    pt.x = Remainder(t(a, a.pt.x), t(b, b.pt.x));
    pt.y = Remainder(t(a, a.pt.y), t(b, b.pt.y));
    pt.z = Remainder(t(a, a.pt.z), t(b, b.pt.z));
    type = POINT;
  }
}

void CRiruVar::Power(CRiruVar a, CRiruVar b) {
  Clear();
  Prepare(a, b);
  if (a.type == ARRAY || b.type == ARRAY) {
    ApplyBinary(*this, a, b, [](V& r, const V& x, const V& y) { r.Power(x, y); });
    return;
  }
  type = REAL;
  if (IsNumber(a) && IsNumber(b)) {
    d = std::pow(AsReal(a), AsReal(b));
  } else if (a.type == POINT && IsScalarOrPoint(b)) {
    const CPoint3 e = b.type == POINT ? b.pt : CPoint3(AsReal(b), AsReal(b), AsReal(b));
    pt = CPoint3(std::pow(a.pt.x, e.x), std::pow(a.pt.y, e.y), std::pow(a.pt.z, e.z));
    type = POINT;
  }
}

void CRiruVar::Negate(CRiruVar a) {
  Clear();
  a.ResolveOperand();
  switch (a.type) {
    case INTEGER: i = WrapSub(0, a.i); break;
    case REAL:
      d = -a.d;
      type = REAL;
      break;
    case POINT:
      pt = -a.pt;
      type = POINT;
      break;
    case STRING: *this = a; break;
    case ARRAY: ApplyUnary(*this, a, [](V& r, const V& x) { r.Negate(x); }); break;
    default: break;
  }
}

// ---------------------------------------------------------------- comparisons

void CRiruVar::Equal(CRiruVar a, CRiruVar b) {
  Clear();
  a.ConvertNumericText();
  b.ConvertNumericText();
  if (a.type == ARRAY) {
    i = b.type == ARRAY && a.array && b.array && a.array->GetSize() == b.array->GetSize();
    return;
  }
  if (b.type == ARRAY) return;
  if (a.type == STRUCTURE || b.type == STRUCTURE) {
    i = CBoundRiruVarTree::IsEqual(a, b);
    return;
  }
  switch (a.type) {
    case INTEGER:
      if (b.type == INTEGER) i = a.i == b.i;
      else if (IsScalarOrPoint(b)) i = static_cast<double>(a.i) == AsReal(b);
      break;
    case REAL:
    case POINT:
      if (a.type == POINT && b.type == POINT) i = a.pt == b.pt;
      else if (IsScalarOrPoint(b)) i = AsReal(a) == AsReal(b);
      break;
    case STRING: i = b.type == STRING && a.str == b.str; break;
    case FEATURE: i = b.type == FEATURE && a.cmd == b.cmd; break;
    default: break;
  }
}

void CRiruVar::EqualNoCase(CRiruVar a, CRiruVar b) {
  Clear();
  a.ConvertNumericText();
  b.ConvertNumericText();
  if (a.type == ARRAY || b.type == ARRAY) {
    if (a.type != ARRAY || b.type != ARRAY || !a.array || !b.array || a.array->GetSize() != b.array->GetSize())
      return;
    for (INT_PTR k = 0; k < a.array->GetSize(); ++k) {
      CRiruVar same;
      same.EqualNoCase(a.array->GetAt(k), b.array->GetAt(k));
      if (!same.i) return;
    }
    i = 1;
    return;
  }
  if (a.type == STRING && b.type == STRING) {
    i = a.str.CompareNoCase(b.str) == 0;
    return;
  }
  Equal(a, b);
}

void CRiruVar::NotEqual(CRiruVar a, CRiruVar b) {
  Clear();
  Prepare(a, b);
  if (a.type == ARRAY) {
    i = b.type != ARRAY || !a.array || !b.array || a.array->GetSize() != b.array->GetSize();
    return;
  }
  if (b.type == ARRAY) {
    i = 1;
    return;
  }
  if (a.type == STRUCTURE || b.type == STRUCTURE) {
    i = a.type == STRUCTURE && b.type == STRUCTURE && !CBoundRiruVarTree::IsEqual(a, b);
    return;
  }
  CRiruVar same;
  same.Equal(a, b);
  i = !same.i;
}

namespace {

// `>` (inclusive: `>=`) after resolution and numeric text.
int Greater(V a, V b, bool inclusive) {
  Prepare(a, b);
  if (a.type == V::ARRAY) {
    if (b.type != V::ARRAY || !a.array || !b.array) return 0;
    return inclusive ? a.array->GetSize() >= b.array->GetSize() : a.array->GetSize() > b.array->GetSize();
  }
  if (b.type == V::ARRAY) return 0;
  if (IsScalarOrPoint(a) && IsScalarOrPoint(b)) {
    if (a.type == V::INTEGER && b.type == V::INTEGER) return inclusive ? a.i >= b.i : a.i > b.i;
    const double x = AsReal(a), y = AsReal(b);
    return inclusive ? x >= y : x > y;  // NaN: false
  }
  if (a.type == V::STRING && b.type == V::STRING) {
    const int c = a.str.Compare(b.str);
    return inclusive ? c >= 0 : c > 0;
  }
  return 0;
}

// `<` and `<=` of two arrays compare sizes; otherwise they negate `>=` and `>`.
int Less(V a, V b, bool inclusive) {
  V ra = a, rb = b;
  Prepare(ra, rb);
  if (ra.type == V::ARRAY) {
    if (rb.type != V::ARRAY || !ra.array || !rb.array) return 0;
    return inclusive ? ra.array->GetSize() <= rb.array->GetSize() : ra.array->GetSize() < rb.array->GetSize();
  }
  if (rb.type == V::ARRAY) return 0;
  return !Greater(a, b, !inclusive);
}

}  // namespace

void CRiruVar::Greater(CRiruVar a, CRiruVar b) {
  Clear();
  i = ::Greater(a, b, false);
}

void CRiruVar::GreaterOrEqual(CRiruVar a, CRiruVar b) {
  Clear();
  i = ::Greater(a, b, true);
}

void CRiruVar::Less(CRiruVar a, CRiruVar b) {
  Clear();
  i = ::Less(a, b, false);
}

void CRiruVar::LessOrEqual(CRiruVar a, CRiruVar b) {
  Clear();
  i = ::Less(a, b, true);
}

// ---------------------------------------------------------------- logic

void CRiruVar::And(CRiruVar a, CRiruVar b, CVTXpart_program* program) {
  Clear();
  Prepare(a, b);
  if (a.type == ARRAY || b.type == ARRAY) {
    if (a.type != ARRAY) std::swap(a, b);
    ApplyBinary(*this, a, b, [program](V& r, const V& x, const V& y) { r.And(x, y, program); });
    return;
  }
  if (a.type == STRUCTURE) return;
  if ((a.type == STRING && (IsScalarOrPoint(b) || b.type == STRING)) || (b.type == STRING && IsScalarOrPoint(a))) {
    str = NumberText(program, a) + NumberText(program, b);
    type = STRING;
    return;
  }
  if (a.type == STRING) {  // with a structure
    type = STRING;
    return;
  }
  if (b.type == STRUCTURE) return;
  i = Truth(a) && Truth(b);
}

void CRiruVar::Or(CRiruVar a, CRiruVar b) {
  Clear();
  Prepare(a, b);
  if (a.type == ARRAY || b.type == ARRAY) {
    ApplyBinary(*this, a, b, [](V& r, const V& x, const V& y) { r.Or(x, y); });
    return;
  }
  if (a.type == STRUCTURE || b.type == STRUCTURE) return;
  i = Truth(a) || Truth(b);
}

void CRiruVar::Not(CRiruVar a) {
  Clear();
  a.ResolveOperand();
  switch (a.type) {
    case INTEGER: i = a.i == 0; break;
    case REAL:
      d = a.d == 0.0 ? 1.0 : 0.0;
      type = REAL;
      break;
    case POINT:
      pt = -a.pt;
      type = POINT;
      break;
    case STRING: *this = a; break;
    case ARRAY: ApplyUnary(*this, a, [](V& r, const V& x) { r.Not(x); }); break;
    default: break;
  }
}

int CBoundRiruVarTree::IsEqual(const CRiruVar& a, const CRiruVar& b) {
  if (a.type != CRiruVar::STRUCTURE || b.type != CRiruVar::STRUCTURE || !a.members || !b.members) return 0;
  if (a.members->GetCount() != b.members->GetCount()) return 0;
  for (CBoundRiruVar* e = a.members->First(); e; e = a.members->Next(e)) {
    CBoundRiruVar* other = b.members->Find(e->binding);
    if (!other) return 0;
    CRiruVar same;
    same.EqualNoCase(e->var, other->var);
    if (!same.i) return 0;
  }
  return 1;
}
