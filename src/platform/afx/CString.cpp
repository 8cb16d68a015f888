#include "platform/afx/CString.h"

#include "platform/afx/StringHelpers.h"
#include "platform/afx/WideFormat.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <locale>
#include <mutex>

namespace {

// Case mapping for all of Unicode, not only ASCII as in the "C" locale.
const std::ctype<wchar_t>& CaseFacet() {
  static const std::locale loc = [] {
    try {
      return std::locale("C.UTF-8");
    } catch (const std::exception&) {
      return std::locale::classic();
    }
  }();
  return std::use_facet<std::ctype<wchar_t>>(loc);
}

wchar_t FoldCase(wchar_t c) { return CaseFacet().tolower(c); }

std::wstring_view View(LPCWSTR psz) { return psz ? std::wstring_view(psz) : std::wstring_view(); }

std::mutex g_loaderMutex;
AfxStringLoader& Loader() {
  static AfxStringLoader loader;
  return loader;
}

}  // namespace

void AfxSetStringLoader(AfxStringLoader loader) {
  std::lock_guard<std::mutex> lock(g_loaderMutex);
  Loader() = std::move(loader);
}

CString::CString(LPCWSTR psz) : m_str(View(psz)) {}

CString::CString(LPCWSTR pch, int nLength) {
  if (pch && nLength > 0) m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(const char* psz) : m_str(psz ? AfxUtf8ToWide(psz) : std::wstring()) {}

CString::CString(const char* pch, int nLength) {
  if (pch && nLength > 0) m_str = AfxUtf8ToWide(std::string_view(pch, static_cast<size_t>(nLength)));
}

CString::CString(wchar_t ch, int nRepeat) {
  if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString::CString(char ch, int nRepeat) : CString(static_cast<wchar_t>(static_cast<unsigned char>(ch)), nRepeat) {}

CString::CString(std::wstring_view text) : m_str(text) {}

CString& CString::operator=(LPCWSTR psz) {
  m_str = std::wstring(View(psz));  // psz may point into this string
  return *this;
}

CString& CString::operator=(const char* psz) {
  m_str = psz ? AfxUtf8ToWide(psz) : std::wstring();
  return *this;
}

CString& CString::operator=(wchar_t ch) {
  m_str.assign(1, ch);
  return *this;
}

wchar_t CString::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return 0;
  return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, wchar_t ch) {
  if (nIndex < 0 || nIndex >= GetLength()) return;
  m_str[static_cast<size_t>(nIndex)] = ch;
}

LPWSTR CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength > GetLength()) m_str.resize(static_cast<size_t>(nMinBufLength), L'\0');
  return m_str.data();
}

LPWSTR CString::GetBufferSetLength(int nNewLength) {
  m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)), L'\0');
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0)
    m_str.resize(std::wcslen(m_str.c_str()));  // the buffer always holds a final 0
  else if (static_cast<size_t>(nNewLength) < m_str.size())
    m_str.resize(static_cast<size_t>(nNewLength));
}

CString& CString::operator+=(const CString& s) {
  m_str += s.m_str;
  return *this;
}

CString& CString::operator+=(LPCWSTR psz) {
  m_str += std::wstring(View(psz));  // psz may point into this string
  return *this;
}

CString& CString::operator+=(const char* psz) {
  if (psz) m_str += AfxUtf8ToWide(psz);
  return *this;
}

CString& CString::operator+=(wchar_t ch) {
  m_str += ch;
  return *this;
}

