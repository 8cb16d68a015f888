#pragma once
// Fixed texts of the grid, list and drawing controls.
#include "platform/afx/CString.h"

// Skin file of the virtual keypad, in the installation folder.
extern const CString global_KeypadSkinFile;  // "Mac.skn"
// Indentation of a nested row of the report list control.
extern const CString global_ReportListIndent;  // two blanks
