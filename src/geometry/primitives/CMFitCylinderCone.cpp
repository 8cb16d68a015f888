// The cylinder and cone fits of CMFit and their building blocks.

#include <cmath>
#include <vector>

#include "geometry/primitives/CMFit.h"
#include "geometry/primitives/CMFitKernels.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kStride = 6;

// Folds a half-angle into [0, pi/2] keeping (optionally) its sign.
double FoldHalfAngle(double psi, bool keepSign) {
  const double sign = psi < 0.0 ? -1.0 : 1.0;
  double a = std::acos(std::cos(std::fabs(psi)));
  if (a > kPi / 2.0) a = kPi - a;
  return keepSign ? sign * a : a;
}

bool Finite3(const double* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

}  // namespace

void CMFit::directionAngles(double x, double y, double z, double& theta, double& phi) {
  if (std::fabs(z) > 0.99999999) {
    phi = 0.0;
    theta = (1.0 - z) * kPi / 2.0;
    return;
  }
  theta = std::acos(z);
  const double s = std::sin(theta);
  double phi0;
  if (std::fabs(x) < 1e-10 && s < 1e-10) {
    phi0 = 0.0;
  } else {
    const double c = y / s;
    phi0 = c < -1.0 ? 0.0 : c > 1.0 ? kPi : std::acos(-c);
  }
  phi = x <= 0.0 ? 2.0 * kPi - phi0 : phi0;
}

bool CMFit::luDecompose(double* a, int n, int* pivot, double& sign) {
  double scale[kStride];
  sign = 1.0;
  for (int i = 0; i < n; ++i) {
    double big = 0.0;
    for (int j = 0; j < n; ++j) big = std::fmax(big, std::fabs(a[i * kStride + j]));
    if (big < 1e-12) return false;
    scale[i] = 1.0 / big;
  }
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      double sum = a[i * kStride + j];
      for (int k = 0; k < i; ++k) sum -= a[i * kStride + k] * a[k * kStride + j];
      a[i * kStride + j] = sum;
    }
    double best = -1.0;
    int p = j;
    for (int i = j; i < n; ++i) {
      double sum = a[i * kStride + j];
      for (int k = 0; k < j; ++k) sum -= a[i * kStride + k] * a[k * kStride + j];
      a[i * kStride + j] = sum;
      const double merit = scale[i] * std::fabs(sum);
      if (merit >= best) {
        best = merit;
        p = i;
      }
    }
    if (p != j) {
      for (int k = 0; k < n; ++k) std::swap(a[p * kStride + k], a[j * kStride + k]);
      sign = -sign;
      scale[p] = scale[j];
    }
    pivot[j] = p;
    if (std::fabs(a[j * kStride + j]) < 1e-12) a[j * kStride + j] = 1e-12;
    if (j != n - 1) {
      const double r = 1.0 / a[j * kStride + j];
      for (int i = j + 1; i < n; ++i) a[i * kStride + j] *= r;
    }
  }
  return true;
}

void CMFit::luSolve(const double* a, int n, const int* pivot, double* b) {
  for (int i = 0; i < n; ++i) {
    const int p = pivot[i];
    double sum = b[p];
    b[p] = b[i];
    for (int j = 0; j < i; ++j) sum -= a[i * kStride + j] * b[j];
    b[i] = sum;
  }
  for (int i = n - 1; i >= 0; --i) {
    double sum = b[i];
    for (int j = i + 1; j < n; ++j) sum -= a[i * kStride + j] * b[j];
    b[i] = sum / a[i * kStride + i];
  }
}

void CMFit::setAngles(double theta, double phi, double psi) {
  m_cosTheta = std::cos(theta);
  m_sinTheta = std::sin(theta);
  m_cosPhi = std::cos(phi);
  m_sinPhi = std::sin(phi);
  m_cosPsi = std::cos(psi);
  m_sinPsi = std::sin(psi);
  m_axis[0] = m_sinTheta * m_sinPhi;
  m_axis[1] = -m_sinTheta * m_cosPhi;
  m_axis[2] = m_cosTheta;
}

