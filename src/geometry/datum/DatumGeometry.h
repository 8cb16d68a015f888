#pragma once

// Geometry tests and constructions of the datum-reference code, carried out by the
// geometry library: points and transforms go in as their coordinates and come back
// as CPoint3 and CTransform. The tests answer 1 for yes and 0 for no.

#include "geometry/core/Transform.h"

class CVTXGenArray;

// Distance of the point from the line strictly below the tolerance.
int point_on_line(const CPoint3& linePoint, const CPoint3& lineDirection, const CPoint3& point, double tolerance);
int point_on_plane(const CPoint3& planePoint, const CPoint3& planeNormal, const CPoint3& point, double tolerance);
// Angle tolerances in radians.
int vectors_parallel(const CPoint3& a, const CPoint3& b, double tolerance);
int vectors_perpendicular(const CPoint3& a, const CPoint3& b, double tolerance);
int lines_coincide(const CPoint3& p1, const CPoint3& d1, const CPoint3& p2, const CPoint3& d2, double angleTolerance,
                   double distanceTolerance);
// 1 with the line's point and unit direction; 0 (outputs untouched) for parallel planes.
int intersect_planes(const CPoint3& p1, const CPoint3& n1, const CPoint3& p2, const CPoint3& n2, CPoint3& linePoint,
                     CPoint3& lineDirection);
int intersect_line_plane(const CPoint3& linePoint, const CPoint3& lineDirection, const CPoint3& planePoint,
                         const CPoint3& planeNormal, CPoint3& point);
// Six values: translation, then rotation angles in radians.
CTransform transform_from_values(const double* six);
void transform_to_values(const CTransform& transform, double* six);
// Fits a circle to the first n records of `points`, each starting with x, y, z as
// three doubles; projected on the plane through the first point normal to
// `direction`, or fitted in space for a zero direction. 1 when the form range is within
// `formTolerance` and the points spread round the centre beyond `coverageCosine`;
// 0 otherwise, also when the array holds fewer than n records or records too short for
// a point. `radius` may be null.
int fit_datum_circle(const CPoint3& direction, int n, const CVTXGenArray& points, double formTolerance,
                     double coverageCosine, CPoint3& centre, CPoint3& axis, double* radius);