int CString::Compare(LPCWSTR psz) const {
  const int r = m_str.compare(View(psz));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCWSTR psz) const {
  const std::wstring_view other = View(psz);
  const size_t n = std::min(m_str.size(), other.size());
  for (size_t i = 0; i < n; ++i) {
    const wchar_t a = FoldCase(m_str[i]), b = FoldCase(other[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (m_str.size() == other.size()) return 0;
  return m_str.size() < other.size() ? -1 : 1;
}

int CString::Collate(LPCWSTR psz) const {
  const int r = std::wcscoll(m_str.c_str(), psz ? psz : L"");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CollateNoCase(LPCWSTR psz) const {
  CString a(*this), b(psz);
  a.MakeLower();
  b.MakeLower();
  return a.Collate(b);
}

CString CString::Mid(int iFirst) const { return Mid(iFirst, GetLength()); }

CString CString::Mid(int iFirst, int nCount) const {
  const int len = GetLength();
  iFirst = std::clamp(iFirst, 0, len);
  nCount = std::clamp(nCount, 0, len - iFirst);
  return CString(std::wstring_view(m_str).substr(static_cast<size_t>(iFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  nCount = std::clamp(nCount, 0, GetLength());
  return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCWSTR pszCharSet) const {
  if (!pszCharSet) return CString();
  return Left(static_cast<int>(std::wcsspn(m_str.c_str(), pszCharSet)));
}

CString CString::SpanExcluding(LPCWSTR pszCharSet) const {
  if (!pszCharSet) return *this;
  return Left(static_cast<int>(std::wcscspn(m_str.c_str(), pszCharSet)));
}

int CString::Find(wchar_t ch, int iStart) const {
  if (iStart < 0 || iStart >= GetLength()) return -1;
  const size_t pos = m_str.find(ch, static_cast<size_t>(iStart));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCWSTR pszSub, int iStart) const {
  if (!pszSub || iStart < 0 || iStart > GetLength()) return -1;
  const size_t pos = m_str.find(pszSub, static_cast<size_t>(iStart));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const {
  const size_t pos = m_str.rfind(ch);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCWSTR pszCharSet) const {
  if (!pszCharSet || !*pszCharSet) return -1;
  const size_t pos = m_str.find_first_of(pszCharSet);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(wchar_t chOld, wchar_t chNew) {
  int count = 0;
  for (wchar_t& c : m_str) {
    if (c == chOld) {
      c = chNew;
      ++count;
    }
  }
  return count;
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew) {
  const std::wstring from(View(pszOld)), to(View(pszNew));  // either may point into this string
  if (from.empty()) return 0;
  std::wstring out;
  int count = 0;
  size_t pos = 0;
  for (size_t hit; (hit = m_str.find(from, pos)) != std::wstring::npos; pos = hit + from.size()) {
    out.append(m_str, pos, hit - pos);
    out += to;
    ++count;
  }
  if (count == 0) return 0;
  out.append(m_str, pos, std::wstring::npos);
  m_str = std::move(out);
  return count;
}

int CString::Remove(wchar_t ch) {
  const size_t before = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int iIndex, wchar_t ch) {
  iIndex = std::clamp(iIndex, 0, GetLength());
  m_str.insert(static_cast<size_t>(iIndex), 1, ch);
  return GetLength();
}

int CString::Insert(int iIndex, LPCWSTR psz) {
  iIndex = std::clamp(iIndex, 0, GetLength());
  m_str.insert(static_cast<size_t>(iIndex), std::wstring(View(psz)));
  return GetLength();
}

int CString::Delete(int iIndex, int nCount) {
  const int len = GetLength();
  iIndex = std::max(iIndex, 0);
  if (iIndex < len && nCount > 0) m_str.erase(static_cast<size_t>(iIndex), static_cast<size_t>(std::min(nCount, len - iIndex)));
  return GetLength();
}

CString& CString::MakeUpper() {
  CaseFacet().toupper(m_str.data(), m_str.data() + m_str.size());
  return *this;
}

CString& CString::MakeLower() {
  CaseFacet().tolower(m_str.data(), m_str.data() + m_str.size());
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCWSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

CString& CString::TrimLeft() {
  const auto first = std::find_if(m_str.begin(), m_str.end(), [](wchar_t c) { return !std::iswspace(c); });
  m_str.erase(m_str.begin(), first);
  return *this;
}

CString& CString::TrimLeft(wchar_t chTarget) {
  const size_t first = m_str.find_first_not_of(chTarget);
  m_str.erase(0, first);
  return *this;
}

CString& CString::TrimLeft(LPCWSTR pszTargets) {
  if (!pszTargets || !*pszTargets) return *this;
  m_str.erase(0, m_str.find_first_not_of(pszTargets));
  return *this;
}

CString& CString::TrimRight() {
  const auto last = std::find_if(m_str.rbegin(), m_str.rend(), [](wchar_t c) { return !std::iswspace(c); });
  m_str.erase(last.base(), m_str.end());
  return *this;
}

CString& CString::TrimRight(wchar_t chTarget) {
  const size_t last = m_str.find_last_not_of(chTarget);
  m_str.erase(last == std::wstring::npos ? 0 : last + 1);
  return *this;
}

CString& CString::TrimRight(LPCWSTR pszTargets) {
  if (!pszTargets || !*pszTargets) return *this;
  const size_t last = m_str.find_last_not_of(pszTargets);
  m_str.erase(last == std::wstring::npos ? 0 : last + 1);
  return *this;
}

CString CString::Tokenize(LPCWSTR pszTokens, int& iStart) const {
  const int len = GetLength();
  if (iStart >= 0 && iStart < len) {
    if (pszTokens == nullptr || *pszTokens == 0) {
      // No delimiters: the rest is one token, and the next call ends the walk.
      CString rest = Mid(iStart);
      iStart = len;
      return rest;
    }
    const size_t from = m_str.find_first_not_of(pszTokens, static_cast<size_t>(iStart));
    if (from != std::wstring::npos) {
      size_t until = m_str.find_first_of(pszTokens, from);
      if (until == std::wstring::npos) until = m_str.size();
      iStart = static_cast<int>(until) + 1;
      return Mid(static_cast<int>(from), static_cast<int>(until - from));
    }
  }
  iStart = -1;
  return CString();
}

void CString::FormatV(LPCWSTR pszFormat, va_list args) {
  std::wstring out;
  AfxAppendFormatV(out, pszFormat, args);
  m_str = std::move(out);  // the arguments may point into this string
}

void CString::AppendFormatV(LPCWSTR pszFormat, va_list args) {
  std::wstring out = m_str;
  AfxAppendFormatV(out, pszFormat, args);
  m_str = std::move(out);
}

void CString::FormatRaw(LPCWSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

void CString::AppendFormatRaw(LPCWSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AppendFormatV(pszFormat, args);
  va_end(args);
}

CString AfxLoadString(UINT nID) {
  CString text;
  text.LoadString(nID);
  return text;
}

BOOL CString::LoadString(UINT nID) {
  AfxStringLoader loader;
  {
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    loader = Loader();
  }
  CString text;
  if (!loader || !loader(nID, text)) {
    Empty();
    return FALSE;
  }
  *this = std::move(text);
  return TRUE;
}

std::string CString::ToUtf8() const { return AfxWideToUtf8(m_str); }
std::u16string CString::ToUtf16() const { return AfxWideToUtf16(m_str); }
CString CString::FromUtf8(std::string_view text) { return CString(AfxUtf8ToWide(text)); }
CString CString::FromUtf16(std::u16string_view text) { return CString(AfxUtf16ToWide(text)); }

CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
CString operator+(const CString& a, LPCWSTR b) { return CString(a.m_str + std::wstring(View(b))); }
CString operator+(LPCWSTR a, const CString& b) { return CString(std::wstring(View(a)) + b.m_str); }
CString operator+(const CString& a, wchar_t b) { return CString(a.m_str + b); }
CString operator+(wchar_t a, const CString& b) { return CString(a + b.m_str); }
CString operator+(const CString& a, const char* b) { return a + CString(b); }
CString operator+(const char* a, const CString& b) { return CString(a) + b; }
