#pragma once
// One sample value per field data type (0 to 826): what a report template shows for a
// field when no command supplies the value. A sample is a plain text, a toggle word
// "TOGGLESTR(list, index)", a loaded string "LOADSTR(number)", "Unused" or "-"; the
// report data object evaluates the two function forms.
#include "platform/afx/CString.h"

constexpr int DTYPE_SAMPLE_COUNT = 827;
// The sample text of a data type; "ERROR" outside the table.
const CString& GetDTypeSample(int code);
// Whether a sample is to be evaluated by the report expression language.
bool IsEvaluatedDTypeSample(const CString& sample);
