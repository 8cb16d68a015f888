#include "geometry/primitives/CMCylinder.h"

#include <cmath>
#include <iostream>

#include "geometry/primitives/CMLine.h"
#include "geometry/primitives/CMPlane.h"

CMCylinder::CMCylinder(const CMPoint& p1, const CMPoint& p2, const CMPoint& p3) : m_direction(0.0, 0.0, 1.0) {
  const CMVector a(p1, p2), b(p1, p3);
  m_direction = a.cross(b);
  const CMLine bisector1((p1 + p2) * 0.5, m_direction.cross(a));
  const CMLine bisector2((p1 + p3) * 0.5, m_direction.cross(b));
  const std::vector<CMPoint> meet = CMPoint::intersect(bisector1, bisector2);
  if (meet.empty()) return;
  m_point = meet[0];
  m_diameter = 2.0 * m_point.distance(p1);
}

void CMCylinder::fromRecord(const CMFeatureRecord& r) {
  m_point = CMPoint(r.x, r.y, r.z);
  m_direction = CMVector(r.i, r.j, r.k);
  m_diameter = 2.0 * r.value;
}

void CMCylinder::toRecord(CMFeatureRecord& r) const {
  r.x = m_point.x;
  r.y = m_point.y;
  r.z = m_point.z;
  r.i = m_direction.x;
  r.j = m_direction.y;
  r.k = m_direction.z;
  r.value = m_diameter / 2.0;
}

double CMCylinder::component(unsigned index) const {
  if (index < 3) return m_point.component(index);
  if (index < 6) return m_direction.component(index - 3);
  return index == 6 ? m_diameter / 2.0 : 0.0;
}

bool CMCylinder::operator==(const CMCylinder& o) const {
  const double d = std::fabs(m_point.x - o.m_point.x) + std::fabs(m_point.y - o.m_point.y) +
                   std::fabs(m_point.z - o.m_point.z) + std::fabs(m_direction.x - o.m_direction.x) +
                   std::fabs(m_direction.y - o.m_direction.y) + std::fabs(m_direction.z - o.m_direction.z) +
                   std::fabs(m_diameter - o.m_diameter);
  return d < 1e-6;
}

std::vector<CMCylinder> CMCylinder::project(const CMCylinder& item, const CMLine& line) {
  const CMVector v(line.origin(), item.m_point);
  if (v.length() == 0.0) return {item};
  const double len = line.length();
  const double s = len > 0.0 ? CMVector::dot(v.xyz(), line.direction().xyz()) / len : 0.0;
  double u[3] = {line.direction().x, line.direction().y, line.direction().z};
  CMVector::normalize(u, u);
  CMCylinder moved(item);
  moved.m_point = line.origin() + CMVector(u) * s;
  return {moved};
}

std::vector<CMCylinder> CMCylinder::project(const CMCylinder& item, const CMPlane& plane) {
  std::vector<CMCylinder> result;
  if (plane.normal().length() == 0.0) return result;
  for (const CMPoint& p : CMPoint::intersect(CMLine(item.m_point, plane.normal()), plane))
    result.emplace_back(p, plane.normal(), item.m_diameter);
  return result;
}

std::vector<CMCylinder> CMCylinder::symmetry(const CMCylinder&, const CMCylinder&) {
  std::cout << "CMCylinder::symmetry(cylinder, cylinder) Not yet implemented\n";
  return {};
}

std::ostream& operator<<(std::ostream& os, const CMCylinder& c) {
  return os << c.point() << ' ' << c.axis() << ' ' << c.diameter();
}
