#pragma once

// A point in time as seconds since 1970-01-01 00:00 UTC; the parts (year, hour, ...)
// are those of the local time zone.

#include "platform/afx/CString.h"
#include "platform/afx/CTimeSpan.h"

#include <cstdint>
#include <ctime>

class CArchive;

class CTime {
 public:
  CTime() = default;
  CTime(std::time_t t) : m_time(static_cast<std::int64_t>(t)) {}
  // Local time from its parts; nDST < 0 lets the C library decide daylight saving.
  // Parts out of range normalise as mktime does (month 13 is January of the next year).
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
  CTime(const SYSTEMTIME& st, int nDST = -1);

  static CTime GetCurrentTime();

  std::time_t GetTime() const { return static_cast<std::time_t>(m_time); }
  int GetYear() const;
  int GetMonth() const;       // 1..12
  int GetDay() const;         // 1..31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;   // 1 = Sunday .. 7 = Saturday

  // Broken-down local or UTC time into *ptm; returns ptm, or null when the time cannot
  // be represented.
  struct tm* GetLocalTm(struct tm* ptm) const;
  struct tm* GetGmtTm(struct tm* ptm) const;
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;

  // strftime codes (%Y, %m, %d, %H, %M, %S, %A, %B, %c, %x, ...) on local time,
  // FormatGmt on UTC. An invalid time gives an empty string.
  CString Format(LPCWSTR pszFormat) const;
  CString FormatGmt(LPCWSTR pszFormat) const;

  CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan(), 0); }
  CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan(), 0); }
  CTimeSpan operator-(CTime o) const { return CTimeSpan(m_time - o.m_time); }
  CTime& operator+=(CTimeSpan s) { m_time += s.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan s) { m_time -= s.GetTimeSpan(); return *this; }
  auto operator<=>(const CTime&) const = default;

 private:
  CTime(std::int64_t t, int) : m_time(t) {}
  int LocalField(int tm::*field) const;

  std::int64_t m_time = 0;
};

// The archive form: the seconds since 1970 as a signed 64-bit value.
CArchive& operator<<(CArchive& ar, CTime time);
CArchive& operator>>(CArchive& ar, CTime& rtime);
