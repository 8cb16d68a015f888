#include "core/helpers/AngleHelpers.h"

#include <cmath>

#include "core/helpers/VectorHelpers.h"
#include "geometry/core/Point3.h"
#include "geometry/core/Transform.h"

double* to_double(float x, float y, float z) {
  static double ring[10][3];
  static int at = 0;
  at = (at + 1) % 10;
  ring[at][0] = x;
  ring[at][1] = y;
  ring[at][2] = z;
  return ring[at];
}

std::int64_t round_half_away(double x) { return static_cast<std::int64_t>(std::llround(x)); }

namespace {
double AngleInFrame(CTransform& frame, const CPoint3& p, int kind) {
  CPoint3 q;
  frame.go_trans(kind, &p.x, &q.x, 0);
  if (std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z) < 1e-6) q.x = 1;
  return atan3(q.x, q.y);
}
}  // namespace

double find_angle(const CPoint3& v, const CPoint3& normal, const CPoint3& reference) {
  CTransform frame(normal, CPoint3(0, 0, 0), 0);
  if (std::sqrt(reference.x * reference.x + reference.y * reference.y + reference.z * reference.z) > 1e-6)
    frame.RotateToVector(reference, 0);
  return AngleInFrame(frame, v, 1);
}

double find_angle(CVTXpart_program*, const CPoint3& v, const CPoint3& normal, CVTXcommand*) {
  return find_angle(v, normal, CPoint3(1, 0, 0));
}

double calc_angle(const CPoint3& axis, const CPoint3& origin, const CPoint3& point) {
  CTransform frame(axis, origin, 0);
  return AngleInFrame(frame, point, 0);
}

int comparedouble_descend(const void* a, const void* b) {
  double x = *static_cast<const double*>(a);
  double y = *static_cast<const double*>(b);
  if (x > y) return -1;
  return x == y ? 0 : 1;
}

COLORREF lighten_color(COLORREF color) {
  COLORREF out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    unsigned c = (color >> shift) & 0xFF;
    c = c <= 114 ? c + 120 : 235;
    out |= static_cast<COLORREF>(c) << shift;
  }
  return out;
}
