#include <cmath>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"
#include "geometry/bestfit/BestFitCircle.h"
#include "geometry/bestfit/BestFitContext.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = 57.29577951308232;

double Degrees360(double a) {
  double d = a * kDeg;
  if (d < 0.0) d += 360.0;
  return d;
}

}  // namespace

void CVTXbest_fit_circle::evaluate_arc() {
  const int n = hit_count;
  if (n < 1 || !hit_points) return;
  const int wp = current_workplane();
  CPoint3 c, v;
  out_mm3(centre.GetXYZ(), c.GetXYZ(), wp);
  out_mm3(vector.GetXYZ(), v.GetXYZ(), wp);
  const CTransform frame(v, c, 0);
  // Each hit's position in the frame; its polar angle is taken when an arc needs it.
  std::vector<double> xy(2 * static_cast<size_t>(n), 0.0);
  auto angle = [&](int i) { return atan3(xy[2 * static_cast<size_t>(i)], xy[2 * static_cast<size_t>(i) + 1]); };
  int quadrants = 0;
  const bool inscribed = math_type == BF_MATH_MAX_INSCRIBED;
  const double R = diameter / 2.0;
  double sum = 0.0, sumSq = 0.0;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const double* hp = hit_points->get_item(i);
    double p[3] = {hp[0], hp[1], 0.0}, part[3], q[3];
    out_mm3(p, part, wp);
    frame.go_trans(0, part, q, 0);
    xy[2 * static_cast<size_t>(i)] = q[0];
    xy[2 * static_cast<size_t>(i) + 1] = q[1];
    if (skipped(i)) continue;
    // Well inside a quadrant the signs tell it; on or near an axis the angle decides
    // (a hit on an axis marks both neighbours).
    const double ratio = q[0] != 0.0 && q[1] != 0.0 ? std::fabs(q[1] / q[0]) : 0.0;
    if (ratio > 1e-8 && ratio < 1e8) {
      quadrants |= q[0] > 0.0 ? (q[1] > 0.0 ? 1 : 8) : (q[1] > 0.0 ? 2 : 4);
    } else {
      const double a = angle(i);
      if (a >= 0.0 && a <= kPi / 2) quadrants |= 1;
      if (a >= kPi / 2 && a <= kPi) quadrants |= 2;
      if (a >= -kPi && a <= -kPi / 2) quadrants |= 4;
      if (a >= -kPi / 2 && a <= 0.0) quadrants |= 8;
    }
    if (inscribed) {
      const double rho = std::hypot(q[0], q[1]);
      sumSq += (rho - R) * (rho - R);
      if (count == 0 || rho > max_dev) max_dev = rho;
      if (count == 0 || rho < min_dev) min_dev = rho;
      sum += rho;
      ++count;
    }
  }
  if (inscribed && count > 0) {
    const double mean = sum / count;
    max_dev -= mean;
    min_dev -= mean;
    form = count > parameter_count && sumSq > 0.0 ? std::sqrt(sumSq / (count - parameter_count)) : 0.0;
  }
  if (arc_limit < 360.0) {
    const double f = Degrees360(angle(0)), m = Degrees360(angle(n / 2)), l = Degrees360(angle(n - 1));
    const bool ccw = (f < m && m < l) || (f > l && !(f > m && m > l));
    arc_clockwise = ccw ? 0 : 1;
    double previous = 0.0, start = 0.0, end = 0.0;
    bool first = true, unwrapped = false;
    for (int i = 0; i < n; ++i) {
      if (skipped(i)) continue;
      double a = Degrees360(angle(i));
      if (first) {
        start = end = previous = a;
        first = false;
        continue;
      }
      // Continue the angle from the previous hit in the running sense.
      while (ccw && a - previous > 180.0) {
        a -= 360.0;
        unwrapped = true;
      }
      while (ccw && a - previous < -180.0) {
        a += 360.0;
        unwrapped = true;
      }
      while (!ccw && a - previous < -180.0) {
        a += 360.0;
        unwrapped = true;
      }
      while (!ccw && a - previous > 180.0) {
        a -= 360.0;
        unwrapped = true;
      }
      previous = a;
      if (ccw) {
        start = std::fmin(start, a);
        end = std::fmax(end, a);
      } else {
        start = std::fmax(start, a);
        end = std::fmin(end, a);
      }
    }
    if (unwrapped && ((ccw && start > end) || (!ccw && start < end))) std::swap(start, end);
    if (std::fabs(end - start) > arc_limit) {
      arc_start = arc_end = -99.9;
    } else {
      arc_start = start;
      arc_end = end;
    }
    return;
  }
  int bits = 0;
  for (int b = 0; b < 4; ++b) bits += (quadrants >> b) & 1;
  if (bits < 1 || bits > 2 || quadrants == 5 || quadrants == 10) return;
  const double lo = quadrant_ranges[quadrants][0], hi = quadrant_ranges[quadrants][1];
  double bestLo = 1e30, bestHi = 1e30, start = 0.0, end = 0.0;
  for (int i = 0; i < n; ++i) {
    if (skipped(i)) continue;
    double a = angle(i) * kDeg;
    if (lo >= 0.0 && a < 0.0) a += 360.0;
    if (a - lo >= 0.0 && a - lo < bestLo) {
      bestLo = a - lo;
      start = a;
    }
    if (hi - a >= 0.0 && hi - a < bestHi) {
      bestHi = hi - a;
      end = a;
    }
  }
  if (start < 0.0) start += 360.0;
  if (end < 0.0) end += 360.0;
  if (n > 1 && angle(0) > angle(1)) std::swap(start, end);
  arc_start = start;
  arc_end = end;
}

