// Conversions between automation value types.

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "platform/ole/Variant.h"

namespace {

// A value reduced to one of four kinds on its way between types.
struct Scalar {
  enum Kind { kSigned, kUnsigned, kReal, kText } kind = kSigned;
  long long i = 0;
  unsigned long long u = 0;
  double r = 0.0;
  std::wstring text;
  bool fromBool = false;
  bool fromEmpty = false;  // an empty value is 0 as a number and "" as text
};

bool isNumeric(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BOOL:
      return true;
    default:
      return false;
  }
}

// Reads a non-reference, non-array, non-object value.
HRESULT toScalar(const VARIANT& v, Scalar* s) {
  switch (v.vt) {
    case VT_EMPTY: s->kind = Scalar::kSigned; s->i = 0; s->fromEmpty = true; return S_OK;
    case VT_I1: s->kind = Scalar::kSigned; s->i = static_cast<signed char>(v.cVal); return S_OK;
    case VT_UI1: s->kind = Scalar::kSigned; s->i = v.bVal; return S_OK;
    case VT_I2: s->kind = Scalar::kSigned; s->i = v.iVal; return S_OK;
    case VT_UI2: s->kind = Scalar::kSigned; s->i = v.uiVal; return S_OK;
    case VT_I4: s->kind = Scalar::kSigned; s->i = v.lVal; return S_OK;
    case VT_INT: s->kind = Scalar::kSigned; s->i = v.intVal; return S_OK;
    case VT_UI4: s->kind = Scalar::kSigned; s->i = v.ulVal; return S_OK;
    case VT_UINT: s->kind = Scalar::kSigned; s->i = v.uintVal; return S_OK;
    case VT_I8: s->kind = Scalar::kSigned; s->i = v.llVal; return S_OK;
    case VT_UI8: s->kind = Scalar::kUnsigned; s->u = v.ullVal; return S_OK;
    case VT_R4: s->kind = Scalar::kReal; s->r = v.fltVal; return S_OK;
    case VT_R8:
    case VT_DATE: s->kind = Scalar::kReal; s->r = v.dblVal; return S_OK;
    case VT_CY: s->kind = Scalar::kReal; s->r = static_cast<double>(v.cyVal.int64) / 10000.0; return S_OK;
    case VT_BOOL: s->kind = Scalar::kSigned; s->i = v.boolVal ? -1 : 0; s->fromBool = true; return S_OK;
    case VT_BSTR:
      s->kind = Scalar::kText;
      s->text.assign(v.bstrVal == nullptr ? L"" : v.bstrVal, SysStringLen(v.bstrVal));
      return S_OK;
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

std::wstring trimmed(const std::wstring& t) {
  std::size_t b = 0, e = t.size();
  while (b < e && std::iswspace(static_cast<wint_t>(t[b]))) ++b;
  while (e > b && std::iswspace(static_cast<wint_t>(t[e - 1]))) --e;
  return t.substr(b, e - b);
}

bool equalsNoCase(const std::wstring& a, const wchar_t* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i)
    if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) return false;
  return i == a.size() && b[i] == 0;
}

// Parses a decimal number in the C locale ("1.5", " -2E3 "); the whole text must be used.
HRESULT parseNumber(const std::wstring& text, double* out) {
  const std::wstring t = trimmed(text);
  if (t.empty()) return DISP_E_TYPEMISMATCH;
  std::string narrow;
  for (wchar_t c : t) {
    if (c > 0x7F) return DISP_E_TYPEMISMATCH;
    narrow.push_back(static_cast<char>(c));
  }
  for (char c : narrow)  // no hexadecimal, infinities or NaNs
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
      return DISP_E_TYPEMISMATCH;
  char* end = nullptr;
  const double value = std::strtod(narrow.c_str(), &end);
  if (end != narrow.c_str() + narrow.size()) return DISP_E_TYPEMISMATCH;
  if (!std::isfinite(value)) return DISP_E_OVERFLOW;
  *out = value;
  return S_OK;
}

HRESULT toReal(const Scalar& s, double* out) {
  switch (s.kind) {
    case Scalar::kSigned: *out = static_cast<double>(s.i); return S_OK;
    case Scalar::kUnsigned: *out = static_cast<double>(s.u); return S_OK;
    case Scalar::kReal: *out = s.r; return S_OK;
    case Scalar::kText: return parseNumber(s.text, out);
  }
  return DISP_E_TYPEMISMATCH;
}

