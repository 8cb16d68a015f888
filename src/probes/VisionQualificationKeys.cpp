#include "probes/VisionQualificationKeys.h"

const CString ProbeQualVisionAngleStartKey(L"ProbeQualVisionAngleStart");
const CString ProbeQualVisionAngleEndKey(L"ProbeQualVisionAngleEnd");
const CString ProbeQualVisionZonesKey(L"ProbeQualVisionZones");
const CString ProbeQualVisionZonesCoveragePercentKey(L"ProbeQualVisionZonesCoveragePercent");
const CString ProbeQualVisionZSamplesKey(L"ProbeQualVisionZSamples");
const CString ProbeQualVisionXYIllumKey(L"ProbeQualVisionXYIllum");
const CString ProbeQualVisionZIllumKey(L"ProbeQualVisionZIllum");
const CString ProbeQualVisionXYIllumPercentKey(L"ProbeQualVisionXYIllumPercent");
const CString ProbeQualVisionZIllumPercentKey(L"ProbeQualVisionZIllumPercent");
const CString ProbeToolOnTableKey(L"ProbeToolOnTable");
