#include "probes/QualificationFeatureNames.h"

const CString global_RingCircleName(L"CIRDATA_");
const CString global_VisionZName(L"VP_Z_");
const CString global_VisionToolMovedName(L"_VISIONTOOLMOVED");
const CString global_MeasSurfPointName(L"MEASSURFPNT");
// Built from the circle's name here, not from global_RingCircleName, whose file may
// be initialised later.
const CString global_RingCircleMovedName(CString(L"CIRDATA_") + L"MOVED_");
const CString global_RingCircleUnmovedName(CString(L"CIRDATA_") + L"UNMOVED_");
