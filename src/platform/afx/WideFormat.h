#pragma once

// The printf engine behind CString::Format, with the conventions of the Windows C run
// time: %s and %c take wide text unless prefixed with h (or written %S / %C), l is 32
// bits, I64 / ll 64 bits, I and z pointer-sized, and L on a floating conversion still
// means double. %n writes nothing. A conversion it does not know is copied as text.

#include "platform/afx/WinTypes.h"

#include <cstdarg>
#include <string>

void AfxAppendFormatV(std::wstring& out, LPCWSTR pszFormat, va_list args);
