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

// False when the plane's normal is 0 (no foot).
inline bool footOnPlane(const CMPoint& p, const CMPlane& plane, CMPoint& foot) {
  double u[3] = {plane.normal().x, plane.normal().y, plane.normal().z};
  if (CMVector::normalize(u, u)) return false;
  const double* n = plane.normal().xyz();
  const double s = CMVector::dot(n, p.xyz()) + plane.constant();
  const double b = CMVector::dot(n, u);
  if (b == 0.0) return false;
  const double t = s / b;
  foot = CMPoint(p.x - t * u[0], p.y - t * u[1], p.z - t * u[2]);
  return true;
}

// The projection of a point onto a line.
inline CMPoint footOnLine(const CMPoint& p, const CMLine& line) {
  const CMVector v(line.origin(), p);
  if (v.length() == 0.0) return p;
  const double len = line.length();
  const double t = len > 0.0 ? CMVector::dot(v.xyz(), line.direction().xyz()) / len : 0.0;
  double u[3] = {line.direction().x, line.direction().y, line.direction().z};
  CMVector::normalize(u, u);
  return line.origin() + CMVector(u) * t;
}

inline double distanceFromLine(const CMPoint& p, const CMLine& line) { return p.distance(footOnLine(p, line)); }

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

// Eigenvalues (ascending) and unit eigenvectors (columns of V) of a symmetric 3 x 3
// matrix by Jacobi rotations.
void symmetricEigen3(const double S[3][3], double values[3], double V[3][3]);

}  // namespace cmfit