bool CMFit::cylinderResidualRow(bool flag, const double* p, double radius, const double* c, double& residual) {
  const double d[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
  const double* u = m_axis;
  const double b = d[0] * u[0] + d[1] * u[1] + d[2] * u[2];
  const double rho2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2] - b * b;
  if (rho2 <= 0.0) return false;
  const double rho = std::sqrt(rho2);
  residual = rho - radius;
  const double t = 1.0 / rho;
  const double m = d[0] * m_cosTheta * m_sinPhi - d[1] * m_cosTheta * m_cosPhi - d[2] * m_sinTheta;
  const double o = m_sinTheta * (d[0] * m_cosPhi + d[1] * m_sinPhi);
  m_row[0] = (b * u[0] - d[0]) * t;
  m_row[1] = (b * u[1] - d[1]) * t;
  m_row[2] = -b * t * m;
  if (flag) {
    m_row[3] = -1.0;
  } else {
    m_row[3] = -b * t * o;
    m_row[4] = -1.0;
  }
  return true;
}

bool CMFit::coneResidualRow(bool flag, const double* p, double psi, const double* c, double& residual) {
  const double d[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
  const double* u = m_axis;
  const double b = d[0] * u[0] + d[1] * u[1] + d[2] * u[2];
  const double rho2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2] - b * b;
  if (rho2 <= 0.0) return false;
  const double rho = std::sqrt(rho2);
  const double cp = m_cosPsi, sp = m_sinPsi;
  residual = rho * cp - b * sp;
  const double t = 1.0 / rho;
  const double m = d[0] * m_cosTheta * m_sinPhi - d[1] * m_cosTheta * m_cosPhi - d[2] * m_sinTheta;
  const double o = flag ? 0.0 : m_sinTheta * (d[0] * m_cosPhi + d[1] * m_sinPhi);
  for (int i = 0; i < 3; ++i) m_row[i] = cp * (b * u[i] - d[i]) * t + sp * u[i];
  const double w = -rho * sp - b * cp;
  if (flag) {
    m_row[3] = -cp * b * t * m - sp * m;
    m_row[4] = w;
    m_row[5] = 0.0;
  } else {
    m_row[3] = -cp * b * t * o - sp * o;
    m_row[4] = -cp * b * t * m - sp * m;
    m_row[5] = w;
  }
  (void)psi;
  return true;
}

int CMFit::nearAxisIndex(const double* direction) {
  static const double kAxes[2][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};
  int result = -1;
  for (int k = 0; k < 2; ++k) {
    const double c = std::fabs(direction[0] * kAxes[k][0] + direction[1] * kAxes[k][1] + direction[2] * kAxes[k][2]);
    if (c > 0.996194698) result = k;
  }
  return result;
}

void CMFit::swapWithZ(int k, double* p) {
  if (k < 0 || k > 2) return;
  std::swap(p[k], p[2]);
}

