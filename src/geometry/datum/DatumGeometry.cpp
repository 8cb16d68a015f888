#include "geometry/datum/DatumGeometry.h"

#include <cstring>
#include <vector>

#include "core/command/GenArray.h"
#include "suite/QentGeometryMath/CQentMLeastSquares.h"
#include "suite/QentGeometryMath/CQentMLine.h"
#include "suite/QentGeometryMath/CQentMPlane.h"
#include "suite/QentGeometryMath/CQentMTransform.h"

namespace {

CQentMPoint Pt(const CPoint3& p) { return CQentMPoint(p.GetXYZ()); }
CQentMVector Vec(const CPoint3& v) { return CQentMVector(v.GetXYZ()); }
CPoint3 ToPoint(const double* xyz) { return CPoint3(xyz[0], xyz[1], xyz[2]); }

}  // namespace

int point_on_line(const CPoint3& linePoint, const CPoint3& lineDirection, const CPoint3& point, double tolerance) {
  const CQentMLine line(Pt(linePoint), Vec(lineDirection));
  return line.distance(Pt(point)) < tolerance ? 1 : 0;
}

int point_on_plane(const CPoint3& planePoint, const CPoint3& planeNormal, const CPoint3& point, double tolerance) {
  const CQentMPlane plane(Pt(planePoint), Vec(planeNormal));
  return plane.distance(Pt(point)) < tolerance ? 1 : 0;
}

int vectors_parallel(const CPoint3& a, const CPoint3& b, double tolerance) {
  return Vec(a).isParallel(Vec(b), tolerance) ? 1 : 0;
}

int vectors_perpendicular(const CPoint3& a, const CPoint3& b, double tolerance) {
  return Vec(a).isPerpendicular(Vec(b), tolerance) ? 1 : 0;
}

int lines_coincide(const CPoint3& p1, const CPoint3& d1, const CPoint3& p2, const CPoint3& d2, double angleTolerance,
                   double distanceTolerance) {
  if (!vectors_parallel(d1, d2, angleTolerance)) return 0;
  return point_on_line(p1, d1, p2, distanceTolerance);
}

int intersect_planes(const CPoint3& p1, const CPoint3& n1, const CPoint3& p2, const CPoint3& n2, CPoint3& linePoint,
                     CPoint3& lineDirection) {
  const std::vector<CQentMLine> lines = CQentMLine::intersect(CQentMPlane(Pt(p1), Vec(n1)), CQentMPlane(Pt(p2), Vec(n2)));
  if (lines.size() != 1) return 0;
  const CQentMUnitVector unit(lines[0].m_vector);
  linePoint = ToPoint(lines[0].m_point.m_xyz);
  lineDirection = ToPoint(unit.m_xyz);
  return 1;
}

int intersect_line_plane(const CPoint3& linePoint, const CPoint3& lineDirection, const CPoint3& planePoint,
                         const CPoint3& planeNormal, CPoint3& point) {
  const std::vector<CQentMPoint> hits =
      CQentMPoint::intersect(CQentMLine(Pt(linePoint), Vec(lineDirection)), CQentMPlane(Pt(planePoint), Vec(planeNormal)));
  if (hits.size() != 1) return 0;
  point = ToPoint(hits[0].m_xyz);
  return 1;
}

CTransform transform_from_values(const double* six) {
  double rec[4][3];
  CQentMinimization::ConvertTransform(CQentMTransform(six), rec);
  return CTransform(&rec[0][0]);
}

void transform_to_values(const CTransform& transform, double* six) {
  double rec[4][3];
  transform.GetRecord(&rec[0][0]);
  CQentMTransform values;
  CQentMinimization::ConvertTransform(rec, values);
  values.getValues(six[0], six[1], six[2], six[3], six[4], six[5]);
}

int fit_datum_circle(const CPoint3& direction, int n, const CVTXGenArray& points, double formTolerance,
                     double coverageCosine, CPoint3& centre, CPoint3& axis, double* radius) {
  if (n <= 0 || n > points.GetSize() || points.GetElementSize() < static_cast<int>(3 * sizeof(double))) return 0;
  std::vector<CQentMPoint> pts;
  pts.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Records are raw bytes of any size: copy the coordinates out rather than
    // reading doubles in place.
    double xyz[3];
    std::memcpy(xyz, points.GetItemPtr(i), sizeof xyz);
    pts.emplace_back(xyz);
  }
  const bool inSpace = direction.Length() == 0.0;
  std::vector<CQentMPoint> projected;
  if (!inSpace) {
    const CQentMPlane plane(pts[0], Vec(direction));
    for (const CQentMPoint& p : pts)
      for (const CQentMPoint& q : CQentMPoint::project(p, plane)) projected.push_back(q);
  }
  CQentMLeastSquares fit;
  CQentMCircle circle;
  if (!fit.Compute(inSpace ? pts : projected, circle)) return 0;
  if (fit.m_maxDeviation - fit.m_minDeviation > formTolerance) return 0;
  if (inSpace) {
    const CQentMPlane plane(circle.m_center, circle.m_axis);
    for (const CQentMPoint& p : pts)
      for (const CQentMPoint& q : CQentMPoint::project(p, plane)) projected.push_back(q);
  }
  if (projected.empty()) return 0;
  const double* c = circle.m_center.m_xyz;
  const CQentMUnitVector e(circle.m_center, projected[0]);
  double s[3];
  CQentMUnitVector::cross(e.m_xyz, circle.m_axis.m_xyz, s);
  double minPlus = 1.0, minMinus = 1.0;
  bool covered = false;
  for (size_t i = 1; i < projected.size() && !covered; ++i) {
    const CQentMUnitVector g(circle.m_center, projected[i]);
    const double k = CQentMVector::dot(g.m_xyz, e.m_xyz);
    if (k <= coverageCosine) {
      covered = true;
    } else if (CQentMVector::dot(g.m_xyz, s) < 0.0) {
      if (k < minMinus) minMinus = k;
    } else if (k < minPlus) {
      minPlus = k;
    }
  }
  if (!covered && 1.0 - ((1.0 - minPlus) + (1.0 - minMinus)) > coverageCosine) return 0;
  centre = ToPoint(c);
  axis = ToPoint(circle.m_axis.m_xyz);
  if (radius) *radius = circle.m_radius;
  return 1;
}
