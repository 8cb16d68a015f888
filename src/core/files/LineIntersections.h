#pragma once
// Where a measured line (a point and a direction, not necessarily of unit length)
// meets a cylinder, an elliptic cylinder, the cylinder of a circle or a sphere. Each
// solves the plane problem in a frame whose Z axis is the surface's axis (or the line)
// and answers 0 when there is no result; the direction written back is always the
// line's own.
#include "geometry/core/Point3.h"

// The point where the line, travelling along its direction, first meets the cylinder;
// 0 when it misses or runs parallel to the axis.
int IntersectLineWithCylinder(const CPoint3& axisPoint, const CPoint3& axisDirection, double diameter,
                              const CPoint3& linePoint, const CPoint3& lineDirection, CPoint3* point,
                              CPoint3* direction);
// The first point along the line on the elliptic cylinder, at the line point's height.
int IntersectLineWithEllipticCylinder(const CPoint3& axisPoint, const CPoint3& axisDirection,
                                      const CPoint3& majorDirection, double majorDiameter, double minorDiameter,
                                      const CPoint3& linePoint, const CPoint3& lineDirection, CPoint3* point,
                                      CPoint3* direction);
// The point of the line on the circle's cylinder nearest the line point.
int IntersectLineWithCircle(const CPoint3& centre, const CPoint3& normal, double diameter, const CPoint3& linePoint,
                            const CPoint3& lineDirection, CPoint3* point, CPoint3* direction);
// The point of the line on the sphere nearest the line point.
int IntersectLineWithSphere(const CPoint3& centre, double diameter, const CPoint3& linePoint,
                            const CPoint3& lineDirection, CPoint3* point, CPoint3* direction);
// Both points (2), the touching point twice (1), or 0.
int IntersectLineWithSphereBoth(const CPoint3& centre, double diameter, const CPoint3& linePoint,
                                const CPoint3& lineDirection, CPoint3* first, CPoint3* second, CPoint3* direction);
