#include "core/helpers/NumberFormat.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "core/helpers/HelperServices.h"
#include "platform/afx/SimpleExceptions.h"

CString global_LocaleDecimal = L".";
CString global_LocaleSeparator = L",";

namespace {

template <int N>
struct Ring {
  CString slots[N];
  int index = 0;
  CString& next() {
    index = (index + 1) % N;
    slots[index].Empty();
    return slots[index];
  }
};

double InRange(double x) {
  double a = std::fabs(x);
  return (a > 1e99 || a < 1e-99) ? 0.0 : x;  // NaN compares false and passes
}

// Trims trailing zeros back to the decimal symbol `dec` (0: none counts). Returns true
// when the walk stopped at the symbol.
bool TrimZeros(CString& text, wchar_t dec, bool keepPoint) {
  if (!dec || text.Find(dec) < 0) return false;
  int n = text.GetLength();
  bool atPoint = false;
  while (n > 1) {
    wchar_t c = text[n - 1];
    if (c == L'0') {
      --n;
      continue;
    }
    if (c == dec) {
      atPoint = true;
      if (!keepPoint) --n;
    }
    break;
  }
  text = text.Left(n);
  return atPoint;
}

wchar_t DecimalSymbol() { return global_LocaleDecimal.GetLength() == 1 ? global_LocaleDecimal[0] : 0; }

}  // namespace

LPCWSTR fltstr(CVTXpart_program* program, float x) {
  static Ring<20> ring;
  CString& slot = ring.next();
  float v = static_cast<float>(InRange(x));
  int d = ProgramDisplayPrecision(program);
  bool inch = ProgramUnitFactor(program) == 1.0;
  int decimals = (d >= 2 && d <= 6) ? d : 2;
  if (!inch) decimals = (d >= 3 && d <= 6) ? d - 1 : 1;
  else if (decimals < 2) decimals = 2;
  slot.Format(L"%.*f", decimals, static_cast<double>(v));
  TrimZeros(slot, L'.', false);
  if (slot == L"-0") slot = L"0";
  return slot;
}

LPCWSTR dblstr(CVTXpart_program* program, double x, LPCWSTR format, int trim, int keepPoint) {
  static Ring<80> ring;
  CString& slot = ring.next();
  x = InRange(x);
  if (format) {
    slot.Format(format, x);
  } else {
    int d = ProgramDisplayPrecision(program);
    int decimals = (d >= 2 && d <= 6) ? d : 1;
    if (ProgramUnitFactor(program) != 1.0) decimals = (d >= 3 && d <= 6) ? d - 1 : 1;
    slot.Format(L"%.*lf", decimals, x);
  }
  const CString untrimmed = slot;
  wchar_t dec = DecimalSymbol();
  bool atPoint = TrimZeros(slot, dec, keepPoint != 0);
  if (atPoint && keepPoint && slot == CString(L"-0") + CString(dec)) slot = CString(L"0") + CString(dec);
  if (slot == L"-0") {
    slot = trim ? CString(L"0") : untrimmed.Mid(1);
  } else if (!trim) {
    slot = untrimmed;
  }
  return slot;
}

LPCWSTR dblvstr(double x, LPCWSTR format, int keepPoint) {
  static Ring<80> ring;
  CString& slot = ring.next();
  slot.Format(format ? format : L"%.7lf", InRange(x));
  bool atPoint = TrimZeros(slot, L'.', keepPoint != 0);
  if (atPoint && keepPoint && slot == L"-0.") slot = L"0.";
  if (slot == L"-0") slot = L"0";
  return slot;
}

LPCWSTR intstr(int value) {
  static Ring<20> ring;
  CString& slot = ring.next();
  slot.Format(L"%d", value);
  return slot;
}

int VTXFormatStringList(CString& out, LPCWSTR templ, const LPCWSTR* args, int argCount) {
  out.Empty();
  if (!templ) return 1;
  // The placeholders of the template bound the arguments taken; never more than given.
  int placeholders = 0;
  for (const wchar_t* p = templ; *p; ++p)
    if (p[0] == L'%' && std::iswdigit(p[1])) ++placeholders;
  int usable = placeholders < argCount ? placeholders : argCount;

  auto substitute = [&](const CString& digits) {
    // At most 49 digits are collected; anything that large is out of range anyway.
    long long n = digits.GetLength() > 9 ? -1 : std::wcstoll(digits.GetString(), nullptr, 10);
    if (n < 1 || n > usable) AfxThrowInvalidArgException();
    out += args[n - 1] ? args[n - 1] : L"";
  };

  bool inPlaceholder = false;
  CString digits;
  for (const wchar_t* p = templ; *p; ++p) {
    wchar_t c = *p;
    if (inPlaceholder) {
      if (std::iswdigit(c)) {
        if (digits.GetLength() < 49) digits += c;
        continue;
      }
      substitute(digits);
      inPlaceholder = false;
    }
    if (c == L'%' && std::iswdigit(p[1])) {
      inPlaceholder = true;
      digits.Empty();
      continue;
    }
    out += c;
  }
  if (inPlaceholder) substitute(digits);
  return 1;
}
