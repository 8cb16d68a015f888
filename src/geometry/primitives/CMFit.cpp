#include "geometry/primitives/CMFit.h"

#include <cmath>

#include "geometry/primitives/CMFitKernels.h"
#include "geometry/primitives/CMFrame.h"
#include "geometry/primitives/CMValues.h"
#include "geometry/primitives/PrimitiveSolvers.h"

namespace {

constexpr double kPi = 3.141592653589793;

CMPoint Centroid(const std::vector<CMPoint>& points) {
  CMPoint sum;
  for (const CMPoint& p : points) sum += p;
  return sum / static_cast<double>(points.size());
}

}  // namespace

void CMFit::resetStatistics(std::size_t n) {
  m_mean = m_stdDev = m_largest = m_smallest = 0.0;
  m_count = static_cast<std::uint32_t>(n);
}

bool CMFit::fitPoint(const std::vector<CMPoint>& points, CMPoint& out) {
  out = CMPoint();
  resetStatistics(points.size());
  if (points.empty()) return false;
  out = Centroid(points);
  const CMPoint c = out;
  computeStatistics(points, [&](const CMPoint& p) { return p.distance(c); });
  return true;
}

bool CMFit::fitSphere(const std::vector<CMPoint>& points, CMSphere& out) {
  const std::size_t n = points.size();
  resetStatistics(n);
  if (n < 4) {
    out.set(CMPoint(), 0.0);
    return false;
  }
  CMPoint c = Centroid(points);
  double r = c.distance(points[0]);
  bool failed = false;
  double delta[4];
  for (int pass = 0; pass < 20 && !failed; ++pass) {
    // Each point's row (v / d, -1) and residual d - r go straight into the normal
    // equations: nothing is kept per point.
    cmfit::NormalEquations system(4);
    for (const CMPoint& p : points) {
      const CMVector v(p, c);
      const double d = v.length();
      if (d == 0.0) {
        failed = true;
        break;
      }
      const double row[4] = {v.x / d, v.y / d, v.z / d, -1.0};
      system.add(row, d - r);
    }
    if (failed) break;
    if (system.solve(delta)) {
      failed = true;
      break;
    }
    c = c - CMPoint(delta[0], delta[1], delta[2]);
    r -= delta[3];
    if (std::fabs(delta[0]) <= 0.00001 && std::fabs(delta[1]) <= 0.00001 && std::fabs(delta[2]) <= 0.00001 &&
        std::fabs(delta[3]) <= 0.00001)
      break;
  }
  out.set(c, r);
  if (failed) return false;
  computeStatistics(points, [&](const CMPoint& p) { return p.distance(c) - out.diameter() / 2.0; });
  return true;
}

bool CMFit::fitLine(const std::vector<CMPoint>& points, CMLine& out) {
  const std::size_t n = points.size();
  resetStatistics(n);
  if (n < 2) return false;
  CMLine line(points[0], points[1]);
  if (n > 2) {
    const CMPoint m = Centroid(points);
    double sxx = 0, syy = 0, szz = 0, sxy = 0, sxz = 0, syz = 0;
    for (const CMPoint& p : points) {
      const double x = p.x - m.x, y = p.y - m.y, z = p.z - m.z;
      sxx += x * x;
      syy += y * y;
      szz += z * z;
      sxy += x * y;
      sxz += x * z;
      syz += y * z;
    }
    double dir[3];
    const int zeros = (sxx == 0.0) + (syy == 0.0) + (szz == 0.0);
    if (zeros >= 2) {
      dir[0] = sxx != 0.0 ? 1.0 : 0.0;
      dir[1] = sxx == 0.0 && syy != 0.0 ? 1.0 : 0.0;
      dir[2] = sxx == 0.0 && syy == 0.0 ? 1.0 : 0.0;
    } else {
      auto clip = [](double v) { return std::fabs(v) < 1e-10 ? 0.0 : v; };
      const double l = clip(syy * szz - syz * syz);
      const double h = clip(sxz * syz - sxy * szz);
      const double o = clip(syz * sxy - syy * sxz);
      const double a = clip(-(sxx + syy + szz));
      const double b = clip(l + sxx * (syy + szz) - sxy * sxy - sxz * sxz);
      const double c = clip(-(sxz * o + sxy * h + sxx * l));
      double roots[3];
      solveCubic(a, b, c, roots);
      double v = roots[0];
      if (roots[1] > v) v = roots[1];
      if (roots[2] > v) v = roots[2];
      if (sxx != 0.0) {
        dir[0] = l - v * (syy + szz) + v * v;
        dir[1] = h + v * sxy;
        dir[2] = o + v * sxz;
      } else {
        // All points share one x: the first adjugate row vanishes; the eigenvector of
        // the largest spread lies in the y-z plane and another row gives it.
        const double r2[3] = {0.0, v * v - v * szz, v * syz};
        const double r3[3] = {0.0, v * syz, v * v - v * syy};
        const double* pick = CMVector::length(r2) >= CMVector::length(r3) ? r2 : r3;
        dir[0] = pick[0];
        dir[1] = pick[1];
        dir[2] = pick[2];
      }
      const double len = CMVector::length(dir);
      for (double& d : dir) d /= len;
    }
    const CMPoint& p1 = points[0];
    const CMPoint& p2 = points[1];
    const CMPoint& pn = points[n - 1];
    double e = 0.0;
    int k = 0;
    if (std::fabs(p1.x - p2.x) > std::fabs(e)) e = p1.x - pn.x;
    if (std::fabs(p1.y - p2.y) > std::fabs(e)) {
      e = p1.y - pn.y;
      k = 1;
    }
    if (std::fabs(p1.z - p2.z) > std::fabs(e)) {
      e = p1.z - pn.z;
      k = 2;
    }
    if (dir[k] != 0.0 && e != 0.0 && (dir[k] > 0.0) == (e > 0.0)) {
      for (double& d : dir) d = -d;
    }
    line = CMLine(m, CMVector(dir));
  }
  out = line;
  // A NaN length (a zero direction divided by itself) fails here as well.
  if (!(line.length() > 0.0)) return false;
  const cmfit::LineFoot foot(line);
  computeStatistics(points, [&](const CMPoint& p) { return foot.distance(p); });
  return true;
}

