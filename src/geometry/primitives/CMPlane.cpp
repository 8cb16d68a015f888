#include "geometry/primitives/CMPlane.h"

#include <cmath>
#include <iostream>

CMPlane::CMPlane(double s, const CMVector& v) : m_normal(v) {
  m_origin = CMPoint(s * m_normal.x, s * m_normal.y, s * m_normal.z);
}

CMPlane::CMPlane(const CMPoint& p1, const CMPoint& p2, const CMPoint& p3)
    : m_origin(p1), m_normal(CMVector(p1, p2).cross(CMVector(p1, p3))) {}

void CMPlane::fromRecord(const CMFeatureRecord& r) {
  m_origin = CMPoint(r.x, r.y, r.z);
  m_normal = CMVector(r.i, r.j, r.k);
}

void CMPlane::toRecord(CMFeatureRecord& r) const {
  r.x = m_origin.x;
  r.y = m_origin.y;
  r.z = m_origin.z;
  r.i = m_normal.x;
  r.j = m_normal.y;
  r.k = m_normal.z;
}

double CMPlane::component(unsigned index) const {
  return index < 3 ? m_origin.component(index) : m_normal.component(index - 3);
}

bool CMPlane::isParallel(const CMPlane& other, double tol) const {
  double b[3] = {other.m_normal.x, other.m_normal.y, other.m_normal.z};
  CMVector::normalize(b, b);
  return 1.0 - std::fabs(CMVector::dot(m_normal.xyz(), b)) < tol;
}

bool CMPlane::isPerpendicular(const CMPlane& other, double tol) const {
  double b[3] = {other.m_normal.x, other.m_normal.y, other.m_normal.z};
  CMVector::normalize(b, b);
  return std::fabs(CMVector::dot(m_normal.xyz(), b)) < tol;
}

bool CMPlane::operator==(const CMPlane& other) const {
  const double d = std::fabs(constant() - other.constant()) + std::fabs(m_normal.x - other.m_normal.x) +
                   std::fabs(m_normal.y - other.m_normal.y) + std::fabs(m_normal.z - other.m_normal.z);
  return d < 1e-6;
}

double CMPlane::distance(const CMPoint& p) const {
  const std::vector<CMPoint> foot = CMPoint::project(p, *this);
  if (foot.empty()) return 1e100;
  return p.distance(foot[0]);
}

std::vector<CMPlane> CMPlane::symmetry(const CMPlane&, const CMPlane&) {
  std::cout << "CMPlane::symmetry(plane, plane) Not yet implemented\n";
  return {};
}

std::ostream& operator<<(std::ostream& os, const CMPlane& p) {
  return os << p.normal().x << ' ' << p.normal().y << ' ' << p.normal().z << ' ' << p.constant();
}
