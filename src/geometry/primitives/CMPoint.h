#pragma once

// A point of the primitive set, and the operations whose result is a list of points:
// intersections and the feet of perpendiculars. Lists are empty when there is no
// solution; no tolerance is applied.

#include <ostream>
#include <vector>

#include "geometry/primitives/CMRecords.h"
#include "geometry/primitives/CMVector.h"

class CMFrame;
class CMLine;
class CMPlane;
class CMCircle;

class CMPoint {
 public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  CMPoint() = default;
  CMPoint(double px, double py, double pz) : x(px), y(py), z(pz) {}
  explicit CMPoint(const double* v) : x(v[0]), y(v[1]), z(v[2]) {}
  explicit CMPoint(const CMXYZ& r) : x(r.x), y(r.y), z(r.z) {}
  CMPoint(const CMPoint&) = default;
  CMPoint& operator=(const CMPoint&) = default;
  virtual ~CMPoint() = default;

  void set(const CMXYZ& r) { x = r.x; y = r.y; z = r.z; }
  void get(CMXYZ& r) const { r.x = x; r.y = y; r.z = z; }
  void setX(double v) { x = v; }
  void setY(double v) { y = v; }
  void setZ(double v) { z = v; }
  double component(unsigned index) const;
  const double* xyz() const { return &x; }
  double* xyz() { return &x; }

  CMPoint operator+(const CMPoint& q) const { return CMPoint(x + q.x, y + q.y, z + q.z); }
  CMPoint operator-(const CMPoint& q) const { return CMPoint(x - q.x, y - q.y, z - q.z); }
  CMPoint operator+(const CMVector& v) const { return CMPoint(x + v.x, y + v.y, z + v.z); }
  CMPoint operator-(const CMVector& v) const { return *this + v * -1.0; }
  CMPoint operator*(double s) const { return CMPoint(x * s, y * s, z * s); }
  CMPoint operator/(double s) const { return *this * (1.0 / s); }
  CMPoint& operator+=(const CMPoint& q) { x += q.x; y += q.y; z += q.z; return *this; }
  CMPoint& operator-=(const CMPoint& q) { x -= q.x; y -= q.y; z -= q.z; return *this; }
  CMPoint& operator+=(const CMVector& v) { x += v.x; y += v.y; z += v.z; return *this; }
  CMPoint& operator-=(const CMVector& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  CMPoint& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  CMPoint& operator/=(double s) { return *this *= 1.0 / s; }

  double distance(const CMPoint& q) const { return distance(&x, &q.x); }
  // R p + t: from the frame's coordinates to the outer ones; and back, R^T (p - t).
  CMPoint transform(const CMFrame& f) const;
  CMPoint transformBack(const CMFrame& f) const;

  // Sum of absolute coordinate differences below 1e-6.
  bool operator==(const CMPoint& q) const;
  bool operator!=(const CMPoint& q) const { return !(*this == q); }
  // Ordered by distance from the origin.
  bool operator<(const CMPoint& q) const;
  bool operator>(const CMPoint& q) const { return !(*this == q) && !(*this < q); }

  static double distance(const double* a, const double* b);

  // 0 or 1 point.
  static std::vector<CMPoint> intersect(const CMLine& line, const CMPlane& plane);
  // 0 or 3 points: the midpoint of the closest points, the one on the first line, the
  // one on the second.
  static std::vector<CMPoint> intersect(const CMLine& a, const CMLine& b);
  // 0 or 2 points, the line first projected into the circle's plane.
  static std::vector<CMPoint> intersect(const CMLine& line, const CMCircle& circle);
  // Not implemented: prints a message and returns an empty list.
  static std::vector<CMPoint> intersect(const CMCircle& a, const CMCircle& b);
  static std::vector<CMPoint> symmetry(const CMPoint& a, const CMPoint& b);
  // The foot of the perpendicular: always one point on a line; 0 or 1 on a plane.
  static std::vector<CMPoint> project(const CMPoint& point, const CMLine& line);
  static std::vector<CMPoint> project(const CMPoint& point, const CMPlane& plane);
  std::vector<CMPoint> project(const CMPlane& plane) const { return project(*this, plane); }
};

std::ostream& operator<<(std::ostream& os, const CMPoint& p);
