#pragma once

// Global string helpers of the framework.

#include "platform/afx/CString.h"

// The iSubString-th field of lpszFullString, fields separated by chSep. FALSE (and an
// empty rString) when there are fewer fields.
BOOL AfxExtractSubString(CString& rString, LPCWSTR lpszFullString, int iSubString, wchar_t chSep = L'\n');

// Replaces every %1 (and %2) in lpszFormat with lpsz1 (and lpsz2).
void AfxFormatStrings(CString& rString, LPCWSTR lpszFormat, const LPCWSTR* rglpsz, int nString);
void AfxFormatString1(CString& rString, UINT nIDS, LPCWSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCWSTR lpsz1, LPCWSTR lpsz2);

// Conversions of raw wide text; invalid code units become U+FFFD.
std::string AfxWideToUtf8(std::wstring_view text);
std::wstring AfxUtf8ToWide(std::string_view text);        // bytes that are not UTF-8 are Latin-1
std::u16string AfxWideToUtf16(std::wstring_view text);
std::wstring AfxUtf16ToWide(std::u16string_view text);
