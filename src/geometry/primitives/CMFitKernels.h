#pragma once
// Per-point arithmetic of the fitter, without the lists the general operations
// return: the foot of a point on a plane along the plane's normal (as the
// intersection of that line with the plane), its projection onto a line, and the least-squares solve of a small system from
// its normal equations. Nothing here allocates.
#include <cmath>

#include "geometry/primitives/CMLine.h"
#include "geometry/primitives/CMPlane.h"
#include "geometry/primitives/CMPoint.h"

namespace cmfit {

// The foot of points on one plane: the line through the point along the plane's
// normal meets the plane there. valid() is false when the normal is 0 or the line
// misses the plane.
class PlaneFoot {
 public:
  explicit PlaneFoot(const CMPlane& plane) : m_constant(plane.constant()) {
    for (int k = 0; k < 3; ++k) m_n[k] = plane.normal().xyz()[k];
    m_valid = !CMVector::normalize(m_n, m_u);
    m_b = CMVector::dot(m_n, m_u);
    if (m_b == 0.0) m_valid = false;
  }
  bool valid() const { return m_valid; }
  CMPoint operator()(const CMPoint& p) const {
    const double t = (CMVector::dot(m_n, p.xyz()) + m_constant) / m_b;
    return CMPoint(p.x - t * m_u[0], p.y - t * m_u[1], p.z - t * m_u[2]);
  }

 private:
  double m_n[3], m_u[3];
  double m_constant, m_b = 0.0;
  bool m_valid = false;
};

// The projection of points onto one line.
class LineFoot {
 public:
  explicit LineFoot(const CMLine& line) : m_origin(line.origin()), m_length(line.length()) {
    for (int k = 0; k < 3; ++k) m_d[k] = line.direction().xyz()[k];
    CMVector::normalize(m_d, m_u);
  }
  CMPoint operator()(const CMPoint& p) const {
    const CMVector v(m_origin, p);
    if (v.length() == 0.0) return p;
    const double t = m_length > 0.0 ? CMVector::dot(v.xyz(), m_d) / m_length : 0.0;
    return m_origin + CMVector(m_u) * t;
  }
  double distance(const CMPoint& p) const { return p.distance((*this)(p)); }

 private:
  CMPoint m_origin;
  double m_length;
  double m_d[3], m_u[3];
};

// Normal equations of n <= 4 unknowns, gathered row by row.
struct NormalEquations {
  int n;
  double a[4][4] = {};
  double b[4] = {};
  explicit NormalEquations(int unknowns) : n(unknowns) {}
  void add(const double* row, double rhs) {
    for (int i = 0; i < n; ++i) {
      b[i] += row[i] * rhs;
      for (int j = i; j < n; ++j) a[i][j] += row[i] * row[j];
    }
  }
  // Least-squares solution by Cholesky factors; true (as the primitive set's solver
  // answers) when a column's part independent of the earlier ones has a squared
  // length below 1e-10, i.e. the rows are rank-deficient.
  bool solve(double* x) const {
    double L[4][4] = {};
    for (int j = 0; j < n; ++j) {
      double d = a[j][j];
      for (int k = 0; k < j; ++k) d -= L[j][k] * L[j][k];
      if (!(d >= 1e-10)) return true;
      L[j][j] = std::sqrt(d);
      for (int i = j + 1; i < n; ++i) {
        double s = a[j][i];
        for (int k = 0; k < j; ++k) s -= L[i][k] * L[j][k];
        L[i][j] = s / L[j][j];
      }
    }
    double y[4];
    for (int i = 0; i < n; ++i) {
      double s = b[i];
      for (int k = 0; k < i; ++k) s -= L[i][k] * y[k];
      y[i] = s / L[i][i];
    }
    for (int i = n - 1; i >= 0; --i) {
      double s = y[i];
      for (int k = i + 1; k < n; ++k) s -= L[k][i] * x[k];
      x[i] = s / L[i][i];
    }
    return false;
  }
};

}  // namespace cmfit
