#pragma once

// CPoint3: a position or a direction in three dimensions. It carries no unit and no
// frame: a point is in the length units of the part program that produced it and in
// whatever frame the caller keeps it in.
//
// The three coordinates lie next to each other, so GetXYZ() is an array of three
// doubles (index 0, 1, 2 = x, y, z). Everything here is inline-sized and allocates
// nothing: the type is used in the loops over hits and scan points.

#include <cmath>

#include "platform/afx/CObject.h"
#include "platform/afx/WinTypes.h"

class CArchive;
struct VARIANT;

// Derives from CObject so that it can sit in the framework's containers and archives;
// it has no run-time class of its own.
class CPoint3 : public CObject {
 public:
  double x;
  double y;
  double z;

  CPoint3() : x(0.0), y(0.0), z(0.0) {}
  CPoint3(double px, double py, double pz) : x(px), y(py), z(pz) {}
  // A null pointer gives the origin.
  explicit CPoint3(const double* v) { *this = v; }
  // The pointer must not be null.
  explicit CPoint3(const float* v) : x(v[0]), y(v[1]), z(v[2]) {}
  CPoint3(const CPoint3& o) : CObject(), x(o.x), y(o.y), z(o.z) {}
  ~CPoint3() override = default;

  // x, y, z as three little-endian doubles, 24 bytes, no header. A load that fails
  // part-way throws and leaves the point as it was.
  void Serialize(CArchive& ar) override;

  // The automation form: a VARIANT of type VT_ARRAY | VT_R8 owning a one-dimensional
  // array (lower bound 0) of x, y, z. `out` is taken as uninitialised; FALSE, with it
  // left VT_EMPTY, when the array cannot be created.
  BOOL ToVariant(VARIANT* out) const;
  // Reads x, y, z from such a VARIANT (exactly three doubles). Anything else gives
  // FALSE and leaves the point as it was. The VARIANT is not freed.
  BOOL FromVariant(VARIANT in);

  CPoint3& operator=(const CPoint3& o) {
    x = o.x;
    y = o.y;
    z = o.z;
    return *this;
  }
  // Null gives the origin.
  CPoint3& operator=(const double* v) {
    if (v) {
      x = v[0];
      y = v[1];
      z = v[2];
    } else {
      x = y = z = 0.0;
    }
    return *this;
  }
  CPoint3& operator=(const float* v) {
    if (v) {
      x = v[0];
      y = v[1];
      z = v[2];
    } else {
      x = y = z = 0.0;
    }
    return *this;
  }

  double* GetXYZ() { return &x; }
  const double* GetXYZ() const { return &x; }

  CPoint3& operator+=(const CPoint3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  CPoint3& operator+=(const double* v) { x += v[0]; y += v[1]; z += v[2]; return *this; }
  CPoint3& operator+=(double s) { x += s; y += s; z += s; return *this; }
  CPoint3& operator-=(const CPoint3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  CPoint3& operator-=(const double* v) { x -= v[0]; y -= v[1]; z -= v[2]; return *this; }
  CPoint3& operator-=(double s) { x -= s; y -= s; z -= s; return *this; }
  CPoint3& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  // Component-wise product, not a dot product.
  CPoint3& operator*=(const CPoint3& o) { x *= o.x; y *= o.y; z *= o.z; return *this; }
  // Multiplies by the reciprocal; a zero divisor gives the origin.
  CPoint3& operator/=(double s) {
    if (s == 0.0) {
      x = y = z = 0.0;
    } else {
      const double r = 1.0 / s;
      x *= r;
      y *= r;
      z *= r;
    }
    return *this;
  }
  // Component-wise quotient; zero components are not guarded.
  CPoint3& operator/=(const CPoint3& o) { x /= o.x; y /= o.y; z /= o.z; return *this; }

  // Exact comparison, no tolerance; any NaN makes the points unequal.
  bool operator==(const CPoint3& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const CPoint3& o) const { return !(*this == o); }

  double Length() const { return std::sqrt(x * x + y * y + z * z); }
  double LengthSquared() const { return x * x + y * y + z * z; }

  // Scales to unit length and returns the former length. A zero (or NaN) length
  // sets only z to 1, so the zero vector becomes (0, 0, 1).
  double Normalize() {
    const double len = Length();
    if (len > 0.0) {
      const double r = 1.0 / len;
      x *= r;
      y *= r;
      z *= r;
    } else {
      z = 1.0;
    }
    return len;
  }

  CPoint3 Cross(const CPoint3& o) const {
    return CPoint3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
  }
  // A zero product gives (0, 0, 1).
  CPoint3 UnitCross(const CPoint3& o) const {
    CPoint3 c = Cross(o);
    const double len = c.Length();
    if (len > 0.0) return c * (1.0 / len);
    return CPoint3(c.x, c.y, 1.0);
  }
  // A zero product stays (0, 0, 0).
  CPoint3 UnitCrossOrZero(const CPoint3& o) const {
    CPoint3 c = Cross(o);
    const double len = c.Length();
    if (len > 0.0) {
      const double r = 1.0 / len;
      c.x *= r;
      c.y *= r;
      c.z *= r;
    }
    return c;
  }

  // The largest absolute component; ties keep the lower index. The index is written
  // only when the pointer is given.
  double MaxAbsComponent(int* index = nullptr) const {
    double best = -1.0;
    const double v[3] = {std::fabs(x), std::fabs(y), std::fabs(z)};
    for (int i = 0; i < 3; ++i) {
      if (v[i] > best) {
        best = v[i];
        if (index) *index = i;
      }
    }
    return best;
  }

  friend CPoint3 operator+(const CPoint3& a, const CPoint3& b) { return CPoint3(a.x + b.x, a.y + b.y, a.z + b.z); }
  friend CPoint3 operator-(const CPoint3& a, const CPoint3& b) { return CPoint3(a.x - b.x, a.y - b.y, a.z - b.z); }
  friend CPoint3 operator-(const CPoint3& a) { return CPoint3(-a.x, -a.y, -a.z); }
  friend CPoint3 operator*(const CPoint3& a, double s) { return CPoint3(a.x * s, a.y * s, a.z * s); }
  friend CPoint3 operator*(double s, const CPoint3& a) { return CPoint3(a.x * s, a.y * s, a.z * s); }
  friend CPoint3 operator+(const CPoint3& a, double s) { return CPoint3(a.x + s, a.y + s, a.z + s); }
  friend CPoint3 operator+(double s, const CPoint3& a) { return CPoint3(a.x + s, a.y + s, a.z + s); }
  friend CPoint3 operator-(const CPoint3& a, double s) { return CPoint3(a.x - s, a.y - s, a.z - s); }
  friend CPoint3 operator-(double s, const CPoint3& a) { return CPoint3(s - a.x, s - a.y, s - a.z); }
  friend CPoint3 operator/(const CPoint3& a, double s) {
    CPoint3 r(a);
    r /= s;
    return r;
  }
  // Dot product.
  friend double operator*(const CPoint3& a, const CPoint3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

CArchive& operator<<(CArchive& ar, const CPoint3& p);
CArchive& operator>>(CArchive& ar, CPoint3& p);
