#include "controls/ControlTexts.h"

const CString global_KeypadSkinFile(L"Mac.skn");
const CString global_ReportListIndent(L"  ");
