#pragma once
// Parts of the feature names that the generated ring-gauge qualification programs
// give their features, and by which the qualification finds them again.
#include "platform/afx/CString.h"

extern const CString global_RingCircleName;         // "CIRDATA_": the ring's circle
extern const CString global_VisionZName;            // "VP_Z_": vision focus points
extern const CString global_VisionToolMovedName;    // "_VISIONTOOLMOVED": best-fit circle of a moved gauge
extern const CString global_MeasSurfPointName;      // "MEASSURFPNT": surface points on the gauge's face
extern const CString global_RingCircleMovedName;    // "CIRDATA_MOVED_"
extern const CString global_RingCircleUnmovedName;  // "CIRDATA_UNMOVED_"
