#pragma once
// Face names of the fonts of the numeric keypad buttons: the text face and the symbol
// face of the arrow and special keys.
#include "platform/afx/CString.h"

extern const CString global_KeypadTextFont;    // "Microsoft Sans Serif"
extern const CString global_KeypadSymbolFont;  // "WingDings"
