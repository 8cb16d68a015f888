// The built-in functions of the expression language on numbers, points, arrays and
// text.
#include <climits>
#include <cmath>
#include <cwchar>

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "core/command/command.h"
#include "exec/ElementWise.h"
#include "exec/ModalSettings.h"

namespace {

using V = CRiruVar;

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

double LeadingNumber(const CString& s) { return std::wcstod(s, nullptr); }

int Truncate(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT_MAX;
  if (x <= -2147483648.0) return INT_MIN;
  return static_cast<int>(x);
}

// The one-argument numeric functions share their treatment of argument types.
template <class F>
void Numeric(V& result, V a, F f, bool structureGivesInteger) {
  result.Clear();
  a.ResolveOperand();
  switch (a.type) {
    case V::INTEGER:
    case V::REAL:
      result.d = f(a.type == V::INTEGER ? static_cast<double>(a.i) : a.d);
      result.type = V::REAL;
      break;
    case V::POINT:
      result.pt = CPoint3(f(a.pt.x), f(a.pt.y), f(a.pt.z));
      result.type = V::POINT;
      break;
    case V::STRING:
      result.d = f(LeadingNumber(a.str));
      result.type = V::REAL;
      break;
    case V::ARRAY: ApplyUnary(result, a, [&](V& r, const V& e) { Numeric(r, e, f, structureGivesInteger); }); break;
    default:
      if (!structureGivesInteger) result.type = V::REAL;
      break;
  }
}

CModalSettings* ExecutionOf(CVTXpart_program* program) { return CModalSettings::Current(program); }

}  // namespace

void CRiruVar::Abs(CRiruVar a) {
  a.ResolveOperand();
  if (a.type == INTEGER) {
    Clear();
    i = a.i == INT_MIN ? INT_MIN : (a.i < 0 ? -a.i : a.i);
    return;
  }
  Numeric(*this, a, [](double x) { return std::fabs(x); }, true);
}
void CRiruVar::Acos(CRiruVar a) {
  Numeric(*this, a, [](double x) { return std::acos(x > 1.0 ? 1.0 : x < -1.0 ? -1.0 : x); }, false);
}
void CRiruVar::Asin(CRiruVar a) { Numeric(*this, a, [](double x) { return std::asin(x); }, true); }
void CRiruVar::Atan(CRiruVar a) { Numeric(*this, a, [](double x) { return std::atan(x); }, true); }
void CRiruVar::Cos(CRiruVar a) { Numeric(*this, a, [](double x) { return std::cos(x); }, true); }
void CRiruVar::Sin(CRiruVar a) { Numeric(*this, a, [](double x) { return std::sin(x); }, false); }
void CRiruVar::Tan(CRiruVar a) { Numeric(*this, a, [](double x) { return std::tan(x); }, false); }
void CRiruVar::DegToRad(CRiruVar a) { Numeric(*this, a, [](double x) { return x * kDegToRad; }, true); }
void CRiruVar::RadToDeg(CRiruVar a) { Numeric(*this, a, [](double x) { return x * kRadToDeg; }, false); }
void CRiruVar::Exp(CRiruVar a) { Numeric(*this, a, [](double x) { return std::exp(x); }, false); }
void CRiruVar::Ln(CRiruVar a) { Numeric(*this, a, [](double x) { return std::log(x); }, false); }
void CRiruVar::Log(CRiruVar a) { Numeric(*this, a, [](double x) { return std::log10(x); }, false); }
void CRiruVar::Sqrt(CRiruVar a) {
  Numeric(*this, a, [](double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }, false);
}

void CRiruVar::Round(CRiruVar a, CVTXpart_program* program) {
  Clear();
  a.ResolveOperand();
  if (a.type == ARRAY) {
    ApplyUnary(*this, a, [program](V& r, const V& e) { r.Round(e, program); });
    return;
  }
  CRiruVar sum;
  sum.Add(a, CRiruVar::Real(0.5), program);
  type = REAL;
  switch (sum.type) {
    case INTEGER: d = std::floor(static_cast<double>(sum.i)); break;
    case REAL: d = std::floor(sum.d); break;
    case POINT:
      pt = CPoint3(std::floor(sum.pt.x), std::floor(sum.pt.y), std::floor(sum.pt.z));
      type = POINT;
      break;
    case STRING: d = std::floor(LeadingNumber(sum.str)); break;
    default: break;
  }
}

