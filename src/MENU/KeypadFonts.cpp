#include "MENU/KeypadFonts.h"

const CString global_KeypadTextFont(L"Microsoft Sans Serif");
const CString global_KeypadSymbolFont(L"WingDings");
