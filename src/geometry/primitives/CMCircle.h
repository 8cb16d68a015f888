#pragma once

// A circle of the primitive set: a point, a unit direction and a diameter (the radius is
// never stored). Records carry the radius.

#include <ostream>
#include <vector>

#include "geometry/primitives/CMDirection.h"
#include "geometry/primitives/CMPoint.h"

class CMLine;
class CMPlane;

class CMCircle {
 public:
  CMCircle(const CMPoint& point, const CMVector& direction, double diameter)
      : m_point(point), m_direction(direction), m_diameter(diameter) {}
  explicit CMCircle(const CMFeatureRecord& r) { fromRecord(r); }
  // Through three points: the circumcircle, its plane's normal as direction. Collinear
  // or coinciding points give centre (0, 0, 0), diameter 0 and a zero direction.
  CMCircle(const CMPoint& p1, const CMPoint& p2, const CMPoint& p3);
  CMCircle(const CMCircle&) = default;
  CMCircle& operator=(const CMCircle&) = default;
  virtual ~CMCircle() = default;

  CMPoint& centre() { return m_point; }
  const CMPoint& centre() const { return m_point; }
  CMDirection& normal() { return m_direction; }
  const CMDirection& normal() const { return m_direction; }
  double diameter() const { return m_diameter; }

  void fromRecord(const CMFeatureRecord& r);
  void toRecord(CMFeatureRecord& r) const;
  // 0..2 point, 3..5 direction, 6 radius, otherwise 0.
  double component(unsigned index) const;
  void setCentre(const CMXYZ& p) { m_point.set(p); }
  void setNormal(const CMXYZ& d) { m_direction.set(d); }
  void setRadius(double radius) { m_diameter = 2.0 * radius; }

  bool operator==(const CMCircle& other) const;
  bool operator!=(const CMCircle& other) const { return !(*this == other); }
  bool operator<(const CMCircle& other) const { return m_diameter < other.m_diameter; }
  bool operator>(const CMCircle& other) const { return m_diameter > other.m_diameter; }

  // One copy moved to the foot of the perpendicular from its point on the line.
  static std::vector<CMCircle> project(const CMCircle& item, const CMLine& line);
  // 0 or 1 copy moved into the plane along its normal, taking the plane's normal.
  static std::vector<CMCircle> project(const CMCircle& item, const CMPlane& plane);
  static std::vector<CMCircle> symmetry(const CMCircle& a, const CMCircle& b);

 private:
  CMPoint m_point;
  CMDirection m_direction;
  double m_diameter = 0.0;
};

std::ostream& operator<<(std::ostream& os, const CMCircle& c);
