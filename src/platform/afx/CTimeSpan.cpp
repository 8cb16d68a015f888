#include "platform/afx/CTimeSpan.h"

#include <cstdio>

CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_span(((static_cast<std::int64_t>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs) {}

CString CTimeSpan::Format(LPCWSTR pszFormat) const {
  CString out;
  if (pszFormat == nullptr) return out;
  for (LPCWSTR p = pszFormat; *p; ++p) {
    if (*p != L'%' || p[1] == 0) {
      out += *p;
      continue;
    }
    switch (*++p) {
      case L'D': out.AppendFormat(L"%I64d", static_cast<long long>(GetDays())); break;
      case L'H': out.AppendFormat(L"%02ld", GetHours()); break;
      case L'M': out.AppendFormat(L"%02ld", GetMinutes()); break;
      case L'S': out.AppendFormat(L"%02ld", GetSeconds()); break;
      case L'%': out += L'%'; break;
      default:
        out += L'%';
        out += *p;
        break;
    }
  }
  return out;
}
