#pragma once

// A cylinder of the primitive set: a point, a unit direction and a diameter (the radius is
// never stored). Records carry the radius.

#include <ostream>
#include <vector>

#include "geometry/primitives/CMDirection.h"
#include "geometry/primitives/CMPoint.h"

class CMLine;
class CMPlane;

class CMCylinder {
 public:
  CMCylinder(const CMPoint& point, const CMVector& direction, double diameter)
      : m_point(point), m_direction(direction), m_diameter(diameter) {}
  explicit CMCylinder(const CMFeatureRecord& r) { fromRecord(r); }
  // Through three points: the circumcircle, its plane's normal as direction. Collinear
  // or coinciding points give centre (0, 0, 0), diameter 0 and a zero direction.
  CMCylinder(const CMPoint& p1, const CMPoint& p2, const CMPoint& p3);
  CMCylinder(const CMCylinder&) = default;
  CMCylinder& operator=(const CMCylinder&) = default;
  virtual ~CMCylinder() = default;

  CMPoint& point() { return m_point; }
  const CMPoint& point() const { return m_point; }
  CMDirection& axis() { return m_direction; }
  const CMDirection& axis() const { return m_direction; }
  double diameter() const { return m_diameter; }

  void fromRecord(const CMFeatureRecord& r);
  void toRecord(CMFeatureRecord& r) const;
  // 0..2 point, 3..5 direction, 6 radius, otherwise 0.
  double component(unsigned index) const;
  void setPoint(const CMXYZ& p) { m_point.set(p); }
  void setAxis(const CMXYZ& d) { m_direction.set(d); }
  void setRadius(double radius) { m_diameter = 2.0 * radius; }

  bool operator==(const CMCylinder& other) const;
  bool operator!=(const CMCylinder& other) const { return !(*this == other); }
  bool operator<(const CMCylinder& other) const { return m_diameter < other.m_diameter; }
  bool operator>(const CMCylinder& other) const { return m_diameter > other.m_diameter; }

  // One copy moved to the foot of the perpendicular from its point on the line.
  static std::vector<CMCylinder> project(const CMCylinder& item, const CMLine& line);
  // 0 or 1 copy moved into the plane along its normal, taking the plane's normal.
  static std::vector<CMCylinder> project(const CMCylinder& item, const CMPlane& plane);
  static std::vector<CMCylinder> symmetry(const CMCylinder& a, const CMCylinder& b);

 private:
  CMPoint m_point;
  CMDirection m_direction;
  double m_diameter = 0.0;
};

std::ostream& operator<<(std::ostream& os, const CMCylinder& c);
