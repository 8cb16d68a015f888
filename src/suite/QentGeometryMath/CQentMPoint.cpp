#include "suite/QentGeometryMath/CQentMPoint.h"

#include <cmath>

#include "suite/QentGeometryMath/CQentMLine.h"
#include "suite/QentGeometryMath/CQentMPlane.h"

CQentMPoint::CQentMPoint(const double* xyz) {
  for (int i = 0; i < 3; ++i) m_xyz[i] = xyz[i];
}

std::vector<CQentMPoint> CQentMPoint::intersect(const CQentMLine& line, const CQentMPlane& plane) {
  const double* n = plane.m_normal.m_xyz;
  const double* d = line.m_vector.m_xyz;
  const double denom = CQentMVector::dot(n, d);
  if (std::fabs(denom) < 1e-12 * CQentMVector::length(n) * CQentMVector::length(d) || denom == 0.0) return {};
  const CQentMVector w(line.m_point, plane.m_point);
  const double t = CQentMVector::dot(n, w.m_xyz) / denom;
  CQentMPoint p;
  for (int i = 0; i < 3; ++i) p.m_xyz[i] = line.m_point.m_xyz[i] + t * d[i];
  return {p};
}

std::vector<CQentMPoint> CQentMPoint::project(const CQentMPoint& point, const CQentMPlane& plane) {
  double n[3] = {plane.m_normal.m_xyz[0], plane.m_normal.m_xyz[1], plane.m_normal.m_xyz[2]};
  if (!CQentMVector::unitize(n)) return {};
  const CQentMVector w(plane.m_point, point);
  const double s = CQentMVector::dot(n, w.m_xyz);
  CQentMPoint p;
  for (int i = 0; i < 3; ++i) p.m_xyz[i] = point.m_xyz[i] - s * n[i];
  return {p};
}
