#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/ole/Variant.h"

namespace {

// An object whose value property is a fixed double; counts its references.
class FakeObject : public IDispatch {
 public:
  explicit FakeObject(double value) : m_value(value) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override { return --m_refs; }  // lives on the test's stack
  HRESULT GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
    if (id != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_R8;
    result->dblVal = m_value;
    return S_OK;
  }
  ULONG m_refs = 1;

 private:
  double m_value;
};

std::wstring text(BSTR b) { return std::wstring(b == nullptr ? L"" : b, SysStringLen(b)); }

VARIANT make(VARTYPE vt) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  return v;
}

VARIANT str(const wchar_t* s) {
  VARIANT v = make(VT_BSTR);
  v.bstrVal = SysAllocString(s);
  return v;
}

}  // namespace

TEST(Bstr, KeepsLengthEmbeddedZerosAndReallocates) {
  const wchar_t raw[] = {L'a', 0, L'b'};
  BSTR b = SysAllocStringLen(raw, 3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 3u);
  EXPECT_EQ(SysStringByteLen(b), 3u * sizeof(OLECHAR));
  EXPECT_EQ(b[3], 0);
  EXPECT_EQ(text(b), std::wstring(raw, 3));
  // Reallocating from a part of itself must copy before it frees.
  ASSERT_TRUE(SysReAllocString(&b, b + 2));
  EXPECT_EQ(text(b), L"b");
  SysFreeString(b);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  BSTR zeros = SysAllocStringLen(nullptr, 4);
  EXPECT_EQ(text(zeros), std::wstring(4, L'\0'));
  SysFreeString(zeros);
}

TEST(Variant, CopyDuplicatesStringsArraysAndReferences) {
  FakeObject object(1.0);
  VARIANT a = make(VT_DISPATCH);
  a.pdispVal = &object;
  object.AddRef();
  VARIANT b = make(VT_EMPTY);
  ASSERT_EQ(VariantCopy(&b, &a), S_OK);
  EXPECT_EQ(object.m_refs, 3u);
  EXPECT_EQ(VariantClear(&a), S_OK);
  EXPECT_EQ(VariantClear(&b), S_OK);
  EXPECT_EQ(object.m_refs, 1u);
  EXPECT_EQ(b.vt, VT_EMPTY);

  VARIANT s = str(L"probe");
  VARIANT t = str(L"old");  // the destination's string is freed first
  ASSERT_EQ(VariantCopy(&t, &s), S_OK);
  EXPECT_NE(t.bstrVal, s.bstrVal);
  EXPECT_EQ(text(t.bstrVal), L"probe");
  VariantClear(&s);
  VariantClear(&t);

  VARIANT arr = make(VT_ARRAY | VT_BSTR);
  arr.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
  LONG i = 1;
  BSTR word = SysAllocString(L"x");
  ASSERT_EQ(SafeArrayPutElement(arr.parray, &i, word), S_OK);
  SysFreeString(word);
  VARIANT arrCopy = make(VT_EMPTY);
  ASSERT_EQ(VariantCopy(&arrCopy, &arr), S_OK);
  EXPECT_NE(arrCopy.parray, arr.parray);
  VariantClear(&arr);
  BSTR got = nullptr;
  ASSERT_EQ(SafeArrayGetElement(arrCopy.parray, &i, &got), S_OK);
  EXPECT_EQ(text(got), L"x");
  SysFreeString(got);
  VariantClear(&arrCopy);
}

TEST(Variant, UnknownTypeCodeIsRefused) {
  VARIANT v = make(0x7F);
  EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
  VARIANT d = make(VT_EMPTY);
  EXPECT_EQ(VariantCopy(&d, &v), DISP_E_BADVARTYPE);
}

struct ChangeCase {
  VARIANT (*source)();
  VARTYPE to;
  USHORT flags;
  HRESULT hr;
  double number;         // expected value for numeric results
  const wchar_t* text;   // expected text for VT_BSTR results
};

VARIANT r8(double d) { VARIANT v = make(VT_R8); v.dblVal = d; return v; }
VARIANT i4(LONG l) { VARIANT v = make(VT_I4); v.lVal = l; return v; }
VARIANT boolean(bool b) { VARIANT v = make(VT_BOOL); v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE; return v; }

double numberOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_UI1: return v.bVal;
    case VT_UI4: return v.ulVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_BOOL: return v.boolVal;
    case VT_CY: return v.cyVal.int64 / 10000.0;
    default: return NAN;
  }
}

