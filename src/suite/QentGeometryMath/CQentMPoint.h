#pragma once

// Value classes of the geometry library used by the datum-reference code. Each has a
// virtual destructor and nothing else virtual.

#include <vector>

class CQentMLine;
class CQentMPlane;

class CQentMPoint {
 public:
  double m_xyz[3] = {0.0, 0.0, 0.0};

  CQentMPoint() = default;
  explicit CQentMPoint(const double* xyz);
  CQentMPoint(const CQentMPoint&) = default;
  CQentMPoint& operator=(const CQentMPoint&) = default;
  virtual ~CQentMPoint() = default;

  // 0 or 1 point: where the line meets the plane.
  static std::vector<CQentMPoint> intersect(const CQentMLine& line, const CQentMPlane& plane);
  // 0 or 1 point: the foot of the perpendicular (none for a plane with a zero normal).
  static std::vector<CQentMPoint> project(const CQentMPoint& point, const CQentMPlane& plane);
};
