#include "platform/afx/CTime.h"

#include <chrono>
#include <cwchar>
#include <vector>

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  struct tm t = {};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  t.tm_isdst = nDST;
  const std::time_t value = std::mktime(&t);
  m_time = value == static_cast<std::time_t>(-1) ? -1 : static_cast<std::int64_t>(value);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

CTime CTime::GetCurrentTime() { return CTime(std::time(nullptr)); }

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
  if (ptm == nullptr) return nullptr;
  const std::time_t t = GetTime();
  return localtime_r(&t, ptm);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
  if (ptm == nullptr) return nullptr;
  const std::time_t t = GetTime();
  return gmtime_r(&t, ptm);
}

int CTime::LocalField(int tm::*field) const {
  struct tm t = {};
  return GetLocalTm(&t) ? t.*field : 0;
}

int CTime::GetYear() const { return LocalField(&tm::tm_year) + 1900; }
int CTime::GetMonth() const { return LocalField(&tm::tm_mon) + 1; }
int CTime::GetDay() const { return LocalField(&tm::tm_mday); }
int CTime::GetHour() const { return LocalField(&tm::tm_hour); }
int CTime::GetMinute() const { return LocalField(&tm::tm_min); }
int CTime::GetSecond() const { return LocalField(&tm::tm_sec); }
int CTime::GetDayOfWeek() const { return LocalField(&tm::tm_wday) + 1; }

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm t = {};
  if (!GetLocalTm(&t) || t.tm_year + 1900 < 1601) return FALSE;
  st.wYear = static_cast<WORD>(t.tm_year + 1900);
  st.wMonth = static_cast<WORD>(t.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st.wDay = static_cast<WORD>(t.tm_mday);
  st.wHour = static_cast<WORD>(t.tm_hour);
  st.wMinute = static_cast<WORD>(t.tm_min);
  st.wSecond = static_cast<WORD>(t.tm_sec);
  st.wMilliseconds = 0;
  return TRUE;
}

namespace {

CString FormatTm(const struct tm& t, LPCWSTR pszFormat) {
  if (pszFormat == nullptr || *pszFormat == 0) return CString();
  // wcsftime gives 0 both for "too small" and for an empty result: grow a few times.
  std::vector<wchar_t> buffer(256);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const size_t n = std::wcsftime(buffer.data(), buffer.size(), pszFormat, &t);
    if (n > 0) return CString(buffer.data(), static_cast<int>(n));
    buffer.resize(buffer.size() * 4);
  }
  return CString();
}

}  // namespace

CString CTime::Format(LPCWSTR pszFormat) const {
  struct tm t = {};
  return GetLocalTm(&t) ? FormatTm(t, pszFormat) : CString();
}

CString CTime::FormatGmt(LPCWSTR pszFormat) const {
  struct tm t = {};
  return GetGmtTm(&t) ? FormatTm(t, pszFormat) : CString();
}