const ChangeCase kChanges[] = {
    {[] { return r8(2.5); }, VT_I4, 0, S_OK, 2, nullptr},     // half to even
    {[] { return r8(3.5); }, VT_I4, 0, S_OK, 4, nullptr},
    {[] { return r8(-2.5); }, VT_I2, 0, S_OK, -2, nullptr},
    {[] { return r8(32767.4); }, VT_I2, 0, S_OK, 32767, nullptr},
    {[] { return r8(32768.0); }, VT_I2, 0, DISP_E_OVERFLOW, 0, nullptr},
    {[] { return i4(-1); }, VT_UI4, 0, DISP_E_OVERFLOW, 0, nullptr},
    {[] { return i4(256); }, VT_UI1, 0, DISP_E_OVERFLOW, 0, nullptr},
    {[] { return i4(7); }, VT_R8, 0, S_OK, 7, nullptr},
    {[] { return r8(1e300); }, VT_R4, 0, DISP_E_OVERFLOW, 0, nullptr},
    {[] { return r8(1.23456); }, VT_CY, 0, S_OK, 1.2346, nullptr},
    {[] { return str(L" 12.5 "); }, VT_R8, 0, S_OK, 12.5, nullptr},
    {[] { return str(L"-3E2"); }, VT_I4, 0, S_OK, -300, nullptr},
    {[] { return str(L"12abc"); }, VT_R8, 0, DISP_E_TYPEMISMATCH, 0, nullptr},
    {[] { return str(L""); }, VT_I4, 0, DISP_E_TYPEMISMATCH, 0, nullptr},
    {[] { return str(L"nan"); }, VT_R8, 0, DISP_E_TYPEMISMATCH, 0, nullptr},
    {[] { return str(L"true"); }, VT_BOOL, 0, S_OK, VARIANT_TRUE, nullptr},
    {[] { return str(L"0"); }, VT_BOOL, 0, S_OK, VARIANT_FALSE, nullptr},
    {[] { return boolean(true); }, VT_I4, 0, S_OK, -1, nullptr},
    {[] { return r8(0.5); }, VT_BOOL, 0, S_OK, VARIANT_TRUE, nullptr},
    {[] { return i4(-42); }, VT_BSTR, 0, S_OK, 0, L"-42"},
    {[] { return r8(0.1); }, VT_BSTR, 0, S_OK, 0, L"0.1"},
    {[] { return r8(1.0 / 3.0); }, VT_BSTR, 0, S_OK, 0, L"0.333333333333333"},
    {[] { return r8(1e20); }, VT_BSTR, 0, S_OK, 0, L"1E+20"},
    {[] { return boolean(true); }, VT_BSTR, 0, S_OK, 0, L"-1"},
    {[] { return boolean(false); }, VT_BSTR, VARIANT_ALPHABOOL, S_OK, 0, L"False"},
    {[] { return make(VT_EMPTY); }, VT_I4, 0, S_OK, 0, nullptr},
    {[] { return make(VT_EMPTY); }, VT_BSTR, 0, S_OK, 0, L""},
    {[] { return make(VT_NULL); }, VT_I4, 0, DISP_E_TYPEMISMATCH, 0, nullptr},
    {[] { VARIANT v = make(VT_ARRAY | VT_R8); v.parray = SafeArrayCreateVector(VT_R8, 0, 1); return v; },
     VT_R8, 0, DISP_E_TYPEMISMATCH, 0, nullptr},
};

TEST(Variant, ChangeTypeConvertsAndReportsFailures) {
  for (const ChangeCase& c : kChanges) {
    VARIANT src = c.source();
    VARIANT dst = make(VT_I2);
    dst.iVal = 99;
    const HRESULT hr = VariantChangeType(&dst, &src, c.flags, c.to);
    const std::string what = "to " + std::to_string(c.to) + " from " + std::to_string(src.vt);
    EXPECT_EQ(hr, c.hr) << what;
    if (FAILED(hr)) {
      EXPECT_EQ(dst.vt, VT_I2) << what;  // left as it was
      EXPECT_EQ(dst.iVal, 99) << what;
    } else if (c.to == VT_BSTR) {
      EXPECT_EQ(text(dst.bstrVal), c.text) << what;
    } else {
      EXPECT_EQ(dst.vt, c.to) << what;
      EXPECT_DOUBLE_EQ(numberOf(dst), c.number) << what;
    }
    VariantClear(&src);
    VariantClear(&dst);
  }
}

