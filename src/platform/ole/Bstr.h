#pragma once

// Automation strings. A BSTR points at the first character; the character count sits in
// the 32-bit word just before it and a terminating zero follows the last character, so a
// BSTR may hold embedded zeros. A null BSTR is the empty string.

#include "platform/ole/OleTypes.h"

BSTR SysAllocString(const OLECHAR* psz);
// Copies cch characters from pch, or leaves them zero when pch is null.
BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch);
// Makes a BSTR of cb bytes (cb rounded up to whole characters) from psz, or zero bytes.
BSTR SysAllocStringByteLen(LPCSTR psz, UINT cb);
// Replaces *pbstr by a copy of psz; the old string is freed. FALSE on failure, when
// *pbstr is left as it was.
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);
UINT SysStringByteLen(BSTR bstr);
