#include "core/files/LineIntersections.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/curves/SplineCurve.h"
#include "geometry/numeric/curve_ops.h"

#include "geometry/numeric/smallkernels.h"

namespace {

// A right-handed frame with its Z axis along a direction; X is then turned about Z as
// asked.
struct Frame {
  CPoint3 origin, x, y, z;
  Frame(const CPoint3& o, CPoint3 axis) : origin(o) {
    axis.Normalize();
    z = axis;
    const CPoint3 seed = std::fabs(z.x) < 0.9 ? CPoint3(1, 0, 0) : CPoint3(0, 1, 0);
    x = seed - z * (seed * z);
    x.Normalize();
    y = z.Cross(x);
  }
  CPoint3 In(const CPoint3& p) const {
    const CPoint3 d = p - origin;
    return CPoint3(d * x, d * y, d * z);
  }
  CPoint3 VectorIn(const CPoint3& v) const { return CPoint3(v * x, v * y, v * z); }
  CPoint3 Out(const CPoint3& p) const { return origin + x * p.x + y * p.y + z * p.z; }
  // Turns the frame about Z so that X points along (dx, dy) of this frame.
  void TurnTo(double dx, double dy) {
    const double length = std::hypot(dx, dy);
    const CPoint3 nx = (x * dx + y * dy) * (1.0 / length);
    x = nx;
    y = z.Cross(x);
  }
};

}  // namespace

int IntersectLineWithCylinder(const CPoint3& axisPoint, const CPoint3& axisDirection, double diameter,
                              const CPoint3& linePoint, const CPoint3& lineDirection, CPoint3* point,
                              CPoint3* direction) {
  *direction = lineDirection;
  Frame f(axisPoint, axisDirection);
  const CPoint3 d = f.VectorIn(lineDirection);
  if (d.x == 0.0 && d.y == 0.0) return 0;
  f.TurnTo(d.x, d.y);
  const CPoint3 p = f.In(linePoint);
  const CPoint3 v = f.VectorIn(lineDirection);
  const double m = v.z / v.x, b = p.z - m * p.x, r = diameter / 2.0;
  double x = 0.0, z = 0.0;
  if (std::fabs(2.0 * p.y) < diameter) {
    x = -std::sqrt((r - p.y) * (r + p.y));  // the root met first along the direction
    z = m * x + b;
  } else if (std::fabs(2.0 * p.y) - diameter < 1e-8) {
    z = b;  // the line touches the cylinder
  } else {
    return 0;
  }
  *point = f.Out(CPoint3(x, p.y, z));
  return 1;
}

int IntersectLineWithEllipticCylinder(const CPoint3& axisPoint, const CPoint3& axisDirection,
                                      const CPoint3& majorDirection, double majorDiameter, double minorDiameter,
                                      const CPoint3& linePoint, const CPoint3& lineDirection, CPoint3* point,
                                      CPoint3* direction) {
  *direction = lineDirection;
  Frame f(axisPoint, axisDirection);
  const CPoint3 major = f.VectorIn(majorDirection);
  if (major.x == 0.0 && major.y == 0.0) return 0;
  f.TurnTo(major.x, major.y);
  const double a = majorDiameter / 2.0, b = minorDiameter / 2.0;
  const CPoint3 p = f.In(linePoint), d = f.VectorIn(lineDirection);
  if (d.x == 0.0 && d.y == 0.0) return 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0, t1 = 0, t2 = 0;
  if (d.x != 0.0) {
    const double m = d.y / d.x, k = p.y - m * p.x;
    const int roots = quadratic_roots_tol(1.0 / (a * a) + m * m / (b * b), 2.0 * m * k / (b * b),
                                          k * k / (b * b) - 1.0, &x1, &x2, 1e-8);
    if (roots == 0) return 0;
    y1 = m * x1 + k;
    t1 = (x1 - p.x) / d.x;
    if (roots == 1) {
      t2 = HUGE_VAL;
    } else {
      y2 = m * x2 + k;
      t2 = (x2 - p.x) / d.x;
    }
  } else {
    x1 = x2 = p.x;
    double q = b * b * (1.0 - p.x * p.x / (a * a));
    if (std::fabs(q) < 1e-16) q = 0.0;
    if (q < 0.0) return 0;
    y1 = std::sqrt(q), y2 = -y1;
    t1 = (y1 - p.y) / d.y, t2 = (y2 - p.y) / d.y;
  }
  const bool first = t2 >= t1;
  *point = f.Out(CPoint3(first ? x1 : x2, first ? y1 : y2, p.z));
  return 1;
}

