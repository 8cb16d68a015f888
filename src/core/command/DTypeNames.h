#pragma once
// Look-ups between the field data-type codes (D_TYPES::D_TYPE) and their names.
#include "platform/afx/CString.h"

// The code whose name is the given text (same case); 0 when none.
int DTypeNameToNumber(const CString& name);
// The name of a code; an empty text for a code without a name, 0, 1 and codes
// outside the list.
CString DTypeNumberToName(int code);
