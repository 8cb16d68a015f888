#include "geometry/primitives/CMCone.h"

#include <cmath>

CMCone::CMCone(const CMPoint& p1, double r1, const CMPoint& p2, double r2)
    : m_apex(p1), m_axis(CMVector(p1, p2)) {
  const double d = p1.distance(p2);
  if (r2 - r1 == 0.0 || d == 0.0) return;
  if (r1 == 0.0) {
    m_halfAngle = std::atan(r2 / d);
    return;
  }
  const double back = r1 * d / (r2 - r1);
  m_halfAngle = std::atan(r1 / back);
  m_apex = p1 - CMVector(m_axis) * back;
}

void CMCone::fromRecord(const CMFeatureRecord& r) {
  m_apex = CMPoint(r.x, r.y, r.z);
  m_axis = CMVector(r.i, r.j, r.k);
  m_halfAngle = r.value;
}

void CMCone::toRecord(CMFeatureRecord& r) const {
  r.x = m_apex.x;
  r.y = m_apex.y;
  r.z = m_apex.z;
  r.i = m_axis.x;
  r.j = m_axis.y;
  r.k = m_axis.z;
  r.value = m_halfAngle;
}

double CMCone::component(unsigned index) const {
  if (index < 3) return m_apex.component(index);
  if (index < 6) return m_axis.component(index - 3);
  return index == 6 ? m_halfAngle : 0.0;
}

bool CMCone::operator==(const CMCone& o) const {
  const double d = std::fabs(m_apex.x - o.m_apex.x) + std::fabs(m_apex.y - o.m_apex.y) +
                   std::fabs(m_apex.z - o.m_apex.z) + std::fabs(m_axis.x - o.m_axis.x) +
                   std::fabs(m_axis.y - o.m_axis.y) + std::fabs(m_axis.z - o.m_axis.z) +
                   std::fabs(m_halfAngle - o.m_halfAngle);
  return d < 1e-6;
}

std::ostream& operator<<(std::ostream& os, const CMCone& c) {
  return os << c.apex() << ' ' << c.axis() << ' ' << c.halfAngle() * 114.59155902616465;
}
