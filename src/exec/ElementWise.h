#pragma once
// What the operators and built-in functions share: failing an operation, and applying
// an operation to the elements of array operands.
#include "core/values/RiruVar.h"

// Thrown by an operation that fails (an integer division by zero, an empty array for
// MAX); the evaluator turns it into integer 0 for the node.
struct ExpressionFailure {};

// The most elements an array value may have: writing an element further out, or
// joining arrays whose index ranges lie further apart, is refused.
constexpr long long kMaxArrayElements = 1000000;

// The result becomes a copy of the array and every element op(element).
template <class Op>
void ApplyUnary(CRiruVar& result, const CRiruVar& a, Op op) {
  result = a;
  CRiruVarArray* arr = result.array;
  if (!arr) return;
  for (INT_PTR k = 0; k < arr->GetSize(); ++k) {
    CRiruVar e;
    op(e, arr->GetAt(k));
    arr->SetAt(k, e);
  }
}

// Two operands, at least one an array: a left array takes op(element, b), a right
// array op(a, element), two arrays are joined over both index ranges (a missing
// element counts as integer 0).
template <class Op>
void ApplyBinary(CRiruVar& result, const CRiruVar& a, const CRiruVar& b, Op op) {
  if (a.type == CRiruVar::ARRAY && b.type == CRiruVar::ARRAY && a.array && b.array) {
    const int lo1 = a.array->lowerBound, hi1 = a.array->UpperIndex();
    const int lo2 = b.array->lowerBound, hi2 = b.array->UpperIndex();
    const bool empty1 = a.array->GetSize() == 0, empty2 = b.array->GetSize() == 0;
    const int lo = empty1 ? lo2 : empty2 ? lo1 : (lo1 < lo2 ? lo1 : lo2);
    const int hi = empty1 ? hi2 : empty2 ? hi1 : (hi1 > hi2 ? hi1 : hi2);
    result.Clear();
    result.array = new CRiruVarArray(lo);
    result.type = CRiruVar::ARRAY;
    if (empty1 && empty2) return;
    if (static_cast<long long>(hi) - lo + 1 > kMaxArrayElements) throw ExpressionFailure();
    result.array->SetSize(static_cast<INT_PTR>(hi) - lo + 1);
    const CRiruVar zero;
    for (int k = lo; k <= hi; ++k) {
      const CRiruVar& x = k >= lo1 && k <= hi1 && !empty1 ? a.array->GetAt(k - lo1) : zero;
      const CRiruVar& y = k >= lo2 && k <= hi2 && !empty2 ? b.array->GetAt(k - lo2) : zero;
      CRiruVar e;
      op(e, x, y);
      result.array->SetAt(k - lo, e);
    }
    return;
  }
  if (a.type == CRiruVar::ARRAY) {
    ApplyUnary(result, a, [&](CRiruVar& e, const CRiruVar& x) { op(e, x, b); });
  } else {
    ApplyUnary(result, b, [&](CRiruVar& e, const CRiruVar& y) { op(e, a, y); });
  }
}

// Three operands, at least one an array: the result (lower bound 1) spans the smallest
// to the largest index of the arrays; other operands take part as they are.
template <class Op>
void ApplyThree(CRiruVar& result, const CRiruVar& a, const CRiruVar& b, const CRiruVar& c, Op op) {
  const CRiruVar* ops[3] = {&a, &b, &c};
  bool any = false;
  int lo = 0, hi = -1;
  for (const CRiruVar* v : ops)
    if (v->type == CRiruVar::ARRAY && v->array && v->array->GetSize() > 0) {
      if (!any || v->array->lowerBound < lo) lo = v->array->lowerBound;
      if (!any || v->array->UpperIndex() > hi) hi = v->array->UpperIndex();
      any = true;
    }
  result.Clear();
  result.array = new CRiruVarArray(1);
  result.type = CRiruVar::ARRAY;
  if (!any) return;
  if (static_cast<long long>(hi) - lo + 1 > kMaxArrayElements) throw ExpressionFailure();
  result.array->SetSize(static_cast<INT_PTR>(hi) - lo + 1);
  const CRiruVar zero;
  for (int k = lo; k <= hi; ++k) {
    const CRiruVar* in[3];
    for (int n = 0; n < 3; ++n) {
      const CRiruVar* v = ops[n];
      if (v->type == CRiruVar::ARRAY) {
        const bool inside = v->array && k >= v->array->lowerBound && k <= v->array->UpperIndex();
        in[n] = inside ? &v->array->GetAt(k - v->array->lowerBound) : &zero;
      } else {
        in[n] = v;
      }
    }
    CRiruVar e;
    op(e, *in[0], *in[1], *in[2]);
    result.array->SetAt(k - lo, e);
  }
}
