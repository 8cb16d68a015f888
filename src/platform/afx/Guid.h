#pragma once

// GUIDs: creation (random, version 4), the registry text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and its parse.

#include "platform/afx/WinTypes.h"

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr GUID CLSID_NULL = GUID_NULL;

HRESULT CoCreateGuid(GUID* pguid);

// Writes the braced text form and its terminating 0 into lpsz; returns the number of
// characters written including the 0 (39), or 0 when cchMax is too small.
int StringFromGUID2(REFGUID rguid, LPWSTR lpsz, int cchMax);

// Parses the braced text form (hex digits of either case). S_OK and the GUID, or
// E_INVALIDARG with *pguid untouched.
HRESULT CLSIDFromString(LPCWSTR lpsz, CLSID* pclsid);
HRESULT IIDFromString(LPCWSTR lpsz, IID* piid);

inline BOOL IsEqualGUID(REFGUID a, REFGUID b) { return a == b ? TRUE : FALSE; }
inline BOOL IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline BOOL IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