void CRiruVar::ToDouble(CRiruVar a, int sum) {
  Clear();
  a.ResolveOperand();
  type = REAL;
  switch (a.type) {
    case INTEGER: d = a.i; break;
    case REAL: d = a.d; break;
    case POINT: d = a.pt.Length(); break;
    case STRING: d = LeadingNumber(a.str); break;
    case ARRAY:
      if (sum == 1) {
        for (INT_PTR k = 0; a.array && k < a.array->GetSize(); ++k) {
          CRiruVar e;
          e.ToDouble(a.array->GetAt(k), 1);
          d += e.d;
        }
      } else {
        ApplyUnary(*this, a, [](V& r, const V& e) { r.ToDouble(e, 0); });
      }
      break;
    default: break;
  }
}

void CRiruVar::ToInteger(CRiruVar a, int sum) {
  Clear();
  switch (a.type) {
    case INTEGER: i = a.i; break;
    case REAL: i = Truncate(a.d); break;
    case POINT: i = Truncate(a.pt.Length()); break;
    case STRING: {
      const long long n = std::wcstoll(a.str, nullptr, 10);
      i = n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
      break;
    }
    case ARRAY:
      if (sum == 1) {
        for (INT_PTR k = 0; a.array && k < a.array->GetSize(); ++k) {
          CRiruVar e;
          e.ToInteger(a.array->GetAt(k), 1);
          i = static_cast<int>(static_cast<unsigned>(i) + static_cast<unsigned>(e.i));
        }
      } else {
        ApplyUnary(*this, a, [](V& r, const V& e) { r.ToInteger(e, 0); });
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- points

namespace {

template <class F>
void TwoPoints(V& result, V a, V b, F f, void (V::*self)(V, V)) {
  result.Clear();
  a.ResolveOperand();
  b.ResolveOperand();
  if (a.type == V::ARRAY || b.type == V::ARRAY) {
    ApplyBinary(result, a, b, [self](V& r, const V& x, const V& y) { (r.*self)(x, y); });
    return;
  }
  f(result, a, b);
}

}  // namespace

void CRiruVar::Cross(CRiruVar a, CRiruVar b) {
  TwoPoints(*this, a, b, [](V& r, const V& x, const V& y) {
    r.type = POINT;
    if (x.type == POINT && y.type == POINT) r.pt = x.pt.UnitCross(y.pt);
  }, &CRiruVar::Cross);
}

void CRiruVar::Dot(CRiruVar a, CRiruVar b) {
  TwoPoints(*this, a, b, [](V& r, const V& x, const V& y) {
    r.type = REAL;
    if (x.type == POINT && y.type == POINT) r.d = x.pt.x * y.pt.x + x.pt.y * y.pt.y + x.pt.z * y.pt.z;
  }, &CRiruVar::Dot);
}

void CRiruVar::AngleBetween(CRiruVar a, CRiruVar b) {
  TwoPoints(*this, a, b, [](V& r, const V& x, const V& y) {
    r.type = REAL;
    if (x.type != POINT || y.type != POINT) return;
    double c = (x.pt.x * y.pt.x + x.pt.y * y.pt.y + x.pt.z * y.pt.z) / (x.pt.Length() * y.pt.Length());
    if (c > 1.0) c = 1.0;
    if (c < -1.0) c = -1.0;
    r.d = std::acos(c) * kRadToDeg;
  }, &CRiruVar::AngleBetween);
}

void CRiruVar::Unit(CRiruVar a) {
  Clear();
  a.ResolveOperand();
  if (a.type == ARRAY) {
    ApplyUnary(*this, a, [](V& r, const V& e) { r.Unit(e); });
    return;
  }
  type = POINT;
  if (a.type == POINT) {
    pt = a.pt;
    pt.Normalize();
  }
}

void CRiruVar::Delta(CRiruVar p, CRiruVar v, CRiruVar distance) {
  Clear();
  CRiruVar dist;
  dist.ToDouble(distance, 0);
  if (p.type == ARRAY || v.type == ARRAY || dist.type == ARRAY) {
    ApplyThree(*this, p, v, dist, [](V& r, const V& a, const V& b, const V& c) { r.Delta(a, b, c); });
    return;
  }
  type = POINT;
  if (p.type == POINT && v.type == POINT) {
    CPoint3 dir = v.pt;
    dir.Normalize();
    pt = p.pt + dir * dist.d;
  }
}

void CRiruVar::MakePoint(CRiruVar x, CRiruVar y, CRiruVar z, int sum) {
  Clear();
  CRiruVar rx, ry, rz;
  rx.ToDouble(x, sum);
  ry.ToDouble(y, sum);
  rz.ToDouble(z, sum);
  if (rx.type == ARRAY || ry.type == ARRAY || rz.type == ARRAY) {
    ApplyThree(*this, rx, ry, rz, [](V& r, const V& a, const V& b, const V& c) { r.MakePoint(a, b, c, 0); });
    return;
  }
  pt = CPoint3(rx.d, ry.d, rz.d);
  type = POINT;
}

void CRiruVar::PolarPoint(CRiruVar radius, CRiruVar angle, CRiruVar height, CVTXpart_program* program) {
  Clear();
  CRiruVar r, a, h;
  r.ToDouble(radius, 0);
  a.ToDouble(angle, 0);
  h.ToDouble(height, 0);
  const double rad = (a.type == REAL ? a.d : 0.0) * 3.141592653589793 / 180.0;
  const double x = (r.type == REAL ? r.d : 0.0) * std::cos(rad), y = (r.type == REAL ? r.d : 0.0) * std::sin(rad);
  const double z = h.type == REAL ? h.d : 0.0;
  CModalSettings* s = ExecutionOf(program);
  const int workplane = s ? s->Workplane : 0;
  if (workplane == 1 || workplane == 4) pt = CPoint3(z, x, y);
  else if (workplane == 2 || workplane == 5) pt = CPoint3(y, z, x);
  else pt = CPoint3(x, y, z);
  type = POINT;
}

void CRiruVar::VecX(CRiruVar a) {
  Clear();
  a.ResolveOperand();
  type = REAL;
  if (a.type == POINT) d = a.pt.x;
}
void CRiruVar::VecY(CRiruVar a) {
  Clear();
  a.ResolveOperand();
  type = REAL;
  if (a.type == POINT) d = a.pt.y;
}
void CRiruVar::VecZ(CRiruVar a) {
  Clear();
  a.ResolveOperand();
  type = REAL;
  if (a.type == POINT) d = a.pt.z;
}

// Without an alignment in the execution a point stays as it is.
void CRiruVar::ToMachine(CRiruVar a, CVTXpart_program* program) {
  Clear();
  a.ResolveOperand();
  type = POINT;
  CModalSettings* s = ExecutionOf(program);
  CVTXcommand* alignment = s ? s->CurrentAlignment : nullptr;
  double in[3] = {a.pt.x, a.pt.y, a.pt.z}, out[3] = {a.pt.x, a.pt.y, a.pt.z};
  if (alignment) alignment->aaback(0, 0, in, out, 0, nullptr);
  pt = CPoint3(out[0], out[1], out[2]);
}

void CRiruVar::ToPart(CRiruVar a, CVTXpart_program* program) {
  Clear();
  a.ResolveOperand();
  type = POINT;
  CModalSettings* s = ExecutionOf(program);
  CVTXcommand* alignment = s ? s->CurrentAlignment : nullptr;
  double in[3] = {a.pt.x, a.pt.y, a.pt.z}, out[3] = {a.pt.x, a.pt.y, a.pt.z};
  if (alignment) alignment->aaforw(0, 0, in, out, 0, nullptr);
  pt = CPoint3(out[0], out[1], out[2]);
}

// ---------------------------------------------------------------- arrays

namespace {

// MAX (greater) or MIN over an array; the position of the best element from 1.
void Extreme(V& result, V a, bool greater, int* position) {
  result.Clear();
  a.ResolveOperand();
  if (a.type != V::ARRAY) {
    result = a;
    return;
  }
  if (!a.array || a.array->GetSize() == 0) throw ExpressionFailure();
  V best = a.array->GetAt(0);
  int at = 1;
  for (INT_PTR k = 1; k < a.array->GetSize(); ++k) {
    V e = a.array->GetAt(k);
    if (e.type == V::ARRAY) {
      V reduced;
      Extreme(reduced, e, greater, nullptr);
      e = reduced;
    }
    V test;
    if (greater) test.Greater(e, best);
    else test.Less(e, best);
    if (test.i) {
      best = e;
      at = static_cast<int>(k) + 1;
    }
  }
  if (position) {
    result.i = at;
    return;
  }
  result = best;
}

// Sorts the elements around their mean, up (1) or down (0).
void SortByMean(CRiruVarArray& arr, int up) {
  const INT_PTR n = arr.GetSize();
  if (n <= 1) return;
  V whole;
  whole.array = new CRiruVarArray;
  whole.type = V::ARRAY;
  whole.array->CopyFrom(arr);
  V sum;
  sum.ToDouble(whole, 1);
  const V pivot = V::Real(sum.d / static_cast<double>(n));
  CRiruVarArray a, b;
  for (INT_PTR k = 0; k < n; ++k) {
    V test;
    if (up) test.GreaterOrEqual(pivot, arr.GetAt(k));
    else test.LessOrEqual(pivot, arr.GetAt(k));
    (test.i ? a : b).Add(arr.GetAt(k));
  }
  arr.SetSize(0);
  for (CRiruVarArray* group : {&a, &b}) {
    if (group->GetSize() == 0) continue;
    if (group->GetSize() < n) SortByMean(*group, up);
    arr.Append(*group);
  }
}

void Sorted(V& result, V a, int up, bool positions) {
  result.Clear();
  a.ResolveOperand();
  if (a.type != V::ARRAY || !a.array) return;
  CRiruVarArray work;
  work.CopyFrom(*a.array);
  if (positions)
    for (INT_PTR k = 0; k < work.GetSize(); ++k) {
      V e;
      e.ToDouble(work.GetAt(k), 1);
      e.i = static_cast<int>(k) + 1;
      work.SetAt(k, e);
    }
  SortByMean(work, up);
  result.array = new CRiruVarArray(1);
  result.type = V::ARRAY;
  for (INT_PTR k = 0; k < work.GetSize(); ++k) result.array->Add(positions ? V::Integer(work.GetAt(k).i) : work.GetAt(k));
}

}  // namespace

void CRiruVar::Max(CRiruVar a) { Extreme(*this, a, true, nullptr); }
void CRiruVar::Min(CRiruVar a) { Extreme(*this, a, false, nullptr); }
void CRiruVar::MaxIndex(CRiruVar a) {
  int at = 0;
  Extreme(*this, a, true, a.type == ARRAY ? &at : nullptr);
}
void CRiruVar::MinIndex(CRiruVar a) {
  int at = 0;
  Extreme(*this, a, false, a.type == ARRAY ? &at : nullptr);
}
void CRiruVar::Sum(CRiruVar a) {
  a.ResolveOperand();
  if (a.type == POINT) {
    Clear();
    d = a.pt.x + a.pt.y + a.pt.z;
    type = REAL;
    return;
  }
  ToDouble(a, 1);
}
void CRiruVar::SortUp(CRiruVar a) { Sorted(*this, a, 1, false); }
void CRiruVar::SortDown(CRiruVar a) { Sorted(*this, a, 0, false); }
void CRiruVar::MaxIndices(CRiruVar a) { Sorted(*this, a, 0, true); }
void CRiruVar::MinIndices(CRiruVar a) { Sorted(*this, a, 1, true); }

// ---------------------------------------------------------------- text

namespace {

CString TextOf(CVTXpart_program* program, const V& v, int whole) {
  V t;
  t.FormatValue(program, v, whole);
  return t.type == V::STRING ? t.str : CString();
}

// One integer from a count or position argument; false when it became an array.
bool Count(const V& v, int& n) {
  V t;
  t.ToInteger(v, 0);
  n = t.i;
  return t.type == V::INTEGER;
}

// A conversion of an operator's format: flags, a width and a precision of at most
// three digits each, an optional "l" before a floating conversion.
struct Conversion {
  int start = 0, end = 0;
  wchar_t kind = 0;
};

// The conversions of a format that supplies `floats` floating or `ints` integer
// arguments; false for any other format.
bool CheckFormat(const CString& f, int ints, int floats, Conversion (&out)[3], int& count) {
  count = 0;
  for (int k = 0; k < f.GetLength(); ++k) {
    if (f[k] != L'%') continue;
    const int start = k++;
    if (k < f.GetLength() && f[k] == L'%') continue;
    while (k < f.GetLength() && wcschr(L"-+ #0", f[k])) ++k;
    int digits = 0;
    while (k < f.GetLength() && iswdigit(f[k]) && digits < 4) ++k, ++digits;
    if (digits > 3) return false;
    if (k < f.GetLength() && f[k] == L'.') {
      ++k;
      digits = 0;
      while (k < f.GetLength() && iswdigit(f[k]) && digits < 4) ++k, ++digits;
      if (digits > 3) return false;
    }
    bool longFloat = false;
    if (k < f.GetLength() && f[k] == L'l') {
      longFloat = true;
      ++k;
    }
    if (k >= f.GetLength()) return false;
    const wchar_t c = f[k];
    const bool isFloat = wcschr(L"eEfgG", c) != nullptr;
    const bool isInt = !longFloat && wcschr(L"diouxXc", c) != nullptr;
    if (!(isFloat && floats) && !(isInt && ints)) return false;
    if (count == 3) return false;
    out[count++] = {start, k + 1, c};
  }
  return count == ints + floats;
}

}  // namespace

void CRiruVar::Chr(CRiruVar a) {
  Clear();
  CRiruVar n;
  n.ToInteger(a, 0);
  type = STRING;
  if (n.type == ARRAY) {
    for (INT_PTR k = 0; n.array && k < n.array->GetSize(); ++k) {
      const CRiruVar& e = n.array->GetAt(k);
      if (e.type == INTEGER && e.i >= 1 && e.i <= 255) str += static_cast<wchar_t>(e.i);
    }
  } else if (n.i >= 1 && n.i <= 255) {
    str = CString(static_cast<wchar_t>(n.i), 1);
  }
}

void CRiruVar::Ord(CRiruVar a, CVTXpart_program* program) {
  Clear();
  CRiruVar t;
  t.FormatValue(program, a, 0);
  if (t.type == STRING && !t.str.IsEmpty()) i = t.str[0];
}

void CRiruVar::Format(CRiruVar format, CRiruVar value, CVTXpart_program* program) {
  Clear();
  keepText = 1;
  const CString f = TextOf(program, format, 1);
  const int ints = value.type == INTEGER ? 1 : 0;
  const int floats = value.type == REAL ? 1 : value.type == POINT ? 3 : 0;
  Conversion conv[3];
  int count = 0;
  if (ints + floats == 0 || !CheckFormat(f, ints, floats, conv, count)) return;
  // Each checked conversion is formatted on its own with its own argument.
  const double coords[3] = {value.type == POINT ? value.pt.x : value.d, value.pt.y, value.pt.z};
  CString out;
  int at = 0;
  for (int k = 0; k < count; ++k) {
    CString literal = f.Mid(at, conv[k].start - at);
    literal.Replace(L"%%", L"%");
    out += literal;
    CString conversion = f.Mid(conv[k].start, conv[k].end - conv[k].start);
    conversion.Remove(L'l');
    CString piece;
    if (ints) piece.Format(conversion, value.i);
    else piece.Format(conversion, coords[k]);
    out += piece;
    at = conv[k].end;
  }
  CString tail = f.Mid(at);
  tail.Replace(L"%%", L"%");
  out += tail;
  str = out;
  type = STRING;
}

void CRiruVar::Left(CRiruVar text, CRiruVar count, CVTXpart_program* program) {
  Clear();
  int n = 0;
  if (!Count(count, n)) return;
  const CString t = TextOf(program, text, 1);
  str = n <= 0 ? CString() : t.Left(n);
  type = STRING;
}

void CRiruVar::Right(CRiruVar text, CRiruVar count, CVTXpart_program* program) {
  Clear();
  int n = 0;
  if (!Count(count, n)) return;
  const CString t = TextOf(program, text, 1);
  str = n <= 0 ? CString() : t.Right(n);
  type = STRING;
}

void CRiruVar::Mid(CRiruVar text, CRiruVar start, CRiruVar count, CVTXpart_program* program) {
  Clear();
  int s = 0, n = 0;
  if (!Count(start, s) || !Count(count, n)) return;
  const CString t = TextOf(program, text, 1);
  type = STRING;
  if (s < 0) s = 0;
  if (s >= t.GetLength()) return;
  str = n == -1 ? t.Mid(s) : t.Mid(s, n < 0 ? 0 : n);
}

void CRiruVar::Element(CRiruVar n, CRiruVar delimiter, CRiruVar text, CVTXpart_program* program) {
  Clear();
  CRiruVar count;
  count.ToInteger(n, 1);
  const CString delim = TextOf(program, delimiter, 1);
  CString rest = TextOf(program, text, 1), field;
  int k = 0;
  do {
    const int at = rest.Find(delim);
    if (at < 0) {
      field = rest;
      rest.Empty();
    } else {
      field = rest.Left(at);
      rest = rest.Mid(at + delim.GetLength());
    }
    ++k;
  } while (!rest.IsEmpty() && k < count.i);
  str = field;
  type = STRING;
  ConvertNumericText();
}

void CRiruVar::Index(CRiruVar text, CRiruVar pattern, CVTXpart_program* program) {
  Clear();
  CRiruVar t, p;
  t.FormatValue(program, text, 0);
  p.FormatValue(program, pattern, 0);
  if (t.type != STRING || p.type != STRING) return;
  i = t.str.Find(p.str) + 1;
}

void CRiruVar::Len(CRiruVar a, CVTXpart_program* program) {
  if (a.type == ARRAY) {
    const int n = a.array ? static_cast<int>(a.array->GetSize()) : 0;
    Clear();
    i = n;
    return;
  }
  if (CVTXcommand* c = a.GetReferencedCommand()) {
    Clear();
    i = c->GetMeasureCount(CVTXcommand::COUNT_ALL);
    return;
  }
  Clear();
  CRiruVar t;
  t.FormatValue(program, a, 0);
  i = t.type == STRING ? t.str.GetLength() : 0;
}

void CRiruVar::Upper(CRiruVar a, CVTXpart_program* program) {
  Clear();
  str = QString::fromStdWString(std::wstring(TextOf(program, a, 1))).toUpper().toStdWString().c_str();
  type = STRING;
}

void CRiruVar::Lower(CRiruVar a, CVTXpart_program* program) {
  Clear();
  str = QString::fromStdWString(std::wstring(TextOf(program, a, 1))).toLower().toStdWString().c_str();
  type = STRING;
}

// month-day-year [hour[:minute[:second]]] [AM|PM] in local time, as seconds since
// 1970; -1 when the text is no such date.
void CRiruVar::DateValue(CRiruVar a, CVTXpart_program* program) {
  Clear();
  i = -1;
  CString text = TextOf(program, a, 1);
  text.Trim();
  const QString s = QString::fromStdWString(std::wstring(text)).toUpper();
  QStringList parts = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.isEmpty() || parts.size() > 3) return;
  const QStringList date = parts[0].split(QLatin1Char('-'));
  if (date.size() != 3) return;
  bool ok1 = false, ok2 = false, ok3 = false;
  const int month = date[0].toInt(&ok1), day = date[1].toInt(&ok2), year = date[2].toInt(&ok3);
  if (!ok1 || !ok2 || !ok3 || (parts.size() == 1 && date[2].size() != 4)) return;
  int hour = 0, minute = 0, second = 0;
  QString meridian;
  if (parts.size() >= 2) {
    if (parts.back() == QLatin1String("AM") || parts.back() == QLatin1String("PM")) meridian = parts.takeLast();
  }
  if (parts.size() == 2) {
    const QStringList t = parts[1].split(QLatin1Char(':'));
    if (t.size() > 3) return;
    bool ok = true;
    hour = t[0].toInt(&ok);
    if (!ok) return;
    if (t.size() > 1 && (minute = t[1].toInt(&ok), !ok)) return;
    if (t.size() > 2 && (second = t[2].toInt(&ok), !ok)) return;
  } else if (parts.size() > 2) {
    return;
  }
  if (!meridian.isEmpty()) {
    if (hour < 1 || hour > 12) return;
    if (hour == 12) hour = 0;
    if (meridian == QLatin1String("PM")) hour += 12;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || second < 0 || second > 59) return;
  // A day past the end of its month rolls into the next; minutes carry into hours.
  const QDate d = QDate(year, month, 1).addDays(day - 1);
  if (year < 1970 || !d.isValid() || d >= QDate(2038, 1, 18)) return;
  const qint64 seconds = QDateTime(d, QTime(0, 0)).addSecs(hour * 3600LL + minute * 60LL + second).toSecsSinceEpoch();
  if (seconds < 0 || seconds > INT_MAX) return;
  i = static_cast<int>(seconds);
}