bool CMFit::solveCylinder(const std::vector<CMPoint>& points, CMPoint& point, CMVector& axis, double& radius,
                          bool fixedAxis) {
  const std::size_t n = points.size();
  double c[3] = {point.x, point.y, point.z};
  double d[3] = {axis.x, axis.y, axis.z};
  // The start direction is taken as a direction whatever its length; a zero or
  // non-finite one cannot give angles.
  if (!Finite3(c) || !Finite3(d) || CMVector::normalize(d, d) || n == 0) return false;
  const int k = nearAxisIndex(d);
  std::vector<CMPoint> work(points);
  if (k >= 0) {
    for (CMPoint& p : work) swapWithZ(k, p.xyz());
    swapWithZ(k, c);
    swapWithZ(k, d);
  }
  const double start[3] = {std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2])};
  double theta, phi;
  directionAngles(d[0], d[1], d[2], theta, phi);
  const double tol = static_cast<double>(n) * 1e-14;
  double sum = 0.0, prev = 0.0;
  double r = radius;
  for (int pass = 0; pass < 100; ++pass) {
    for (int i = 0; i < 3; ++i)
      if (std::fabs(std::fabs(c[i]) - start[i]) > 1e7 || !std::isfinite(c[i])) {
        radius = r;
        return false;
      }
    prev = sum;
    sum = 0.0;
    double normal[kStride * kStride] = {};
    double rhs[kStride] = {};
    setAngles(theta, phi, 0.0);
    const bool vertical = std::fabs(m_cosTheta) > 0.999999999999;
    const int nv = vertical ? 4 : 5;
    for (const CMPoint& p : work) {
      double e;
      if (!cylinderResidualRow(vertical, p.xyz(), r, c, e)) {
        radius = r;
        return false;
      }
      sum += e * e;
      for (int i = 0; i < nv; ++i) {
        rhs[i] -= e * m_row[i];
        for (int j = i; j < nv; ++j) normal[i * kStride + j] += m_row[i] * m_row[j];
      }
    }
    for (int i = 0; i < nv; ++i)
      for (int j = 0; j < i; ++j) normal[i * kStride + j] = normal[j * kStride + i];
    int pivot[kStride];
    double sign;
    if (!luDecompose(normal, nv, pivot, sign)) {
      radius = r;
      return false;
    }
    luSolve(normal, nv, pivot, rhs);
    c[0] += rhs[0];
    c[1] += rhs[1];
    if (!fixedAxis) {
      theta += rhs[2];
      if (!vertical) phi += rhs[3];
    }
    r += rhs[nv - 1];
    if (std::fabs(sum - prev) <= tol) {
      if (!fixedAxis) {
        setAngles(theta, phi, 0.0);
        double out[3] = {m_axis[0], m_axis[1], m_axis[2]};
        if (k >= 0) swapWithZ(k, out);
        axis = CMVector(out);
      }
      if (k >= 0) swapWithZ(k, c);
      point = CMPoint(c);
      radius = r;
      return true;
    }
  }
  radius = r;
  return false;
}

bool CMFit::makeCylinder(std::vector<CMPoint> points, CMVector& axis, CMCylinder& cylinder, bool fixedAxis) {
  if (points.size() < 3) return false;
  if (points.size() == 3) {
    cylinder = CMCylinder(points[0], points[1], points[2]);
    return true;
  }
  const CMPlane plane(CMPoint(), axis);
  std::vector<CMPoint> projected;
  projected.reserve(points.size());
  const cmfit::PlaneFoot foot(plane);
  if (foot.valid())
    for (const CMPoint& p : points) projected.push_back(foot(p));
  CMPoint centre;
  double radius = 0.0;
  // The held direction must come back unchanged, so the circle works on a copy then.
  CMVector circleNormal = axis;
  CMVector& normal = fixedAxis ? circleNormal : axis;
  CMFit circleFit;
  circleFit.solveCircle(projected, centre, normal, radius);
  const bool ok = solveCylinder(points, centre, axis, radius, fixedAxis);
  cylinder = CMCylinder(centre, axis, 2.0 * radius);
  return ok;
}

bool CMFit::fitCylinder(const std::vector<CMPoint>& points, CMVector& axis, CMCylinder& cylinder) {
  const bool ok = makeCylinder(points, axis, cylinder, false);
  resetStatistics(points.size());
  if (!ok) return false;
  const CMLine line(cylinder.point(), cylinder.axis());
  const double r = cylinder.diameter() / 2.0;
  const cmfit::LineFoot foot(line);
  computeStatistics(points, [&](const CMPoint& p) { return foot.distance(p) - r; });
  return true;
}

bool CMFit::fitCylinderFixedAxis(const std::vector<CMPoint>& points, CMVector& axis, CMCylinder& cylinder) {
  const bool ok = makeCylinder(points, axis, cylinder, true);
  resetStatistics(points.size());
  if (!ok) return false;
  const CMLine line(cylinder.point(), cylinder.axis());
  const double r = cylinder.diameter() / 2.0;
  const cmfit::LineFoot foot(line);
  computeStatistics(points, [&](const CMPoint& p) { return foot.distance(p) - r; });
  return true;
}

