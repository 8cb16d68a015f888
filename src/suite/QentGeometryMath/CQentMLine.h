#pragma once

#include <vector>

#include "suite/QentGeometryMath/CQentMVector.h"

class CQentMPlane;

class CQentMLine {
 public:
  CQentMPoint m_point;
  CQentMVector m_vector;

  CQentMLine(const CQentMPoint& point, const CQentMVector& vector) : m_point(point), m_vector(vector) {}
  virtual ~CQentMLine() = default;

  // Distance of the point from the line; from the line's point when the direction is zero.
  double distance(const CQentMPoint& point) const;
  // 0 or 1 line: the intersection of two non-parallel planes, unit direction.
  static std::vector<CQentMLine> intersect(const CQentMPlane& a, const CQentMPlane& b);
};
