#pragma once
// The table of 140 named colours: a colour by name, the names for lists, and a colour
// back as text.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

struct NamedColor {
  DWORD color;  // red in the low byte, then green, then blue
  const wchar_t* name;
};

constexpr int NAMED_COLOR_COUNT = 140;
// The entries in alphabetical order of their names.
extern const NamedColor global_NamedColors[NAMED_COLOR_COUNT];

// The name and colour of entry 0 to 139 (empty text and 0 outside).
CString GetNamedColorName(int index);
DWORD GetNamedColorValue(int index);
// The name of the entry with just that colour (of two, the later one); else
// "#RRGGBB" in upper-case hexadecimal.
CString ColorToText(DWORD color);
