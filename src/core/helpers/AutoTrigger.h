#pragma once
// Auto trigger: the driver asks with every new probe position, while a manual hit or a
// measure point waits, whether the hit is to be taken now.
#include "geometry/core/Point3.h"

class CVTXpart_program;

// 1 when the hit is to be taken now: `vector` then holds the hit vector, and in plane
// mode `position` is moved onto the trigger plane. 0 otherwise, with `beep` (when
// given and the beep switch is on) the frequency that tells how far the probe still
// is. Plane mode: the probe crossed the plane through the feature's target, moved
// back along its vector by half the zone depth. Radius mode: the probe is within the
// execute list's auto-trigger distance of the line through the program's
// auto-trigger point along the request's vector. Positions in program units.
int AutoTrigger(CVTXpart_program* program, CPoint3& position, CPoint3& vector, CPoint3 previous, int* beep);
