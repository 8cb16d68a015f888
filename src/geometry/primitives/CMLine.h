#pragma once

// A line: an origin and a direction whose length is part of the value (the end
// point is origin + direction). Valid when the direction is not zero.

#include <ostream>
#include <vector>

#include "geometry/primitives/CMDirection.h"
#include "geometry/primitives/CMPoint.h"

class CMPlane;

class CMLine {
 public:
  CMLine(const CMPoint& origin, const CMVector& direction) : m_origin(origin), m_direction(direction) {}
  CMLine(const CMPoint& a, const CMPoint& b) : m_origin(a), m_direction(a, b) {}
  explicit CMLine(const CMFeatureRecord& r) { fromRecord(r); }
  CMLine(const CMLine&) = default;
  CMLine& operator=(const CMLine&) = default;
  virtual ~CMLine() = default;

  CMPoint& origin() { return m_origin; }
  const CMPoint& origin() const { return m_origin; }
  CMVector& direction() { return m_direction; }
  const CMVector& direction() const { return m_direction; }
  CMDirection unitDirection() const { return CMDirection(m_direction); }
  bool isValid() const { return length() > 0.0; }

  void fromRecord(const CMFeatureRecord& r);
  // The record's value is left as it was.
  void toRecord(CMFeatureRecord& r) const;
  double component(unsigned index) const;
  void setPoint(const CMXYZ& p) { m_origin.set(p); }
  void setDirection(const CMXYZ& d) { m_direction.set(d); }
  double length() const { return m_direction.length(); }

  bool isParallel(const CMLine& other, double tol) const;
  bool isPerpendicular(const CMLine& other, double tol) const;
  // Runs along the plane / along its normal.
  bool isParallel(const CMPlane& plane, double tol) const;
  bool isPerpendicular(const CMPlane& plane, double tol) const;
  // Origins and end points each within 1e-6 (sum of absolute differences).
  bool operator==(const CMLine& other) const;
  bool operator!=(const CMLine& other) const { return !(*this == other); }
  bool operator<(const CMLine& other) const { return length() < other.length(); }
  bool operator>(const CMLine& other) const { return length() > other.length(); }
  double distance(const CMPoint& p) const;

  // b - a normalised; coinciding points give the zero vector.
  static CMDirection unitDirection(const CMPoint& a, const CMPoint& b);
  // True when every point not on q0 lies along q0 -> q1 with |cos| >= tol.
  static bool areCollinear(const std::vector<CMPoint>& points, double tol);
  // 0 or 1 line.
  static std::vector<CMLine> project(const CMLine& line, const CMPlane& plane);
  static std::vector<CMLine> intersect(const CMPlane& a, const CMPlane& b);
  static std::vector<CMLine> symmetry(const CMLine& a, const CMLine& b);

 private:
  CMPoint m_origin;
  CMVector m_direction;
};

std::ostream& operator<<(std::ostream& os, const CMLine& l);
