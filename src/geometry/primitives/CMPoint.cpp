#include "geometry/primitives/CMPoint.h"

#include <cmath>
#include <iostream>

#include "geometry/primitives/CMCircle.h"
#include "geometry/primitives/CMFrame.h"
#include "geometry/primitives/CMLine.h"
#include "geometry/primitives/CMPlane.h"
#include "geometry/primitives/PrimitiveAlgebra.h"

double CMPoint::component(unsigned index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: return 0.0;
  }
}

double CMPoint::distance(const double* a, const double* b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

CMPoint CMPoint::transform(const CMFrame& f) const {
  CMPoint r;
  frameForward(f.data(), &x, &r.x);
  return r;
}

CMPoint CMPoint::transformBack(const CMFrame& f) const {
  CMPoint r;
  frameBack(f.data(), &x, &r.x);
  return r;
}

bool CMPoint::operator==(const CMPoint& q) const {
  return std::fabs(x - q.x) + std::fabs(y - q.y) + std::fabs(z - q.z) < 0.000001;
}

bool CMPoint::operator<(const CMPoint& q) const { return q.x * q.x + q.y * q.y + q.z * q.z > x * x + y * y + z * z; }

std::vector<CMPoint> CMPoint::intersect(const CMLine& line, const CMPlane& plane) {
  std::vector<CMPoint> result;
  const CMPoint& p = line.origin();
  double u[3] = {line.direction().x, line.direction().y, line.direction().z};
  CMVector::normalize(u, u);
  const double* n = plane.normal().xyz();
  const double s = CMVector::dot(n, p.xyz()) + plane.constant();
  const double b = CMVector::dot(n, u);
  if (b == 0.0) return result;
  const double t = s / b;
  result.emplace_back(p.x - t * u[0], p.y - t * u[1], p.z - t * u[2]);
  return result;
}

std::vector<CMPoint> CMPoint::intersect(const CMLine& a, const CMLine& b) {
  std::vector<CMPoint> result;
  double n[3];
  CMVector::cross(a.direction().xyz(), b.direction().xyz(), n);
  if (CMVector::normalize(n, n)) return result;
  const CMVector nv(n);
  const CMPlane e1(a.origin(), a.direction().cross(nv));
  const CMPlane e2(b.origin(), b.direction().cross(nv));
  const std::vector<CMPoint> onB = intersect(b, e1);
  const std::vector<CMPoint> onA = intersect(a, e2);
  if (onA.empty() || onB.empty()) return result;
  result.push_back((onA[0] + onB[0]) * 0.5);
  result.push_back(onA[0]);
  result.push_back(onB[0]);
  return result;
}

std::vector<CMPoint> CMPoint::intersect(const CMLine& line, const CMCircle& circle) {
  std::vector<CMPoint> result;
  const CMPlane plane(circle.centre(), circle.normal());
  const std::vector<CMLine> projected = CMLine::project(line, plane);
  if (projected.empty()) return result;
  const CMLine& pl = projected[0];
  const std::vector<CMPoint> foot = project(circle.centre(), pl);
  const CMPoint& f = foot[0];
  const double a = f.distance(circle.centre());
  const double r = circle.diameter() / 2.0;
  if (a > r) return result;
  const double h = std::sqrt(r * r - a * a);
  double u[3] = {pl.direction().x, pl.direction().y, pl.direction().z};
  CMVector::normalize(u, u);
  const CMVector hu = CMVector(u) * h;
  result.push_back(f + hu);
  result.push_back(f - hu);
  return result;
}

std::vector<CMPoint> CMPoint::intersect(const CMCircle&, const CMCircle&) {
  std::cout << "CMPoint::intersect(circle, circle) Not yet implemented\n";
  return {};
}

std::vector<CMPoint> CMPoint::symmetry(const CMPoint&, const CMPoint&) {
  std::cout << "CMPoint::symmetry(point, point) Not yet implemented\n";
  return {};
}

std::vector<CMPoint> CMPoint::project(const CMPoint& point, const CMLine& line) {
  const CMVector v(line.origin(), point);
  if (v.length() == 0.0) return {point};
  const double len = line.length();
  const double t = len > 0.0 ? CMVector::dot(v.xyz(), line.direction().xyz()) / len : 0.0;
  double u[3] = {line.direction().x, line.direction().y, line.direction().z};
  CMVector::normalize(u, u);
  return {line.origin() + CMVector(u) * t};
}

std::vector<CMPoint> CMPoint::project(const CMPoint& point, const CMPlane& plane) {
  if (plane.normal().length() == 0.0) return {};
  return intersect(CMLine(point, plane.normal()), plane);
}

std::ostream& operator<<(std::ostream& os, const CMPoint& p) { return os << p.x << ' ' << p.y << ' ' << p.z; }
