#pragma once

// A vector of the primitive set; the zero vector is allowed. Default (0, 0, 1).

#include <ostream>

#include "geometry/primitives/CMRecords.h"

class CMPoint;

class CMVector {
 public:
  double x = 0.0;
  double y = 0.0;
  double z = 1.0;

  CMVector() = default;
  CMVector(double px, double py, double pz) : x(px), y(py), z(pz) {}
  explicit CMVector(const double* v) : x(v[0]), y(v[1]), z(v[2]) {}
  explicit CMVector(const CMXYZ& r) : x(r.x), y(r.y), z(r.z) {}
  // b - a.
  CMVector(const CMPoint& a, const CMPoint& b);
  CMVector(const CMVector&) = default;
  CMVector& operator=(const CMVector&) = default;
  virtual ~CMVector() = default;

  void set(const CMXYZ& r) { x = r.x; y = r.y; z = r.z; }
  void get(CMXYZ& r) const { r.x = x; r.y = y; r.z = z; }
  void setX(double v) { x = v; }
  void setY(double v) { y = v; }
  void setZ(double v) { z = v; }
  // 0, 1, 2: x, y, z; any other index 0.
  double component(unsigned index) const;
  const double* xyz() const { return &x; }
  double* xyz() { return &x; }

  CMVector operator+(const CMVector& w) const { return CMVector(x + w.x, y + w.y, z + w.z); }
  CMVector operator-(const CMVector& w) const { return CMVector(x - w.x, y - w.y, z - w.z); }
  CMVector operator*(double s) const { return CMVector(x * s, y * s, z * s); }
  // Multiplies by 1 / s; a zero s gives non-finite components.
  CMVector operator/(double s) const { return *this * (1.0 / s); }
  CMVector operator-() const { return CMVector(-x, -y, -z); }
  CMVector& operator+=(const CMVector& w) { x += w.x; y += w.y; z += w.z; return *this; }
  CMVector& operator-=(const CMVector& w) { x -= w.x; y -= w.y; z -= w.z; return *this; }
  CMVector& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  CMVector& operator/=(double s) { return *this *= 1.0 / s; }

  double length() const { return length(&x); }
  bool isNonZero() const { return length() != 0.0; }
  // Not normalised.
  CMVector cross(const CMVector& w) const;
  bool isPerpendicular(const CMVector& w, double tol) const;
  // Parallel or antiparallel.
  bool isParallel(const CMVector& w, double tol) const;
  // out = unit(v x X), or unit(v x Y) when that is zero; true only when v is zero
  // (out then holds the zero cross product).
  bool anyPerpendicular(double* out) const;
  CMVector anyPerpendicular() const;

  // Sum of absolute component differences below 1e-8.
  bool operator==(const CMVector& w) const;
  bool operator!=(const CMVector& w) const { return !(*this == w); }
  // Ordered by length.
  bool operator<(const CMVector& w) const { return w.length() > length(); }
  bool operator>(const CMVector& w) const { return w.length() < length(); }

  static double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
  static void cross(const double* a, const double* b, double* out);
  // sqrt(|x² + y² + z²|).
  static double length(const double* v);
  // A zero length leaves `out` unwritten and returns true (degenerate).
  static bool normalize(const double* in, double* out);
};

std::ostream& operator<<(std::ostream& os, const CMVector& v);