int IntersectLineWithCircle(const CPoint3& centre, const CPoint3& normal, double diameter, const CPoint3& linePoint,
                            const CPoint3& lineDirection, CPoint3* point, CPoint3* direction) {
  *direction = lineDirection;
  const Frame f(centre, normal);
  const CPoint3 p = f.In(linePoint), d = f.VectorIn(lineDirection);
  const double planar = std::hypot(d.x, d.y), r = diameter / 2.0;
  if (planar < 1e-10) return 0;
  if (std::fabs(p.x * d.y - p.y * d.x) / planar > r + 1e-10) return 0;
  double s1 = 0, s2 = 0;
  const int roots = quadratic_roots_tol(d.x * d.x + d.y * d.y, 2.0 * (p.x * d.x + p.y * d.y),
                                        p.x * p.x + p.y * p.y - r * r, &s1, &s2, 1e-10);
  if (roots == 0) return 0;
  const double s = roots == 2 && std::fabs(s2) < std::fabs(s1) ? s2 : s1;
  *point = f.Out(p + d * s);
  return 1;
}

namespace {
int SphereRoots(const CPoint3& centre, double diameter, const CPoint3& linePoint, const CPoint3& lineDirection,
                CPoint3* first, CPoint3* second) {
  const Frame f(linePoint, lineDirection);
  const CPoint3 c = f.In(centre);
  const double g = std::hypot(c.x, c.y), r = diameter / 2.0;
  if (g > r + 1e-10) return 0;
  if (g > r - 1e-10) {
    *first = *second = f.Out(CPoint3(0, 0, c.z));
    return 1;
  }
  const double h = std::sqrt((r - g) * (r + g));
  *first = f.Out(CPoint3(0, 0, c.z + h));
  *second = f.Out(CPoint3(0, 0, c.z - h));
  return std::fabs(c.z + h) <= std::fabs(c.z - h) ? 2 : 3;  // 3: the second is nearer the line point
}
}  // namespace

int IntersectLineWithSphere(const CPoint3& centre, double diameter, const CPoint3& linePoint,
                            const CPoint3& lineDirection, CPoint3* point, CPoint3* direction) {
  *direction = lineDirection;
  CPoint3 a, b;
  const int found = SphereRoots(centre, diameter, linePoint, lineDirection, &a, &b);
  if (!found) return 0;
  *point = found == 3 ? b : a;
  return 1;
}

int IntersectLineWithSphereBoth(const CPoint3& centre, double diameter, const CPoint3& linePoint,
                                const CPoint3& lineDirection, CPoint3* first, CPoint3* second, CPoint3* direction) {
  *direction = lineDirection;
  const int found = SphereRoots(centre, diameter, linePoint, lineDirection, first, second);
  return found == 0 ? 0 : found == 1 ? 1 : 2;
}

int IntersectCurveWithPlane(const SplineCurve* curve, const CPoint3& planePoint, const CPoint3& direction,
                            CPoint3* points, int* count) {
  *count = 0;
  if (!curve || curve->lastIndex < 3 || !curve->knots || !curve->x || !curve->y || (curve->dim == 3 && !curve->z))
    return 0;
  const bool space = curve->dim == 3;
  const double normal[3] = {space ? direction.x : -direction.y, space ? direction.y : direction.x,
                            space ? direction.z : 0.0};
  const double point[3] = {planePoint.x, planePoint.y, planePoint.z};
  const int n = curve->lastIndex;
  // Each span crosses a plane at most three times.
  std::vector<double> distances(static_cast<size_t>(n) + 1), parameters(3 * static_cast<size_t>(n) + 3);
  const int found = std::min(curve_plane_crossings_rec(normal, point, curve, distances.data(), parameters.data()),
                             MAX_CURVE_PLANE_POINTS);
  std::sort(parameters.begin(), parameters.begin() + found);
  for (int i = 0; i < found; ++i) {
    double at[3] = {0.0, 0.0, 0.0};
    curve_eval(curve, parameters[static_cast<size_t>(i)], at);
    points[i] = CPoint3(at[0], at[1], space ? at[2] : 0.0);
  }
  *count = found;
  return found != 0 ? 1 : 0;
}
