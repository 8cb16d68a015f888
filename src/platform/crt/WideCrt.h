#pragma once

// Wide-text conversions of the Windows C run time that glibc lacks. wcstod, wcstol,
// swscanf and the other standard wide functions come from the C library itself.

#include <cstdint>
#include <cstdio>

// Leading white space, an optional sign and decimal digits, as atoi; stops at the first
// other character. A value past the type's range saturates (INT_MAX / INT_MIN) as the
// Windows run time does, instead of wrapping. A null pointer reads as 0.
int _wtoi(const wchar_t* text);
long _wtol(const wchar_t* text);
std::int64_t _wtoi64(const wchar_t* text);
double _wtof(const wchar_t* text);

// Case-insensitive comparisons of wide text (towlower on each character).
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count);

// Opens a file named by wide text (converted to UTF-8) with a wide mode ("rb", "w+", ...).
std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
