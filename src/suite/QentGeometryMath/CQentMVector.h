#pragma once

#include "suite/QentGeometryMath/CQentMPoint.h"

class CQentMVector {
 public:
  double m_xyz[3] = {0.0, 0.0, 0.0};

  CQentMVector() = default;
  explicit CQentMVector(const double* xyz);
  // to - from.
  CQentMVector(const CQentMPoint& from, const CQentMPoint& to);
  CQentMVector(const CQentMVector&) = default;
  CQentMVector& operator=(const CQentMVector&) = default;
  virtual ~CQentMVector() = default;

  // Angle tolerance in radians: parallel (or antiparallel) within it. A zero vector is
  // neither parallel nor perpendicular to anything.
  bool isParallel(const CQentMVector& other, double tolerance) const;
  // Within `tolerance` radians of a right angle.
  bool isPerpendicular(const CQentMVector& other, double tolerance) const;

  static double dot(const double* a, const double* b);
  static double length(const double* v);
  // Scales v to unit length in place; returns false (v unchanged) for a zero vector.
  static bool unitize(double* v);
};

class CQentMUnitVector : public CQentMVector {
 public:
  CQentMUnitVector() : CQentMVector() { m_xyz[2] = 1.0; }
  explicit CQentMUnitVector(const double* xyz) : CQentMVector(xyz) { unitize(m_xyz); }
  CQentMUnitVector(const CQentMPoint& from, const CQentMPoint& to) : CQentMVector(from, to) { unitize(m_xyz); }
  explicit CQentMUnitVector(const CQentMVector& v) : CQentMVector(v) { unitize(m_xyz); }

  // out = unit(a × b); a zero product leaves out zero.
  static void cross(const double* a, const double* b, double* out);
};
