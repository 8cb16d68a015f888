#pragma once

#include "suite/QentGeometryMath/CQentMVector.h"

class CQentMPlane {
 public:
  CQentMPoint m_point;
  CQentMVector m_normal;

  CQentMPlane(const CQentMPoint& point, const CQentMVector& normal) : m_point(point), m_normal(normal) {}
  virtual ~CQentMPlane() = default;

  // Unsigned distance; the distance from the plane's point when the normal is zero.
  double distance(const CQentMPoint& point) const;
};