int CVTXbest_fit_circle::refine_by_contacts() {
  const int n = hit_count;
  if (n < 3 || !hit_points || !owner) return 0;
  const int wp = current_workplane();
  const bool inner = owner->bit(INOUT) != 0;
  std::vector<double> radii(n, 0.0);
  if (compensate) fill_radii(0, radii.data());
  std::vector<CPoint3> part(n);
  for (int i = 0; i < n; ++i) out_mm3(hit_points->get_item(i), part[i].GetXYZ(), wp);
  // A hit in frame t, height dropped, moved along its radial direction by its probe
  // radius: outward in a hole, inward on a stud.
  auto local = [&](const CTransform& t, int i) {
    CPoint3 q = t.go_trans(part[i]);
    q.z = 0.0;
    const double rho = std::hypot(q.x, q.y);
    if (compensate && rho > 0.0) {
      const double s = (inner ? 1.0 : -1.0) * radii[i] / rho;
      q.x += s * q.x;
      q.y += s * q.y;
    }
    return q;
  };
  CPoint3 axis = vector;
  CTransform t(axis, centre, 0);
  int extreme = -1;
  double rho0 = 0.0;
  for (int i = 0; i < n; ++i) {
    if (skipped(i)) continue;
    const CPoint3 q = local(t, i);
    const double rho = std::hypot(q.x, q.y);
    if (extreme < 0 || (inner ? rho < rho0 : rho > rho0)) {
      extreme = i;
      rho0 = rho;
    }
  }
  if (extreme < 0) return 0;
  const CPoint3 e = local(t, extreme);
  t.RotateAboutAxis(e.x, e.y, 0);
  int second = -1;
  double best = 0.0;
  for (int i = 0; i < n; ++i) {
    if (i == extreme || skipped(i)) continue;
    const CPoint3 q = local(t, i);
    if (!(rho0 - q.x > 0.0)) continue;
    const double c = (q.x * q.x + q.y * q.y - rho0 * rho0) / (2.0 * (q.x - rho0));
    if (second < 0 || (inner ? c > best : c < best)) {
      second = i;
      best = c;
    }
  }
  if (second < 0) return 0;
  centre = t.out_trans(CPoint3(best, 0.0, 0.0));
  t = CTransform(axis, centre, 0);
  const double a1 = t.GetPointAngle(part[extreme]), a2 = t.GetPointAngle(part[second]);
  double m = 0.5 * (a1 + a2);
  if (std::fabs(m - a1) > 90.0) m -= 180.0;
  m = std::fmod(m, 360.0);
  if (m < 0.0) m += 360.0;
  t.RotateAboutAxis(m / 57.29577951308232, 0);
  const CPoint3 s = local(t, second);
  int third = -1;
  for (int i = 0; i < n; ++i) {
    if (i == extreme || i == second || skipped(i)) continue;
    const CPoint3 q = local(t, i);
    if (!(s.x - q.x > 0.0)) continue;
    const double c = (q.x * q.x + q.y * q.y - s.x * s.x - s.y * s.y) / (2.0 * (q.x - s.x));
    if (third < 0 || (inner ? c > best : c < best)) {
      third = i;
      best = c;
    }
  }
  if (third < 0) return 0;
  centre = t.out_trans(CPoint3(best, 0.0, 0.0));
  t = CTransform(axis, centre, 0);
  const CPoint3 q = local(t, third);
  diameter = 2.0 * std::hypot(q.x, q.y);
  return 1;
}
