#include "suite/VTXSFit/FitReference.h"

#include <cmath>
#include <utility>

#include "platform/crt/Rand.h"

namespace sfit {
namespace {

struct Circle2 {
  double x = 0, y = 0, r = -1;
  bool Holds(const double* p, double tol) const { return std::hypot(p[0] - x, p[1] - y) <= r + tol; }
};

Circle2 Through2(const double* a, const double* b) {
  Circle2 c;
  c.x = 0.5 * (a[0] + b[0]);
  c.y = 0.5 * (a[1] + b[1]);
  c.r = 0.5 * std::hypot(a[0] - b[0], a[1] - b[1]);
  return c;
}

// Circle through three points; radius -1 when they are collinear.
Circle2 Through3(const double* a, const double* b, const double* c) {
  Circle2 out;
  const double bx = b[0] - a[0], by = b[1] - a[1], cx = c[0] - a[0], cy = c[1] - a[1];
  const double d = 2.0 * (bx * cy - by * cx);
  if (std::fabs(d) < 1e-300) return out;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
  out.x = a[0] + ux;
  out.y = a[1] + uy;
  out.r = std::hypot(ux, uy);
  return out;
}

}  // namespace

bool MinCircumscribed(CircleModel& m, const FitData& d, int* order) {
  int count = 0;
  for (int i = 0; i < d.n; ++i)
    if (d.Used(i)) order[count++] = i;
  if (count == 0) return false;
  // The shuffle keeps the expected work linear; the result does not depend on it.
  for (int i = count - 1; i > 0; --i) std::swap(order[i], order[crt_rand() % (i + 1)]);
  double p[3];
  auto local = [&](int k, double* xy) {
    d.Point(order[k], p);
    m.Local(p, xy);
  };
  double scale = 0.0, xy[2];
  for (int k = 0; k < count; ++k) {
    local(k, xy);
    scale = std::fmax(scale, std::fabs(xy[0]) + std::fabs(xy[1]));
  }
  const double tol = 1e-12 * (scale + 1e-300);
  Circle2 c;
  double pi[2], pj[2], pk[2];
  local(0, pi);
  c.x = pi[0];
  c.y = pi[1];
  c.r = 0.0;
  for (int i = 1; i < count; ++i) {
    local(i, pi);
    if (c.Holds(pi, tol)) continue;
    c.x = pi[0];
    c.y = pi[1];
    c.r = 0.0;
    for (int j = 0; j < i; ++j) {
      local(j, pj);
      if (c.Holds(pj, tol)) continue;
      c = Through2(pi, pj);
      for (int k = 0; k < j; ++k) {
        local(k, pk);
        if (c.Holds(pk, tol)) continue;
        const Circle2 t = Through3(pi, pj, pk);
        if (t.r >= 0.0) c = t;
      }
    }
  }
  m.s[0] = c.x;
  m.s[1] = c.y;
  // With offsets the surface circle is the largest point circle less its offset.
  double radius = 0.0;
  bool first = true;
  for (int k = 0; k < count; ++k) {
    local(k, xy);
    const double v = std::hypot(xy[0] - c.x, xy[1] - c.y) - d.Offset(order[k]);
    if (first || v > radius) radius = v;
    first = false;
  }
  m.s[2] = radius;
  return std::isfinite(radius);
}

}  // namespace sfit