bool CMFit::fitPlane(const std::vector<CMPoint>& points, CMPlane& out) {
  CMVector secondary;
  return fitPlane(points, out, secondary);
}

bool CMFit::fitPlane(const std::vector<CMPoint>& points, CMPlane& out, CMVector& secondary) {
  const std::size_t n = points.size();
  resetStatistics(n);
  CMPlane plane;
  if (n == 3) {
    secondary = CMVector(points[0], points[1]);
    plane = CMPlane(points[0], points[1], points[2]);
    if (!(plane.normal().length() > 0.0)) return false;
  } else {
    if (n < 4) return false;
    const CMPoint m = Centroid(points);
    // The centred points A and the triangle R with R^T R = A^T A (the Cholesky factor
    // of their scatter matrix, gathered in one pass) share their singular values and
    // right singular vectors: the decomposition runs on the 3 x 3 R.
    double S[3][3] = {};
    for (const CMPoint& p : points) {
      const double q[3] = {p.x - m.x, p.y - m.y, p.z - m.z};
      for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) S[i][j] += q[i] * q[j];
    }
    double R[3][3] = {};
    for (int i = 0; i < 3; ++i) {
      double d = S[i][i];
      for (int k = 0; k < i; ++k) d -= R[k][i] * R[k][i];
      R[i][i] = std::sqrt(std::fmax(d, 0.0));
      for (int j = i + 1; j < 3; ++j) {
        double t = S[i][j];
        for (int k = 0; k < i; ++k) t -= R[k][i] * R[k][j];
        R[i][j] = R[i][i] > 0.0 ? t / R[i][i] : 0.0;
      }
    }
    std::vector<CMValues> a;
    a.reserve(3);
    for (const auto& row : R) a.emplace_back(3, row);
    const double zero[3] = {0.0, 0.0, 0.0};
    std::vector<CMValues> v(3, CMValues(3, zero));
    double w[3];
    if (decomposeSingularValues(a, w, v)) return false;
    int jmin = w[0] < w[1] ? 0 : 1;
    if (w[2] < w[jmin]) jmin = 2;
    int jmax = w[0] > w[1] ? 0 : 1;
    if (w[2] > w[jmax]) jmax = 2;
    plane = CMPlane(m, CMVector(v[0][jmin], v[1][jmin], v[2][jmin]));
    secondary = CMVector(v[0][jmax], v[1][jmax], v[2][jmax]);
    if (!(plane.normal().length() > 0.0)) return false;
  }
  out = plane;
  const cmfit::PlaneFoot foot(plane);
  computeStatistics(points, [&](const CMPoint& p) {
    if (!foot.valid()) return 0.0;
    const CMPoint f = foot(p);
    const double d = p.distance(f);
    return CMVector::dot(CMVector(f, p).xyz(), plane.normal().xyz()) < 0.0 ? -d : d;
  });
  return true;
}

