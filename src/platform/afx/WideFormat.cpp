#include "platform/afx/WideFormat.h"

#include "platform/afx/StringHelpers.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// Widths and precisions beyond this are taken as this: nothing legitimate comes near it
// and it keeps a damaged format text from asking for gigabytes.
constexpr int kMaxField = 1 << 16;

enum class Size { Default, Char, Short, Long, LongLong, Pointer, Wide, LongDouble };

struct FormatField {
  std::string flags;     // any of "-+ #0"
  int width = -1;        // -1: none
  int precision = -1;    // -1: none
  Size size = Size::Default;
  wchar_t conversion = 0;
  bool LeftAlign() const { return flags.find('-') != std::string::npos; }
  bool ZeroPad() const { return flags.find('0') != std::string::npos && !LeftAlign(); }
};

int ReadNumber(LPCWSTR& p) {
  long long n = 0;
  while (*p >= L'0' && *p <= L'9') {
    if (n < kMaxField) n = n * 10 + (*p - L'0');
    ++p;
  }
  return static_cast<int>(n < kMaxField ? n : kMaxField);
}

Size ReadSize(LPCWSTR& p) {
  switch (*p) {
    case L'h':
      if (p[1] == L'h') { p += 2; return Size::Char; }
      ++p;
      return Size::Short;
    case L'l':
      if (p[1] == L'l') { p += 2; return Size::LongLong; }
      ++p;
      return Size::Long;
    case L'L': ++p; return Size::LongDouble;
    case L'w': ++p; return Size::Wide;
    case L'j': ++p; return Size::LongLong;
    case L'z':
    case L't': ++p; return Size::Pointer;
    case L'I':
      if (p[1] == L'6' && p[2] == L'4') { p += 3; return Size::LongLong; }
      if (p[1] == L'3' && p[2] == L'2') { p += 3; return Size::Long; }
      ++p;
      return Size::Pointer;
    default: return Size::Default;
  }
}

void Pad(std::wstring& out, const FormatField& field, std::wstring_view body) {
  const int fill = field.width - static_cast<int>(body.size());
  if (fill <= 0) {
    out += body;
  } else if (field.LeftAlign()) {
    out += body;
    out.append(fill, L' ');
  } else {
    out.append(fill, field.ZeroPad() ? L'0' : L' ');
    out += body;
  }
}

// Formats one number with the host printf from a narrow conversion; value is long long,
// unsigned long long or double.
template <class T>
void AppendNumber(std::wstring& out, const FormatField& field, const char* lengthModifier, T value) {
  std::string fmt = "%" + field.flags;
  if (field.width >= 0) fmt += std::to_string(field.width);
  if (field.precision >= 0) fmt += "." + std::to_string(field.precision);
  fmt += lengthModifier;
  fmt += static_cast<char>(field.conversion);
  char small[128];
  const int n = std::snprintf(small, sizeof small, fmt.c_str(), value);
  if (n < 0) return;
  std::string text;
  if (static_cast<size_t>(n) < sizeof small) {
    text.assign(small, static_cast<size_t>(n));
  } else {
    text.resize(static_cast<size_t>(n) + 1);
    std::snprintf(text.data(), text.size(), fmt.c_str(), value);
    text.resize(static_cast<size_t>(n));
  }
  for (char c : text) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
}

void AppendSigned(std::wstring& out, const FormatField& field, va_list& args) {
  long long v;
  switch (field.size) {
    case Size::Char: v = static_cast<signed char>(va_arg(args, int)); break;
    case Size::Short: v = static_cast<short>(va_arg(args, int)); break;
    case Size::LongLong:
    case Size::Pointer:
    case Size::LongDouble: v = va_arg(args, long long); break;
    default: v = va_arg(args, int); break;  // int and Windows long: 32 bits
  }
  AppendNumber(out, field, "ll", v);
}

void AppendUnsigned(std::wstring& out, const FormatField& field, va_list& args) {
  unsigned long long v;
  switch (field.size) {
    case Size::Char: v = static_cast<unsigned char>(va_arg(args, unsigned int)); break;
    case Size::Short: v = static_cast<unsigned short>(va_arg(args, unsigned int)); break;
    case Size::LongLong:
    case Size::Pointer:
    case Size::LongDouble: v = va_arg(args, unsigned long long); break;
    default: v = va_arg(args, unsigned int); break;
  }
  AppendNumber(out, field, "ll", v);
}

