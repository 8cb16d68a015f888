#pragma once
// Numbers as text with the program's conventions. The number formatters return a
// pointer into a ring of static strings (fltstr and intstr 20 slots, dblstr and
// dblvstr 80), valid until that many further calls of the same function; callers copy
// the text when they keep it. GUI thread only.
//
// Every double and float formatter prints a magnitude above 1e99 or below 1e-99 as 0,
// and trims trailing zeros after the decimal symbol ("-0" becoming "0").
#include <initializer_list>

#include "platform/afx/CString.h"

class CVTXpart_program;

// The one-character decimal symbol and the list separator of the program's numbers
// ("." and "," from start-up on).
extern CString global_LocaleDecimal;
extern CString global_LocaleSeparator;

// x with the program's display precision: v decimals in an inch program, v - 1 in a
// millimetre program, never fewer than 2 (inch) or 1 (millimetre).
LPCWSTR fltstr(CVTXpart_program* program, float x);
// x with `format`, or with the program's decimals when it is null (v, or v - 1 in a
// millimetre program, at least 1). `trim` 1 removes trailing zeros; `keepPoint` 1
// keeps a decimal symbol that would end the text. With `trim` 0 the full formatted
// text comes back, only the sign of a negative zero dropped.
LPCWSTR dblstr(CVTXpart_program* program, double x, LPCWSTR format = nullptr, int trim = 1, int keepPoint = 0);
// x with `format` (default "%.7lf"), trailing zeros always removed.
LPCWSTR dblvstr(double x, LPCWSTR format = nullptr, int keepPoint = 0);
// The value with "%d".
LPCWSTR intstr(int value);

// Fills `out` from a template with numbered placeholders "%1", "%2", ... taking the
// texts from `args`. A placeholder whose number is below 1 or above the number of
// placeholders in the template, or above the texts given, throws
// CInvalidArgException (out then holds the text before it). Returns 1.
int VTXFormatStringList(CString& out, LPCWSTR templ, const LPCWSTR* args, int argCount);

template <class... Texts>
int VTXFormatString(CString& out, LPCWSTR templ, Texts... texts) {
  const LPCWSTR args[] = {static_cast<LPCWSTR>(texts)..., nullptr};
  return VTXFormatStringList(out, templ, args, static_cast<int>(sizeof...(Texts)));
}
