#include "geometry/primitives/CMLine.h"

#include <cmath>
#include <iostream>

#include "geometry/primitives/CMPlane.h"

void CMLine::fromRecord(const CMFeatureRecord& r) {
  m_origin = CMPoint(r.x, r.y, r.z);
  m_direction = CMVector(r.i, r.j, r.k);
}

void CMLine::toRecord(CMFeatureRecord& r) const {
  r.x = m_origin.x;
  r.y = m_origin.y;
  r.z = m_origin.z;
  r.i = m_direction.x;
  r.j = m_direction.y;
  r.k = m_direction.z;
}

double CMLine::component(unsigned index) const {
  return index < 3 ? m_origin.component(index) : m_direction.component(index - 3);
}

bool CMLine::isParallel(const CMLine& other, double tol) const { return m_direction.isParallel(other.m_direction, tol); }

bool CMLine::isPerpendicular(const CMLine& other, double tol) const {
  return m_direction.isPerpendicular(other.m_direction, tol);
}

bool CMLine::isParallel(const CMPlane& plane, double tol) const {
  const CMDirection a(m_direction);
  return std::fabs(CMVector::dot(a.xyz(), plane.normal().xyz())) < tol;
}

bool CMLine::isPerpendicular(const CMPlane& plane, double tol) const {
  const CMDirection a(m_direction);
  return 1.0 - std::fabs(CMVector::dot(a.xyz(), plane.normal().xyz())) < tol;
}

bool CMLine::operator==(const CMLine& other) const {
  const CMPoint e1 = m_origin + m_direction, e2 = other.m_origin + other.m_direction;
  const double d0 = std::fabs(m_origin.x - other.m_origin.x) + std::fabs(m_origin.y - other.m_origin.y) +
                    std::fabs(m_origin.z - other.m_origin.z);
  const double d1 = std::fabs(e1.x - e2.x) + std::fabs(e1.y - e2.y) + std::fabs(e1.z - e2.z);
  return d0 < 1e-6 && d1 < 1e-6;
}

double CMLine::distance(const CMPoint& p) const { return p.distance(CMPoint::project(p, *this)[0]); }

CMDirection CMLine::unitDirection(const CMPoint& a, const CMPoint& b) { return CMDirection(CMVector(a, b)); }

bool CMLine::areCollinear(const std::vector<CMPoint>& points, double tol) {
  if (points.size() < 2) return false;
  const CMDirection u = unitDirection(points[0], points[1]);
  if (!u.isNonZero()) return false;
  for (size_t i = 2; i < points.size(); ++i) {
    const CMDirection w = unitDirection(points[0], points[i]);
    if (w.isNonZero() && std::fabs(CMVector::dot(u.xyz(), w.xyz())) < tol) return false;
  }
  return true;
}

std::vector<CMLine> CMLine::project(const CMLine& line, const CMPlane& plane) {
  const std::vector<CMPoint> a = CMPoint::project(line.m_origin, plane);
  const std::vector<CMPoint> b = CMPoint::project(line.m_origin + line.m_direction, plane);
  if (a.empty() || b.empty()) return {};
  CMLine result(a[0], b[0]);
  if (result.length() == 0.0) return {};
  return {result};
}

std::vector<CMLine> CMLine::intersect(const CMPlane& p1, const CMPlane& p2) {
  double w[3];
  CMVector::cross(p1.normal().xyz(), p2.normal().xyz(), w);
  if (CMVector::normalize(w, w)) return {};
  const CMPoint world;
  const std::vector<CMPoint> f1 = CMPoint::project(world, p1);
  const std::vector<CMPoint> f2 = CMPoint::project(world, p2);
  if (f1.empty() || f2.empty()) return {};
  const CMVector wv(w);
  const CMLine l1(f1[0], CMVector(CMDirection(wv.cross(p1.normal()))));
  const CMLine l2(f2[0], CMVector(CMDirection(wv.cross(p2.normal()))));
  const std::vector<CMPoint> meet = CMPoint::intersect(l1, l2);
  if (meet.empty()) return {};
  return {CMLine(meet[0], wv)};
}

std::vector<CMLine> CMLine::symmetry(const CMLine&, const CMLine&) {
  std::cout << "CMLine::symmetry(line, line) Not yet implemented\n";
  return {};
}

std::ostream& operator<<(std::ostream& os, const CMLine& l) { return os << l.origin() << ' ' << l.direction(); }
