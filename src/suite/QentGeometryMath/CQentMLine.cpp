#include "suite/QentGeometryMath/CQentMLine.h"

#include "suite/QentGeometryMath/CQentMPlane.h"

double CQentMLine::distance(const CQentMPoint& point) const {
  const CQentMVector w(m_point, point);
  double u[3] = {m_vector.m_xyz[0], m_vector.m_xyz[1], m_vector.m_xyz[2]};
  if (!CQentMVector::unitize(u)) return CQentMVector::length(w.m_xyz);
  const double c[3] = {w.m_xyz[1] * u[2] - w.m_xyz[2] * u[1], w.m_xyz[2] * u[0] - w.m_xyz[0] * u[2],
                       w.m_xyz[0] * u[1] - w.m_xyz[1] * u[0]};
  return CQentMVector::length(c);
}

std::vector<CQentMLine> CQentMLine::intersect(const CQentMPlane& a, const CQentMPlane& b) {
  double n1[3] = {a.m_normal.m_xyz[0], a.m_normal.m_xyz[1], a.m_normal.m_xyz[2]};
  double n2[3] = {b.m_normal.m_xyz[0], b.m_normal.m_xyz[1], b.m_normal.m_xyz[2]};
  if (!CQentMVector::unitize(n1) || !CQentMVector::unitize(n2)) return {};
  double d[3] = {n1[1] * n2[2] - n1[2] * n2[1], n1[2] * n2[0] - n1[0] * n2[2], n1[0] * n2[1] - n1[1] * n2[0]};
  const double s2 = CQentMVector::dot(d, d);
  if (s2 < 1e-24) return {};
  // The point of the line nearest the origin: p = (h1 (n2 × d) + h2 (d × n1)) / |d|².
  const double h1 = CQentMVector::dot(n1, a.m_point.m_xyz);
  const double h2 = CQentMVector::dot(n2, b.m_point.m_xyz);
  const double c1[3] = {n2[1] * d[2] - n2[2] * d[1], n2[2] * d[0] - n2[0] * d[2], n2[0] * d[1] - n2[1] * d[0]};
  const double c2[3] = {d[1] * n1[2] - d[2] * n1[1], d[2] * n1[0] - d[0] * n1[2], d[0] * n1[1] - d[1] * n1[0]};
  CQentMPoint p;
  for (int i = 0; i < 3; ++i) p.m_xyz[i] = (h1 * c1[i] + h2 * c2[i]) / s2;
  CQentMVector::unitize(d);
  return {CQentMLine(p, CQentMVector(d))};
}
