#pragma once

// The system clock functions of Windows: wall-clock time into SYSTEMTIME, a millisecond
// tick count since an arbitrary start, and sleeping.

#include "platform/afx/WinTypes.h"

void GetLocalTime(SYSTEMTIME* lpSystemTime);
void GetSystemTime(SYSTEMTIME* lpSystemTime);   // UTC

// Milliseconds of a monotonic clock; the 32-bit count wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

void Sleep(DWORD dwMilliseconds);
