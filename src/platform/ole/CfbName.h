#pragma once

// Element names of compound files: at most 31 UTF-16 code units, without '/', '\\',
// ':' or '!', compared without regard to case by length first, then by upper-cased
// code units.

#include <string>

#include "platform/ole/OleTypes.h"

// S_OK, STG_E_INVALIDPOINTER for null or STG_E_INVALIDNAME.
HRESULT CfbCheckName(const OLECHAR* name);
// The name upper-cased: equal keys mean the same element.
std::wstring CfbNameKey(const std::wstring& name);
// Negative, zero or positive in the order the directory keeps siblings.
int CfbCompareNames(const std::wstring& a, const std::wstring& b);
std::u16string CfbToUtf16(const std::wstring& text);
// Unpaired surrogates are kept as they are.
std::wstring CfbFromUtf16(const std::u16string& text);
// A copy to hand out in a STATSTG, allocated with CoTaskMemAlloc; null when memory
// runs out.
LPOLESTR CfbCopyName(const std::wstring& name);
