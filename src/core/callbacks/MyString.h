#pragma once
// The short text of older command records: a framework string in memory, stored as a
// framework string and read, from files of schema below 50, as up to 11 single bytes.
#include "platform/afx/CString.h"

class CArchive;

class CMyString : public CString {
 public:
  using CString::CString;
  CMyString() = default;
  CMyString(const CString& s) : CString(s) {}  // NOLINT: texts convert as CStrings do
};

// Reads at the schema of the active part program.
CArchive& operator>>(CArchive& ar, CMyString& text);
