#include "suite/QentGeometryMath/CQentMVector.h"

#include <cmath>

CQentMVector::CQentMVector(const double* xyz) {
  for (int i = 0; i < 3; ++i) m_xyz[i] = xyz[i];
}

CQentMVector::CQentMVector(const CQentMPoint& from, const CQentMPoint& to) {
  for (int i = 0; i < 3; ++i) m_xyz[i] = to.m_xyz[i] - from.m_xyz[i];
}

double CQentMVector::dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

double CQentMVector::length(const double* v) { return std::sqrt(dot(v, v)); }

bool CQentMVector::unitize(double* v) {
  const double len = length(v);
  if (!(len > 0.0)) return false;
  for (int i = 0; i < 3; ++i) v[i] /= len;
  return true;
}

namespace {

// The angle between the two directions in [0, pi], or -1 when either is zero.
double AngleBetween(const double* a, const double* b) {
  double u[3] = {a[0], a[1], a[2]}, v[3] = {b[0], b[1], b[2]};
  if (!CQentMVector::unitize(u) || !CQentMVector::unitize(v)) return -1.0;
  double c[3];
  c[0] = u[1] * v[2] - u[2] * v[1];
  c[1] = u[2] * v[0] - u[0] * v[2];
  c[2] = u[0] * v[1] - u[1] * v[0];
  return std::atan2(CQentMVector::length(c), CQentMVector::dot(u, v));
}

}  // namespace

bool CQentMVector::isParallel(const CQentMVector& other, double tolerance) const {
  const double a = AngleBetween(m_xyz, other.m_xyz);
  if (a < 0.0) return false;
  return a <= tolerance || 3.141592653589793 - a <= tolerance;
}

bool CQentMVector::isPerpendicular(const CQentMVector& other, double tolerance) const {
  const double a = AngleBetween(m_xyz, other.m_xyz);
  if (a < 0.0) return false;
  return std::fabs(a - 1.5707963267948966) <= tolerance;
}

void CQentMUnitVector::cross(const double* a, const double* b, double* out) {
  const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  for (int i = 0; i < 3; ++i) out[i] = c[i];
  unitize(out);
}
