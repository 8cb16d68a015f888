#pragma once
// A point measured against an axis given by an origin and a direction.
#include "geometry/core/Point3.h"

class CVTXpart_program;

// The point's perpendicular foot on the axis; `direction` receives the axis direction.
// Returns 1.
int DropPointOnAxis(CVTXpart_program* program, CPoint3 point, CPoint3 origin, CPoint3 axis, CPoint3& foot,
                    CPoint3& direction);
// The point's signed distance from the plane that holds the axis and the reference
// direction; positive on the side of axis × reference.
double OffsetFromAxisPlane(CPoint3 point, CPoint3 origin, CPoint3 axis, CPoint3 reference);
