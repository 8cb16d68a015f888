#include "suite/QentGeometryMath/CQentMPlane.h"

#include <cmath>

double CQentMPlane::distance(const CQentMPoint& point) const {
  const CQentMVector w(m_point, point);
  double n[3] = {m_normal.m_xyz[0], m_normal.m_xyz[1], m_normal.m_xyz[2]};
  if (!CQentMVector::unitize(n)) return CQentMVector::length(w.m_xyz);
  return std::fabs(CQentMVector::dot(n, w.m_xyz));
}
