#pragma once

// The framework's wide-character string with value semantics. Text is wchar_t (UTF-32
// on Linux, so a character outside the BMP is one element here and two in UTF-16);
// conversion to UTF-8 or UTF-16LE happens only at the boundaries (archives, registry
// files, automation) through ToUtf8/ToUtf16 and FromUtf8/FromUtf16.
//
// Index arguments out of range are clamped as the framework clamps them; reading past
// the end yields 0 and writing past it does nothing, so no call crashes.

#include "platform/afx/WinTypes.h"

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class CString;

namespace afx_detail {
// Arguments of Format pass through C varargs: a CString goes as its text pointer, as
// the framework's strings do, and everything else unchanged. A temporary CString lives
// until the end of the caller's full expression, so its pointer stays valid.
template <class T>
inline decltype(auto) FormatArg(T&& v) {
  if constexpr (std::is_base_of_v<CString, std::remove_cvref_t<T>>)
    return v.GetString();
  else
    return static_cast<T&&>(v);
}
// What may pass through C varargs: scalars, pointers, arrays of them, and CString.
template <class... Args>
inline constexpr bool kFormattable =
    (std::is_trivially_copyable_v<std::remove_cvref_t<decltype(FormatArg(std::declval<Args>()))>> && ...);
}  // namespace afx_detail

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(LPCWSTR psz);                    // null gives the empty string
  CString(LPCWSTR pch, int nLength);       // exactly nLength characters (negative: none)
  CString(const char* psz);                // UTF-8; bytes that are not UTF-8 are Latin-1
  CString(const char* pch, int nLength);
  CString(wchar_t ch, int nRepeat = 1);
  explicit CString(char ch, int nRepeat = 1);
  CString(std::wstring_view text);
  CString(const std::wstring& text) : m_str(text) {}
  CString(std::wstring&& text) noexcept : m_str(std::move(text)) {}
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCWSTR psz);
  CString& operator=(const char* psz);
  CString& operator=(wchar_t ch);

  // Length in wchar_t elements.
  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty() ? TRUE : FALSE; }
  void Empty() { m_str.clear(); }

  wchar_t GetAt(int nIndex) const;
  void SetAt(int nIndex, wchar_t ch);
  wchar_t operator[](int nIndex) const { return GetAt(nIndex); }

  operator LPCWSTR() const { return m_str.c_str(); }
  LPCWSTR GetString() const { return m_str.c_str(); }
  const std::wstring& str() const { return m_str; }

  // The buffer stays valid until the next change of the string. After writing into it,
  // ReleaseBuffer(-1) takes the length up to the first 0, ReleaseBuffer(n) exactly n.
  LPWSTR GetBuffer(int nMinBufLength = 0);
  LPWSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);

  CString& operator+=(const CString& s);
  CString& operator+=(LPCWSTR psz);
  CString& operator+=(const char* psz);
  CString& operator+=(wchar_t ch);
  void Append(LPCWSTR psz) { *this += psz; }
  void AppendChar(wchar_t ch) { *this += ch; }

  // Ordinal comparison (<0, 0, >0); CompareNoCase folds case per character.
  int Compare(LPCWSTR psz) const;
  int CompareNoCase(LPCWSTR psz) const;
  int Collate(LPCWSTR psz) const;
  int CollateNoCase(LPCWSTR psz) const;

  CString Mid(int iFirst) const;
  CString Mid(int iFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(LPCWSTR pszCharSet) const;
  CString SpanExcluding(LPCWSTR pszCharSet) const;

  // Index of the match, or -1. A start outside the string finds nothing.
  int Find(wchar_t ch, int iStart = 0) const;
  int Find(LPCWSTR pszSub, int iStart = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(LPCWSTR pszCharSet) const;

  // Each returns the number of replacements or removals.
  int Replace(wchar_t chOld, wchar_t chNew);
  int Replace(LPCWSTR pszOld, LPCWSTR pszNew);
  int Remove(wchar_t ch);
  // Each returns the new length.
  int Insert(int iIndex, wchar_t ch);
  int Insert(int iIndex, LPCWSTR psz);
  int Delete(int iIndex, int nCount = 1);

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  CString& Trim();
  CString& Trim(wchar_t chTarget);
  CString& Trim(LPCWSTR pszTargets);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t chTarget);
  CString& TrimLeft(LPCWSTR pszTargets);
  CString& TrimRight();
  CString& TrimRight(wchar_t chTarget);
  CString& TrimRight(LPCWSTR pszTargets);

  // Next token after iStart, skipping leading delimiters; iStart moves past the token
  // and becomes -1 (with an empty result) when no token is left.
  CString Tokenize(LPCWSTR pszTokens, int& iStart) const;

  // printf-style formatting with the Windows conventions: %s wide text, %S narrow
  // text, %c a wide character, %ld/%lu 32 bits, %I64d/%lld 64 bits, %Lf a double.
  template <class... Args>
  void Format(LPCWSTR pszFormat, Args&&... args) {
    static_assert(afx_detail::kFormattable<Args...>, "pass text to Format as a pointer or a CString");
    FormatRaw(pszFormat, afx_detail::FormatArg(static_cast<Args&&>(args))...);
  }
  // Same, with the format text loaded from the string table.
  template <class... Args>
  void Format(UINT nFormatID, Args&&... args) {
    static_assert(afx_detail::kFormattable<Args...>, "pass text to Format as a pointer or a CString");
    CString fmt;
    fmt.LoadString(nFormatID);
    FormatRaw(fmt.GetString(), afx_detail::FormatArg(static_cast<Args&&>(args))...);
  }
  template <class... Args>
  void AppendFormat(LPCWSTR pszFormat, Args&&... args) {
    static_assert(afx_detail::kFormattable<Args...>, "pass text to Format as a pointer or a CString");
    static_assert(afx_detail::kFormattable<Args...>, "pass text to Format as a pointer or a CString");
    AppendFormatRaw(pszFormat, afx_detail::FormatArg(static_cast<Args&&>(args))...);
  }
  void FormatV(LPCWSTR pszFormat, va_list args);
  void AppendFormatV(LPCWSTR pszFormat, va_list args);

  // Text of string number nID from the installed loader; FALSE (and an empty string)
  // when no loader is installed or it has no such string.
  BOOL LoadString(UINT nID);

  std::string ToUtf8() const;
  std::u16string ToUtf16() const;
  static CString FromUtf8(std::string_view text);
  static CString FromUtf16(std::u16string_view text);

  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, LPCWSTR b);
  friend CString operator+(LPCWSTR a, const CString& b);
  friend CString operator+(const CString& a, wchar_t b);
  friend CString operator+(wchar_t a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);

  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
  friend bool operator!=(LPCWSTR a, const CString& b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
  friend bool operator<(const CString& a, LPCWSTR b) { return a.Compare(b) < 0; }
  friend bool operator<(LPCWSTR a, const CString& b) { return b.Compare(a) > 0; }
  friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
  friend bool operator>(const CString& a, LPCWSTR b) { return a.Compare(b) > 0; }
  friend bool operator>(LPCWSTR a, const CString& b) { return b.Compare(a) < 0; }
  friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
  friend bool operator<=(const CString& a, LPCWSTR b) { return a.Compare(b) <= 0; }
  friend bool operator<=(LPCWSTR a, const CString& b) { return b.Compare(a) >= 0; }
  friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
  friend bool operator>=(const CString& a, LPCWSTR b) { return a.Compare(b) >= 0; }
  friend bool operator>=(LPCWSTR a, const CString& b) { return b.Compare(a) <= 0; }

 private:
  void FormatRaw(LPCWSTR pszFormat, ...);
  void AppendFormatRaw(LPCWSTR pszFormat, ...);

  std::wstring m_str;
};

// The string table behind CString::LoadString. The resource library installs it at
// start-up; it returns FALSE for a number it does not have. An empty function removes it.
using AfxStringLoader = std::function<BOOL(UINT nID, CString& text)>;
void AfxSetStringLoader(AfxStringLoader loader);
// The text of a string number, empty when the table has none.
CString AfxLoadString(UINT nID);