void solveCubic(double a, double b, double c, double* roots) {
  const double p = b - a * a / 3.0;
  const double q = c - a * b / 3.0 + a * a * a * 0.07407407407407407;
  const double delta = p * p * p * 0.037037037037037035 + q * q / 4.0;
  double z1r, z1i, z2r, z2i;
  if (delta < 0.0) {
    z1r = z2r = q / 2.0;
    z1i = std::sqrt(-delta);
    z2i = -z1i;
  } else {
    z1r = q / 2.0 + std::sqrt(delta);
    z2r = q / 2.0 - std::sqrt(delta);
    z1i = z2i = 0.0;
  }
  double w1r, w1i, w2r, w2i;
  complexCubeRoot(z1r, z1i, &w1r, &w1i);
  complexCubeRoot(z2r, z2i, &w2r, &w2i);
  const double omr = std::cos(2.0 * kPi / 3.0), omi = std::sin(2.0 * kPi / 3.0);
  // Products with omega and its conjugate.
  auto mulR = [](double ar, double ai, double br, double bi) { return ar * br - ai * bi; };
  auto mulI = [](double ar, double ai, double br, double bi) { return ar * bi + ai * br; };
  double x[3], y[3];
  x[0] = -(w1r + w2r) - a / 3.0;
  y[0] = -(w1i + w2i);
  x[1] = -(mulR(w1r, w1i, omr, omi) + mulR(w2r, w2i, omr, -omi)) - a / 3.0;
  y[1] = -(mulI(w1r, w1i, omr, -omi) + mulI(w2r, w2i, omr, omi));
  x[2] = -(mulR(w1r, w1i, omr, -omi) + mulR(w2r, w2i, omr, omi)) - a / 3.0;
  y[2] = -(mulI(w1r, w1i, omr, omi) + mulI(w2r, w2i, omr, -omi));
  int best = 0;
  for (int k = 1; k < 3; ++k)
    if (std::fabs(y[k]) < std::fabs(y[best])) best = k;
  for (int k = 0; k < 3; ++k) roots[k] = std::fabs(y[k]) <= 0.005 ? x[k] : x[best];
}

void complexCubeRoot(double re, double im, double* outRe, double* outIm) {
  const double sum = re * re + im * im;
  const double g = sum > 0.0 ? std::pow(sum, 1.0 / 6.0) : 0.0;
  const double theta = complexArg(re, im) / 3.0;
  const double phis[3] = {theta, theta + 2.0943951023931953, theta + 4.1887902047863905};
  double bestIm = 0.0, bestRe = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double r = g * std::cos(phis[k]), i = g * std::sin(phis[k]);
    if (k == 0 || std::fabs(i) <= std::fabs(bestIm)) {
      bestRe = r;
      bestIm = i;
    }
  }
  *outRe = bestRe;
  *outIm = bestIm;
}

double complexArg(double re, double im) {
  if (std::fabs(re) < 1e-12) return im < 0.0 ? 4.71238898038469 : kPi / 2.0;
  double a = std::atan(im / re);
  if (re < 0.0) a += kPi;
  return a;
}

bool CMFit::solveCircle(std::vector<CMPoint> points, CMPoint& centre, CMVector& normal, double& radius) {
  CMFit planeFit;
  CMPlane plane;
  if (!planeFit.fitPlane(points, plane)) return true;
  std::vector<CMPoint> projected;
  projected.reserve(points.size());
  const cmfit::PlaneFoot foot(plane);
  if (foot.valid())
    for (const CMPoint& p : points) projected.push_back(foot(p));
  if (projected.empty()) return true;
  const CMPoint centroid = Centroid(projected);
  double r = centroid.distance(projected[0]);
  const CMVector first = plane.normal().anyPerpendicular();
  const CMFrame frame(centroid, first, plane.normal().cross(first));
  CMPoint c = centroid.transformBack(frame);
  for (CMPoint& q : projected) q = q.transformBack(frame);
  double step[3];
  bool failed = false;
  for (int pass = 0; pass < 20; ++pass) {
    cmfit::NormalEquations system(3);
    for (const CMPoint& q : projected) {
      const CMVector v(q, c);
      const double d = v.length();
      if (d == 0.0) {
        failed = true;
        break;
      }
      const double row[3] = {v.x / d, v.y / d, -1.0};
      system.add(row, d - r);
    }
    if (failed || system.solve(step)) {
      failed = true;
      break;
    }
    c.x -= step[0];
    c.y -= step[1];
    r -= step[2];
    if (std::fabs(step[0]) <= 0.00001 && std::fabs(step[1]) <= 0.00001 && std::fabs(step[2]) <= 0.00001) break;
  }
  centre = c.transform(frame);
  normal = plane.normal();
  radius = r;
  return failed;
}

bool CMFit::makeCircle(std::vector<CMPoint> points, CMCircle& circle) {
  if (points.size() < 3) return true;
  if (points.size() == 3) {
    circle = CMCircle(points[0], points[1], points[2]);
    return false;
  }
  CMPoint centre;
  CMVector normal(0.0, 0.0, 1.0);
  double radius = 0.0;
  const bool failed = solveCircle(points, centre, normal, radius);
  circle = CMCircle(centre, normal, 2.0 * radius);
  return failed;
}

bool CMFit::fitCircle(const std::vector<CMPoint>& points, CMCircle& circle) {
  const bool failed = makeCircle(points, circle);
  resetStatistics(points.size());
  if (failed) return false;
  const CMLine axis(circle.centre(), circle.normal());
  const double r = circle.diameter() / 2.0;
  const cmfit::LineFoot foot(axis);
  computeStatistics(points, [&](const CMPoint& p) { return foot.distance(p) - r; });
  return true;
}