// Narrow text when the conversion asks for it: %hs, %S, %hc, %C (l and w force wide).
bool WantsNarrow(const FormatField& field) {
  if (field.size == Size::Short || field.size == Size::Char) return true;
  if (field.size == Size::Long || field.size == Size::Wide) return false;
  return field.conversion == L'S' || field.conversion == L'C';
}

void AppendString(std::wstring& out, const FormatField& field, va_list& args) {
  std::wstring text;
  if (WantsNarrow(field)) {
    const char* s = va_arg(args, const char*);
    text = s ? AfxUtf8ToWide(s) : L"(null)";
  } else {
    const wchar_t* s = va_arg(args, const wchar_t*);
    text = s ? s : L"(null)";
  }
  if (field.precision >= 0 && static_cast<size_t>(field.precision) < text.size()) text.resize(field.precision);
  Pad(out, field, text);
}

void AppendChar(std::wstring& out, const FormatField& field, va_list& args) {
  wchar_t c;
  if (WantsNarrow(field))
    c = static_cast<wchar_t>(static_cast<unsigned char>(va_arg(args, int)));
  else
    c = static_cast<wchar_t>(va_arg(args, int));  // wchar_t is promoted to int
  Pad(out, field, std::wstring_view(&c, 1));
}

void AppendPointer(std::wstring& out, const FormatField& field, va_list& args) {
  char text[32];
  std::snprintf(text, sizeof text, "%016llX",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(va_arg(args, void*))));
  std::wstring body;
  for (const char* p = text; *p; ++p) body += static_cast<wchar_t>(*p);
  FormatField plain = field;
  plain.flags.clear();
  if (field.LeftAlign()) plain.flags = "-";
  Pad(out, plain, body);
}

}  // namespace

void AfxAppendFormatV(std::wstring& out, LPCWSTR pszFormat, va_list argsIn) {
  if (pszFormat == nullptr) return;
  va_list args;
  va_copy(args, argsIn);
  for (LPCWSTR p = pszFormat; *p;) {
    if (*p != L'%') {
      out += *p++;
      continue;
    }
    const LPCWSTR start = p++;
    if (*p == L'%') {
      out += L'%';
      ++p;
      continue;
    }
    FormatField field;
    while (*p && std::wcschr(L"-+ #0", *p)) field.flags += static_cast<char>(*p++);
    if (*p == L'*') {
      ++p;
      int w = va_arg(args, int);
      if (w < 0) {
        field.flags += '-';
        w = w == INT32_MIN ? kMaxField : -w;
      }
      field.width = w < kMaxField ? w : kMaxField;
    } else if (*p >= L'0' && *p <= L'9') {
      field.width = ReadNumber(p);
    }
    if (*p == L'.') {
      ++p;
      if (*p == L'*') {
        ++p;
        const int prec = va_arg(args, int);
        field.precision = prec < 0 ? -1 : (prec < kMaxField ? prec : kMaxField);
      } else {
        field.precision = ReadNumber(p);
      }
    }
    field.size = ReadSize(p);
    field.conversion = *p;
    if (*p) ++p;
    switch (field.conversion) {
      case L'd':
      case L'i': AppendSigned(out, field, args); break;
      case L'u':
      case L'o':
      case L'x':
      case L'X': AppendUnsigned(out, field, args); break;
      case L'e':
      case L'E':
      case L'f':
      case L'F':
      case L'g':
      case L'G':
      case L'a':
      case L'A': AppendNumber(out, field, "", va_arg(args, double)); break;  // L too: long double is double on Windows
      case L's':
      case L'S': AppendString(out, field, args); break;
      case L'c':
      case L'C': AppendChar(out, field, args); break;
      case L'p': AppendPointer(out, field, args); break;
      case L'n': (void)va_arg(args, void*); break;  // never writes through the argument
      default: out.append(start, p); break;
    }
  }
  va_end(args);
}
