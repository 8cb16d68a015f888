#pragma once

// Intersections of lines with planes and with each other. Each returns TRUE when it
// produced a result and FALSE when the geometry is degenerate. Directions and normals
// are not normalised: a line parameter is in units of the direction's length.

#include "geometry/core/Point3.h"
#include "platform/afx/WinTypes.h"

// The point where the line (L, D) meets the plane (P, N); FALSE, writing nothing, when
// they are parallel.
BOOL IntersectLineWithPlane(CPoint3 P, CPoint3 N, CPoint3 L, CPoint3 D, CPoint3* out);
// The same with the arguments of the edge constructions; `extra` does not enter the
// result, and D is copied to the out vector.
BOOL IntersectLineWithPlaneEx(CPoint3 L, CPoint3 extra, CPoint3 D, CPoint3 P, CPoint3 N, CPoint3* out,
                              CPoint3* outVector);
// The meeting point of the two lines' projections on the XY plane (z = 0), and the unit
// normal of the two directions. The out point is zeroed first.
BOOL IntersectLinesXY(CPoint3 P1, CPoint3 D1, CPoint3 P2, CPoint3 D2, CPoint3* out, CPoint3* outVector);
// In the plane through O spanned by N and D: where the line AB crosses the line through
// O along N. The result's offset across that plane is A's, or half of it with `half`.
// The out vector becomes N. After FALSE the outputs hold intermediate values.
BOOL IntersectInVectorFrame(CPoint3 O, CPoint3 N, CPoint3 A, CPoint3 B, CPoint3 D, CPoint3* out,
                            CPoint3* outVector, BOOL half);
