#include "platform/afx/StringHelpers.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point at text[i], joining a surrogate pair that slipped into wide text;
// advances i past what it used. Anything that is not a character becomes U+FFFD.
char32_t NextCodePoint(std::wstring_view text, size_t& i) {
  std::uint32_t c = static_cast<std::uint32_t>(text[i++]);
  if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(static_cast<std::uint32_t>(text[i]))) {
    std::uint32_t low = static_cast<std::uint32_t>(text[i++]);
    return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
  }
  if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF) return kReplacement;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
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

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at text[i], or 0 when there is none
// (overlong forms, surrogates and values above U+10FFFF are not well formed).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char b = at(0);
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  if (at(1) < lo || at(1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (!IsContinuation(at(k))) return 0;
  return n;
}

}  // namespace

std::string AfxWideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) AppendUtf8(out, NextCodePoint(text, i));
  return out;
}

std::wstring AfxUtf8ToWide(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    const size_t n = Utf8SequenceLength(text, i);
    if (n == 0) {  // a Latin-1 byte
      out += static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    std::uint32_t c = b & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += static_cast<wchar_t>(c);
    i += n;
  }
  return out;
}

std::u16string AfxWideToUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::wstring AfxUtf16ToWide(std::u16string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const std::uint32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      out += static_cast<wchar_t>(kReplacement);
    } else {
      out += static_cast<wchar_t>(c);
    }
  }
  return out;
}

BOOL AfxExtractSubString(CString& rString, LPCWSTR lpszFullString, int iSubString, wchar_t chSep) {
  rString.Empty();
  if (lpszFullString == nullptr || iSubString < 0) return FALSE;
  std::wstring_view text(lpszFullString);
  size_t start = 0;
  for (int field = 0; field < iSubString; ++field) {
    const size_t sep = text.find(chSep, start);
    if (sep == std::wstring_view::npos) return FALSE;
    start = sep + 1;
  }
  const size_t end = text.find(chSep, start);
  rString = CString(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
  return TRUE;
}

void AfxFormatStrings(CString& rString, LPCWSTR lpszFormat, const LPCWSTR* rglpsz, int nString) {
  std::wstring out;
  for (LPCWSTR p = lpszFormat ? lpszFormat : L""; *p; ++p) {
    // %1 .. %9 take the inserts; a number without an insert stays as it is.
    if (p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9') {
      const int index = p[1] - L'1';
      if (index < nString) {
        if (rglpsz[index]) out += rglpsz[index];
        ++p;
        continue;
      }
    }
    out += *p;
  }
  rString = CString(out);
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCWSTR lpsz1) {
  CString format;
  format.LoadString(nIDS);
  const LPCWSTR inserts[] = {lpsz1};
  AfxFormatStrings(rString, format, inserts, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCWSTR lpsz1, LPCWSTR lpsz2) {
  CString format;
  format.LoadString(nIDS);
  const LPCWSTR inserts[] = {lpsz1, lpsz2};
  AfxFormatStrings(rString, format, inserts, 2);
}