// Integer in [lo, hi]; reals are rounded half to even.
HRESULT toInteger(const Scalar& s, long double lo, long double hi, long long* outSigned,
                  unsigned long long* outUnsigned) {
  if (s.kind == Scalar::kSigned) {
    if (s.i < lo || s.i > hi) return DISP_E_OVERFLOW;
    *outSigned = s.i;
    *outUnsigned = static_cast<unsigned long long>(s.i);
    return S_OK;
  }
  if (s.kind == Scalar::kUnsigned) {
    if (static_cast<long double>(s.u) > hi) return DISP_E_OVERFLOW;
    *outSigned = static_cast<long long>(s.u);
    *outUnsigned = s.u;
    return S_OK;
  }
  double r = 0;
  const HRESULT hr = toReal(s, &r);
  if (FAILED(hr)) return hr;
  const long double rounded = std::nearbyint(static_cast<long double>(r));
  if (!(rounded >= lo && rounded <= hi)) return DISP_E_OVERFLOW;
  if (rounded < 0) {
    *outSigned = static_cast<long long>(rounded);
    *outUnsigned = 0;
  } else {
    *outUnsigned = static_cast<unsigned long long>(rounded);
    *outSigned = static_cast<long long>(*outUnsigned);
  }
  return S_OK;
}

std::wstring formatReal(double r, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, r);
  return std::wstring(buf, buf + std::strlen(buf));
}

HRESULT toText(const Scalar& s, VARTYPE from, USHORT wFlags, std::wstring* out) {
  if (s.fromEmpty) {
    out->clear();
    return S_OK;
  }
  if (s.fromBool && (wFlags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL))) {
    *out = s.i ? L"True" : L"False";
    return S_OK;
  }
  switch (s.kind) {
    case Scalar::kSigned: *out = std::to_wstring(s.i); return S_OK;
    case Scalar::kUnsigned: *out = std::to_wstring(s.u); return S_OK;
    case Scalar::kReal: *out = formatReal(s.r, from == VT_R4 ? 7 : 15); return S_OK;
    case Scalar::kText: *out = s.text; return S_OK;
  }
  return DISP_E_TYPEMISMATCH;
}

