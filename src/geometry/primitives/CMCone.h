#pragma once

// A cone: apex, unit axis and half-angle in radians (stored as given, never folded).

#include <ostream>

#include "geometry/primitives/CMDirection.h"
#include "geometry/primitives/CMPoint.h"

class CMCone {
 public:
  CMCone(const CMPoint& apex, const CMVector& axis, double halfAngle)
      : m_apex(apex), m_axis(axis), m_halfAngle(halfAngle) {}
  explicit CMCone(const CMFeatureRecord& r) { fromRecord(r); }
  // The cone whose sections at p1 and p2 are circles of radii r1 and r2. With r2 < r1
  // the half-angle is negative and the apex lies beyond p2.
  CMCone(const CMPoint& p1, double r1, const CMPoint& p2, double r2);
  CMCone(const CMCone&) = default;
  CMCone& operator=(const CMCone&) = default;
  virtual ~CMCone() = default;

  CMPoint& apex() { return m_apex; }
  const CMPoint& apex() const { return m_apex; }
  CMDirection& axis() { return m_axis; }
  const CMDirection& axis() const { return m_axis; }
  double halfAngle() const { return m_halfAngle; }
  void setHalfAngle(double a) { m_halfAngle = a; }

  void fromRecord(const CMFeatureRecord& r);
  void toRecord(CMFeatureRecord& r) const;
  double component(unsigned index) const;
  void setPoint(const CMXYZ& p) { m_apex.set(p); }
  void setAxis(const CMXYZ& a) { m_axis.set(a); }

  bool operator==(const CMCone& other) const;
  bool operator!=(const CMCone& other) const { return !(*this == other); }
  bool operator<(const CMCone& other) const { return m_halfAngle < other.m_halfAngle; }
  bool operator>(const CMCone& other) const { return m_halfAngle > other.m_halfAngle; }

 private:
  CMPoint m_apex;
  CMDirection m_axis;
  double m_halfAngle = 0.0;
};

// Apex, axis, then the full apex angle in degrees.
std::ostream& operator<<(std::ostream& os, const CMCone& c);
