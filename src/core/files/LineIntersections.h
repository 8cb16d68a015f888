#pragma once
// Where a measured line (a point and a direction, not necessarily of unit length)
// meets a cylinder, an elliptic cylinder, the cylinder of a circle or a sphere. Each
// solves the plane problem in a frame whose Z axis is the surface's axis (or the line)
// and answers 0 when there is no result; the direction written back is always the
// line's own.
#include "geometry/core/Point3.h"

struct SplineCurve;

// Room the caller gives IntersectCurveWithPlane for its points.
constexpr int MAX_CURVE_PLANE_POINTS = 1000;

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
// Where a spline curve meets a plane: for a curve in space the plane of the point and
// normal; for a curve in the XY plane the line through the point along `direction`
// (its normal is the direction turned by a right angle). The points go into `points`
// (room for MAX_CURVE_PLANE_POINTS) in parameter order and their number into `count`;
// 1 when there is at least one.
int IntersectCurveWithPlane(const SplineCurve* curve, const CPoint3& planePoint, const CPoint3& direction,
                            CPoint3* points, int* count);
