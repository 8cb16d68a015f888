#include "platform/crt/WideCrt.h"

#include "platform/afx/StringHelpers.h"

#include <climits>
#include <cwchar>
#include <cwctype>

namespace {

// Parses the integer prefix of text, saturating at [lo, hi].
std::int64_t ParseSaturating(const wchar_t* text, std::int64_t lo, std::int64_t hi) {
  if (!text) return 0;
  while (std::iswspace(*text)) ++text;
  bool negative = false;
  if (*text == L'+' || *text == L'-') negative = (*text++ == L'-');
  // Accumulate as a negative number so that the most negative value fits.
  std::int64_t value = 0;
  const std::int64_t limit = negative ? lo : -hi;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    const int digit = *text - L'0';
    if (value < (limit + digit) / 10) {
      value = limit;
      break;
    }
    value = value * 10 - digit;
  }
  return negative ? value : -value;
}


}  // namespace

int _wtoi(const wchar_t* text) { return static_cast<int>(ParseSaturating(text, INT_MIN, INT_MAX)); }

// A Windows long is 32 bits.
long _wtol(const wchar_t* text) { return static_cast<long>(ParseSaturating(text, INT_MIN, INT_MAX)); }

std::int64_t _wtoi64(const wchar_t* text) { return ParseSaturating(text, INT64_MIN, INT64_MAX); }

double _wtof(const wchar_t* text) { return text ? std::wcstod(text, nullptr) : 0.0; }

int _wcsicmp(const wchar_t* a, const wchar_t* b) { return _wcsnicmp(a, b, static_cast<std::size_t>(-1)); }

int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const wint_t ca = std::towlower(static_cast<wint_t>(a[i]));
    const wint_t cb = std::towlower(static_cast<wint_t>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  if (!path || !mode) return nullptr;
  return std::fopen(AfxWideToUtf8(path).c_str(), AfxWideToUtf8(mode).c_str());
}
