#pragma once
// Settings keys of the vision probe qualification (section "ProbeCal").
#include "platform/afx/CString.h"

extern const CString ProbeQualVisionAngleStartKey;
extern const CString ProbeQualVisionAngleEndKey;
extern const CString ProbeQualVisionZonesKey;
extern const CString ProbeQualVisionZonesCoveragePercentKey;
extern const CString ProbeQualVisionZSamplesKey;
extern const CString ProbeQualVisionXYIllumKey;
extern const CString ProbeQualVisionZIllumKey;
extern const CString ProbeQualVisionXYIllumPercentKey;
extern const CString ProbeQualVisionZIllumPercentKey;
extern const CString ProbeToolOnTableKey;
