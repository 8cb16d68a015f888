#pragma once
// Options kept in plain variables and described once in a table: each row binds a
// registry entry of the table's section to the variable that holds its value. The
// section is given per call, so one table serves several machines.
#include "platform/afx/WinTypes.h"

// Row types.
enum : DWORD {
  INI_END = 0,
  INI_BYTE = 1,      // unsigned 8-bit, kept as text
  INI_SHORT = 3,
  INI_LONG = 5,      // signed 32-bit
  INI_WORD = 7,
  INI_DWORD = 9,
  INI_FLOAT = 11,
  INI_DOUBLE = 13,
  INI_BOOL = 15,     // 8-bit
  INI_BOOL32 = 17,
  INI_WCHARS = 19,   // a wide character array of INI_WCHARS_SIZE characters
  INI_STRING = 21,   // a CString
  INI_POINT = 23,    // a CPoint3; the entry holds one "?"
  INI_WCHAR = 25,
};
// The size of the character arrays of INI_WCHARS rows, terminator included.
constexpr int INI_WCHARS_SIZE = 256;

struct IniTableRow {
  const wchar_t* entry;
  DWORD type;
  void* variable;
  const wchar_t* def;
  int tag;
  BYTE anyUser;
  BYTE second;
  BYTE perComputer;
};

void RegisterIniTable(const IniTableRow* table, const wchar_t* section);
// True when the section or its "USER_" variant exists.
bool ReadIniTable(const IniTableRow* table, const wchar_t* section);
void WriteIniTable(const IniTableRow* table, const wchar_t* section);
void ListIniTable(const IniTableRow* table, const wchar_t* title);
bool IniSectionExists(const wchar_t* section);
bool IniValueExists(const wchar_t* section, const wchar_t* entry);
bool DeleteIniValue(const wchar_t* section, const wchar_t* entry);
// Asks the next ListIniTable to dump the registry library's values once.
void RequestRegistryDump();
