#pragma once

// A sphere of the primitive set: centre and radius.

#include "geometry/primitives/CMPoint.h"

class CMSphere {
 public:
  CMSphere() = default;
  CMSphere(const CMPoint& centre, double radius) : m_centre(centre), m_radius(radius) {}
  CMSphere(const CMSphere&) = default;
  CMSphere& operator=(const CMSphere&) = default;
  virtual ~CMSphere() = default;

  CMPoint& centre() { return m_centre; }
  const CMPoint& centre() const { return m_centre; }
  double radius() const { return m_radius; }
  double diameter() const { return 2.0 * m_radius; }
  void set(const CMPoint& centre, double radius) {
    m_centre = centre;
    m_radius = radius;
  }
  // From the centre; the radius is not subtracted.
  double distance(const CMPoint& p) const { return m_centre.distance(p); }

 private:
  CMPoint m_centre;
  double m_radius = 0.0;
};
