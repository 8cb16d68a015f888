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

double MinClearance(const CircleModel& m, const FitData& d, double x, double y) {
  double best = 0.0, p[3], xy[2];
  bool first = true;
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    m.Local(p, xy);
    const double v = std::hypot(xy[0] - x, xy[1] - y) - d.Offset(i);
    if (first || v < best) best = v;
    first = false;
  }
  return best;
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

bool MaxInscribed(CircleModel& m, const FitData& d) {
  // Nelder-Mead on the clearance from the start centre, then a snap onto the circle
  // through the three nearest points, which is where the optimum rests.
  const double size = std::fmax(std::fabs(m.s[2]), 1e-9) * 0.1;
  double sx[3] = {m.s[0], m.s[0] + size, m.s[0]};
  double sy[3] = {m.s[1], m.s[1], m.s[1] + size};
  double f[3];
  for (int k = 0; k < 3; ++k) f[k] = -MinClearance(m, d, sx[k], sy[k]);
  for (int it = 0; it < 2000; ++it) {
    int idx[3] = {0, 1, 2};
    for (int a = 0; a < 2; ++a)
      for (int b = a + 1; b < 3; ++b)
        if (f[idx[b]] < f[idx[a]]) std::swap(idx[a], idx[b]);
    const int lo = idx[0], mid = idx[1], hi = idx[2];
    const double spread = std::fabs(sx[hi] - sx[lo]) + std::fabs(sy[hi] - sy[lo]);
    if (spread < 1e-14 * (std::fabs(m.s[2]) + 1.0)) break;
    const double cx = 0.5 * (sx[lo] + sx[mid]), cy = 0.5 * (sy[lo] + sy[mid]);
    double rx = 2 * cx - sx[hi], ry = 2 * cy - sy[hi];
    double fr = -MinClearance(m, d, rx, ry);
    if (fr < f[lo]) {
      const double ex = 3 * cx - 2 * sx[hi], ey = 3 * cy - 2 * sy[hi];
      const double fe = -MinClearance(m, d, ex, ey);
      if (fe < fr) {
        rx = ex;
        ry = ey;
        fr = fe;
      }
      sx[hi] = rx;
      sy[hi] = ry;
      f[hi] = fr;
    } else if (fr < f[mid]) {
      sx[hi] = rx;
      sy[hi] = ry;
      f[hi] = fr;
    } else {
      const double kx = 0.5 * (cx + sx[hi]), ky = 0.5 * (cy + sy[hi]);
      const double fk = -MinClearance(m, d, kx, ky);
      if (fk < f[hi]) {
        sx[hi] = kx;
        sy[hi] = ky;
        f[hi] = fk;
      } else {
        for (int k = 0; k < 3; ++k)
          if (k != lo) {
            sx[k] = 0.5 * (sx[k] + sx[lo]);
            sy[k] = 0.5 * (sy[k] + sy[lo]);
            f[k] = -MinClearance(m, d, sx[k], sy[k]);
          }
      }
    }
  }
  int lo = 0;
  for (int k = 1; k < 3; ++k)
    if (f[k] < f[lo]) lo = k;
  double bx = sx[lo], by = sy[lo], best = -f[lo];
  // The three nearest points (equal offsets assumed for the snap).
  int near[3] = {-1, -1, -1};
  double nd[3] = {0, 0, 0}, p[3], xy[2], pts[3][2];
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    m.Local(p, xy);
    const double v = std::hypot(xy[0] - bx, xy[1] - by) - d.Offset(i);
    for (int k = 0; k < 3; ++k)
      if (near[k] < 0 || v < nd[k]) {
        for (int j = 2; j > k; --j) {
          near[j] = near[j - 1];
          nd[j] = nd[j - 1];
        }
        near[k] = i;
        nd[k] = v;
        break;
      }
  }
  if (near[2] >= 0) {
    for (int k = 0; k < 3; ++k) {
      d.Point(near[k], p);
      m.Local(p, pts[k]);
    }
    const Circle2 t = Through3(pts[0], pts[1], pts[2]);
    if (t.r > 0.0 && std::hypot(t.x - bx, t.y - by) < 10 * size) {
      const double v = MinClearance(m, d, t.x, t.y);
      if (v >= best - 1e-12 * (std::fabs(best) + 1.0)) {
        bx = t.x;
        by = t.y;
        best = v;
      }
    }
  }
  if (!(best > 0.0) || !std::isfinite(best)) return false;
  m.s[0] = bx;
  m.s[1] = by;
  m.s[2] = best;
  return true;
}

}  // namespace sfit
