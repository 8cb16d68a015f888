#include "platform/crt/WideCrt.h"

#include <climits>
#include <cwchar>
#include <cwctype>
#include <string>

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

// UTF-8 form of wide text for the operating system.
std::string Utf8(const wchar_t* text) {
  std::string out;
  for (; *text; ++text) {
    std::uint32_t c = static_cast<std::uint32_t>(*text);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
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
  return std::fopen(Utf8(path).c_str(), Utf8(mode).c_str());
}