HRESULT toBool(const Scalar& s, VARIANT_BOOL* out) {
  if (s.kind == Scalar::kText) {
    const std::wstring t = trimmed(s.text);
    if (equalsNoCase(t, L"True") || equalsNoCase(t, L"#TRUE#")) { *out = VARIANT_TRUE; return S_OK; }
    if (equalsNoCase(t, L"False") || equalsNoCase(t, L"#FALSE#")) { *out = VARIANT_FALSE; return S_OK; }
  }
  double r = 0;
  if (s.kind == Scalar::kSigned) r = s.i != 0;
  else if (s.kind == Scalar::kUnsigned) r = s.u != 0;
  else {
    const HRESULT hr = toReal(s, &r);
    if (FAILED(hr)) return hr;
  }
  *out = r != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Builds the converted value in *out (not yet owned by the caller's destination).
HRESULT convertScalar(const Scalar& s, VARTYPE from, USHORT wFlags, VARTYPE vt, VARIANT* out) {
  long long i = 0;
  unsigned long long u = 0;
  HRESULT hr = S_OK;
  switch (vt) {
    case VT_I1: hr = toInteger(s, -128, 127, &i, &u); out->cVal = static_cast<CHAR>(i); break;
    case VT_UI1: hr = toInteger(s, 0, 255, &i, &u); out->bVal = static_cast<BYTE>(u); break;
    case VT_I2: hr = toInteger(s, -32768, 32767, &i, &u); out->iVal = static_cast<SHORT>(i); break;
    case VT_UI2: hr = toInteger(s, 0, 65535, &i, &u); out->uiVal = static_cast<USHORT>(u); break;
    case VT_I4:
    case VT_INT: hr = toInteger(s, -2147483648.0L, 2147483647.0L, &i, &u); out->lVal = static_cast<LONG>(i); break;
    case VT_UI4:
    case VT_UINT: hr = toInteger(s, 0, 4294967295.0L, &i, &u); out->ulVal = static_cast<ULONG>(u); break;
    case VT_I8: hr = toInteger(s, -9223372036854775808.0L, 9223372036854775807.0L, &i, &u); out->llVal = i; break;
    case VT_UI8: hr = toInteger(s, 0, 18446744073709551615.0L, &i, &u); out->ullVal = u; break;
    case VT_R4: {
      double r = 0;
      hr = toReal(s, &r);
      if (SUCCEEDED(hr) && std::fabs(r) > FLT_MAX) hr = DISP_E_OVERFLOW;
      out->fltVal = static_cast<float>(r);
      break;
    }
    case VT_R8:
    case VT_DATE: hr = toReal(s, &out->dblVal); break;
    case VT_CY: {
      double r = 0;
      hr = toReal(s, &r);
      const long double scaled = std::nearbyint(static_cast<long double>(r) * 10000.0L);
      if (SUCCEEDED(hr) && !(scaled >= -9223372036854775808.0L && scaled < 9223372036854775807.0L)) hr = DISP_E_OVERFLOW;
      if (SUCCEEDED(hr)) out->cyVal.int64 = static_cast<LONGLONG>(scaled);
      break;
    }
    case VT_BOOL: hr = toBool(s, &out->boolVal); break;
    case VT_BSTR: {
      std::wstring text;
      hr = toText(s, from, wFlags, &text);
      if (SUCCEEDED(hr)) {
        out->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (out->bstrVal == nullptr) hr = E_OUTOFMEMORY;
      }
      break;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
  if (SUCCEEDED(hr)) out->vt = vt;
  return hr;
}

// Asks an object for its value property.
HRESULT valueOf(IDispatch* object, VARIANT* out) {
  if (object == nullptr) return DISP_E_TYPEMISMATCH;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, out,
                        nullptr, nullptr);
}

HRESULT convert(VARIANT* out, const VARIANT& src, USHORT wFlags, VARTYPE vt, int depth);

// Converts an object: to an interface by query, to a value through its value property.
HRESULT convertObject(VARIANT* out, const VARIANT& src, USHORT wFlags, VARTYPE vt, int depth) {
  if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
    if (src.punkVal == nullptr) {
      out->vt = vt;
      out->punkVal = nullptr;
      return S_OK;
    }
    void* p = nullptr;
    const HRESULT hr = src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &p);
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    out->vt = vt;
    out->punkVal = static_cast<IUnknown*>(p);
    return S_OK;
  }
  if (src.vt != VT_DISPATCH || (wFlags & VARIANT_NOVALUEPROP)) return DISP_E_TYPEMISMATCH;
  VARIANT value;
  VariantInit(&value);
  HRESULT hr = valueOf(src.pdispVal, &value);
  if (SUCCEEDED(hr)) hr = convert(out, value, wFlags, vt, depth + 1);
  VariantClear(&value);
  return hr;
}

HRESULT convert(VARIANT* out, const VARIANT& src, USHORT wFlags, VARTYPE vt, int depth) {
  if (depth > 8) return DISP_E_TYPEMISMATCH;  // an object whose value is itself, and so on
  if (src.vt & VT_BYREF) {
    VARIANT value;
    VariantInit(&value);
    HRESULT hr = VariantCopyInd(&value, &src);
    if (SUCCEEDED(hr)) hr = convert(out, value, wFlags, vt, depth + 1);
    VariantClear(&value);
    return hr;
  }
  if (src.vt == vt) return VariantCopy(out, &src);
  if ((src.vt & VT_ARRAY) || (vt & (VT_ARRAY | VT_BYREF))) return DISP_E_TYPEMISMATCH;
  if (vt == VT_EMPTY) return S_OK;
  if (vt == VT_NULL) {
    if (src.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    out->vt = VT_NULL;
    return S_OK;
  }
  if (src.vt == VT_DISPATCH || src.vt == VT_UNKNOWN) return convertObject(out, src, wFlags, vt, depth);
  if (src.vt == VT_NULL || src.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
  if (!isNumeric(vt) && vt != VT_BSTR) return vt == VT_ERROR || vt == VT_DISPATCH || vt == VT_UNKNOWN ? DISP_E_TYPEMISMATCH : DISP_E_BADVARTYPE;
  Scalar s;
  const HRESULT hr = toScalar(src, &s);
  if (FAILED(hr)) return hr;
  return convertScalar(s, src.vt, wFlags, vt, out);
}

}  // namespace

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  if (pvargDest == nullptr || pvarSrc == nullptr) return E_INVALIDARG;
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr = convert(&result, *pvarSrc, wFlags, vt, 0);
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  // Clearing the destination may free the source when both are the same value.
  const HRESULT cleared = VariantClear(pvargDest);
  if (FAILED(cleared)) {
    VariantClear(&result);
    return cleared;
  }
  *pvargDest = result;
  return S_OK;
}

HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid, USHORT wFlags, VARTYPE vt) {
  return VariantChangeType(pvargDest, pvarSrc, wFlags, vt);
}
