#include "geometry/primitives/CMVector.h"

#include <cmath>

#include "geometry/primitives/CMPoint.h"

CMVector::CMVector(const CMPoint& a, const CMPoint& b) : x(b.x - a.x), y(b.y - a.y), z(b.z - a.z) {}

double CMVector::component(unsigned index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: return 0.0;
  }
}

void CMVector::cross(const double* a, const double* b, double* out) {
  const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  out[0] = c[0];
  out[1] = c[1];
  out[2] = c[2];
}

double CMVector::length(const double* v) { return std::sqrt(std::fabs(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])); }

bool CMVector::normalize(const double* in, double* out) {
  const double len = length(in);
  if (len == 0.0) return true;
  const double r = 1.0 / len;
  out[0] = in[0] * r;
  out[1] = in[1] * r;
  out[2] = in[2] * r;
  return false;
}

CMVector CMVector::cross(const CMVector& w) const {
  CMVector c;
  cross(&x, &w.x, &c.x);
  return c;
}

bool CMVector::isPerpendicular(const CMVector& w, double tol) const {
  double a[3] = {x, y, z}, b[3] = {w.x, w.y, w.z};
  normalize(a, a);
  normalize(b, b);
  return std::fabs(dot(a, b)) < tol;
}

bool CMVector::isParallel(const CMVector& w, double tol) const {
  double a[3] = {x, y, z}, b[3] = {w.x, w.y, w.z};
  normalize(a, a);
  normalize(b, b);
  return 1.0 - std::fabs(dot(a, b)) < tol;
}

bool CMVector::anyPerpendicular(double* out) const {
  static const double kX[3] = {1.0, 0.0, 0.0};
  static const double kY[3] = {0.0, 1.0, 0.0};
  cross(&x, kX, out);
  if (!normalize(out, out)) return false;
  cross(&x, kY, out);
  return normalize(out, out);
}

CMVector CMVector::anyPerpendicular() const {
  CMVector out;
  anyPerpendicular(&out.x);
  return out;
}

bool CMVector::operator==(const CMVector& w) const {
  return std::fabs(x - w.x) + std::fabs(y - w.y) + std::fabs(z - w.z) < 0.00000001;
}

std::ostream& operator<<(std::ostream& os, const CMVector& v) { return os << v.x << ' ' << v.y << ' ' << v.z; }
