#include "platform/ole/CfbName.h"

#include <cstring>
#include <cwctype>

namespace {

char16_t upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c < 0x80) return c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  return static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
}

}  // namespace

std::u16string CfbToUtf16(const std::wstring& text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    const auto c = static_cast<std::uint32_t>(w);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c));
    }
  }
  return out;
}

std::wstring CfbFromUtf16(const std::u16string& text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      out.push_back(static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
      ++i;
    } else {
      out.push_back(static_cast<wchar_t>(c));
    }
  }
  return out;
}

HRESULT CfbCheckName(const OLECHAR* name) {
  if (name == nullptr) return STG_E_INVALIDPOINTER;
  const std::wstring text(name);
  const std::size_t units = CfbToUtf16(text).size();
  if (units == 0 || units > 31) return STG_E_INVALIDNAME;
  for (wchar_t c : text)
    if (c == L'/' || c == L'\\' || c == L':' || c == L'!') return STG_E_INVALIDNAME;
  return S_OK;
}

std::wstring CfbNameKey(const std::wstring& name) {
  std::u16string units = CfbToUtf16(name);
  for (char16_t& c : units) c = upper(c);
  return CfbFromUtf16(units);
}

int CfbCompareNames(const std::wstring& a, const std::wstring& b) {
  const std::u16string ua = CfbToUtf16(a), ub = CfbToUtf16(b);
  if (ua.size() != ub.size()) return ua.size() < ub.size() ? -1 : 1;
  for (std::size_t i = 0; i < ua.size(); ++i) {
    const char16_t x = upper(ua[i]), y = upper(ub[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

LPOLESTR CfbCopyName(const std::wstring& name) {
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
  if (copy != nullptr) std::memcpy(copy, name.c_str(), (name.size() + 1) * sizeof(OLECHAR));
  return copy;
}
