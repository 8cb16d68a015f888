#pragma once
// The options a new part program reads from the settings store, each kept under its
// key name, and the fixed starting values of the program's option fields.
#include <map>

#include "platform/afx/CString.h"

enum OptionKind : int { OPT_INT, OPT_DOUBLE, OPT_STRING, OPT_NUMBER_TEXT };

struct COptionRow {
  const wchar_t* section;
  const wchar_t* key;  // "#2" marks a key read a second time into another field
  OptionKind kind;
  double number;       // the default of a number
  const wchar_t* text; // the default of a text
  int inches;          // the number default is a length in inches (× InchFactor)
};

struct COptionValue {
  double number = 0.0;
  CString text;
};

// The options in the order they are read.
const COptionRow* ProgramOptionRows(int* count);