bool CMFit::solveCone(const std::vector<CMPoint>& points, CMPoint& apex, CMVector& axis, double& halfAngle,
                      bool fixedAxis) {
  const std::size_t n = points.size();
  double c[3] = {apex.x, apex.y, apex.z};
  double d[3] = {axis.x, axis.y, axis.z};
  if (!Finite3(c) || !Finite3(d) || CMVector::normalize(d, d) || n == 0) return false;
  const int k = nearAxisIndex(d);
  std::vector<CMPoint> work(points);
  if (k >= 0) {
    for (CMPoint& p : work) swapWithZ(k, p.xyz());
    swapWithZ(k, c);
    swapWithZ(k, d);
  }
  halfAngle = -halfAngle;
  double psi = halfAngle;
  const double start[3] = {std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2])};
  double theta, phi;
  directionAngles(d[0], d[1], d[2], theta, phi);
  const double tol = static_cast<double>(n) * 1e-12;
  double sum = 0.0, prev = 0.0;
  for (int pass = 0; pass < 100; ++pass) {
    for (int i = 0; i < 3; ++i)
      if (std::fabs(std::fabs(c[i]) - start[i]) > 1e7 || !std::isfinite(c[i])) {
        halfAngle = psi;
        return false;
      }
    prev = sum;
    sum = 0.0;
    double normal[kStride * kStride] = {};
    double rhs[kStride] = {};
    setAngles(theta, phi, psi);
    const bool vertical = std::fabs(m_cosTheta) > 0.999999999999;
    const int nv = vertical ? 5 : 6;
    for (const CMPoint& p : work) {
      double e;
      if (!coneResidualRow(vertical, p.xyz(), psi, c, e)) {
        halfAngle = psi;
        return false;
      }
      sum += e * e;
      for (int i = 0; i < nv; ++i) {
        rhs[i] -= e * m_row[i];
        for (int j = i; j < nv; ++j) normal[i * kStride + j] += m_row[i] * m_row[j];
      }
    }
    for (int i = 0; i < nv; ++i)
      for (int j = 0; j < i; ++j) normal[i * kStride + j] = normal[j * kStride + i];
    int pivot[kStride];
    double sign;
    if (!luDecompose(normal, nv, pivot, sign)) {
      halfAngle = psi;
      return false;
    }
    luSolve(normal, nv, pivot, rhs);
    c[0] += rhs[0];
    c[1] += rhs[1];
    c[2] += rhs[2];
    if (!fixedAxis) {
      if (vertical) {
        theta += rhs[3];
      } else {
        phi += rhs[3];
        theta += rhs[4];
      }
    }
    psi = FoldHalfAngle(psi + rhs[nv - 1], true);
    if (std::fabs(sum - prev) <= tol) {
      if (!fixedAxis) {
        setAngles(theta, phi, psi);
        double out[3] = {m_axis[0], m_axis[1], m_axis[2]};
        if (k >= 0) swapWithZ(k, out);
        axis = CMVector(out);
      }
      if (k >= 0) swapWithZ(k, c);
      apex = CMPoint(c);
      halfAngle = FoldHalfAngle(psi, false);
      return true;
    }
  }
  halfAngle = psi;
  return false;
}

namespace {

template <class Stats>
bool FinishCone(const std::vector<CMPoint>& points, const CMCone& cone, Stats stats) {
  const CMLine line(cone.apex(), cone.axis());
  const double tanPsi = std::tan(std::fabs(cone.halfAngle()));
  const cmfit::LineFoot foot(line);
  return stats([&](const CMPoint& p) {
    const CMPoint f = foot(p);
    return p.distance(f) - cone.apex().distance(f) * tanPsi;
  });
}

}  // namespace

bool CMFit::fitCone(const std::vector<CMPoint>& points, CMPoint& apex, CMVector& axis, double& halfAngle,
                    CMCone& cone) {
  const bool ok = solveCone(points, apex, axis, halfAngle, false);
  cone = CMCone(apex, axis, halfAngle);
  resetStatistics(points.size());
  if (!ok) return false;
  return FinishCone(points, cone, [&](auto residual) {
    computeStatistics(points, residual);
    return true;
  });
}

bool CMFit::fitConeFixedAxis(const std::vector<CMPoint>& points, CMPoint& apex, CMVector& axis, double& halfAngle,
                             CMCone& cone) {
  const bool ok = solveCone(points, apex, axis, halfAngle, true);
  cone = CMCone(apex, axis, halfAngle);
  resetStatistics(points.size());
  if (!ok) return false;
  return FinishCone(points, cone, [&](auto residual) {
    computeStatistics(points, residual);
    return true;
  });
}
