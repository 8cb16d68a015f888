#pragma once
// Message of the field-of-view calibration when the parfocal calibration cannot run.
#include "platform/afx/CString.h"

extern const CString global_ParfocalUnavailable;