TEST(Variant, ChangeTypeInPlaceReferencesAndObjects) {
  VARIANT v = str(L"4.25");
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_R8), S_OK);  // the old string is freed
  EXPECT_EQ(v.vt, VT_R8);
  EXPECT_EQ(v.dblVal, 4.25);

  double target = 6.5;
  VARIANT ref = make(VT_BYREF | VT_R8);
  ref.pdblVal = &target;
  VARIANT out = make(VT_EMPTY);
  ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_BSTR), S_OK);
  EXPECT_EQ(text(out.bstrVal), L"6.5");
  VariantClear(&out);

  FakeObject object(8.0);
  VARIANT obj = make(VT_DISPATCH);
  obj.pdispVal = &object;
  ASSERT_EQ(VariantChangeType(&out, &obj, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 8);
  EXPECT_EQ(VariantChangeType(&out, &obj, VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);
  ASSERT_EQ(VariantChangeType(&out, &obj, 0, VT_UNKNOWN), S_OK);
  EXPECT_EQ(object.m_refs, 2u);
  VariantClear(&out);
  EXPECT_EQ(object.m_refs, 1u);
}

TEST(SafeArray, VectorOfDoublesBoundsAndData) {
  SAFEARRAY* psa = SafeArrayCreateVector(VT_R8, 0, 3);
  ASSERT_NE(psa, nullptr);
  EXPECT_EQ(SafeArrayGetDim(psa), 1u);
  EXPECT_EQ(SafeArrayGetElemsize(psa), 8u);
  VARTYPE vt = 0;
  EXPECT_EQ(SafeArrayGetVartype(psa, &vt), S_OK);
  EXPECT_EQ(vt, VT_R8);
  LONG lo = -1, hi = -1;
  EXPECT_EQ(SafeArrayGetLBound(psa, 1, &lo), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(psa, 1, &hi), S_OK);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 2);
  EXPECT_EQ(SafeArrayGetUBound(psa, 2, &hi), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetLBound(psa, 0, &lo), DISP_E_BADINDEX);

  for (LONG i = 0; i < 3; ++i) {
    double d = 10.0 + i;
    EXPECT_EQ(SafeArrayPutElement(psa, &i, &d), S_OK);
  }
  for (LONG bad : {-1L, 3L, 1000000L}) {
    double d = 0;
    EXPECT_EQ(SafeArrayPutElement(psa, &bad, &d), DISP_E_BADINDEX) << bad;
    EXPECT_EQ(SafeArrayGetElement(psa, &bad, &d), DISP_E_BADINDEX) << bad;
  }
  double* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(psa, reinterpret_cast<void**>(&data)), S_OK);
  EXPECT_EQ(data[0], 10.0);
  EXPECT_EQ(data[2], 12.0);
  EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);  // kept while accessed
  EXPECT_EQ(SafeArrayUnaccessData(psa), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(psa), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, TwoDimensionsLowerBoundsAndVariantElements) {
  SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, -1}};  // dimension 1: 1..2, dimension 2: -1..1
  SAFEARRAY* psa = SafeArrayCreate(VT_VARIANT, 2, bounds);
  ASSERT_NE(psa, nullptr);
  LONG lo = 0, hi = 0;
  SafeArrayGetLBound(psa, 2, &lo);
  SafeArrayGetUBound(psa, 2, &hi);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 1);
  EXPECT_EQ(psa->rgsabound[0].cElements, 3u);  // stored last dimension first

  LONG at[2] = {2, 0};
  VARIANT s = str(L"cell");
  ASSERT_EQ(SafeArrayPutElement(psa, at, &s), S_OK);
  VariantClear(&s);
  VARIANT* cells = nullptr;
  SafeArrayAccessData(psa, reinterpret_cast<void**>(&cells));
  EXPECT_EQ(cells[1 + 2 * 1].vt, VT_BSTR);  // dimension 1 varies fastest
  SafeArrayUnaccessData(psa);
  VARIANT got;
  ASSERT_EQ(SafeArrayGetElement(psa, at, &got), S_OK);
  EXPECT_EQ(text(got.bstrVal), L"cell");
  VariantClear(&got);
  LONG outside[2] = {1, 2};
  EXPECT_EQ(SafeArrayGetElement(psa, outside, &got), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);  // frees the string inside

  SAFEARRAYBOUND none = {3, 0};
  EXPECT_EQ(SafeArrayCreate(VT_R8, 0, &none), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_NULL, 1, &none), nullptr);
  SAFEARRAYBOUND huge[3] = {{0xFFFFFFFF, 0}, {0xFFFFFFFF, 0}, {0xFFFFFFFF, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_R8, 3, huge), nullptr);
}
