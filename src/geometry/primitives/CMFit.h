#pragma once

// The one fitter of the primitive set: point, sphere, line, plane, circle, cylinder
// and cone fits of a list of points, each leaving the residual statistics of its most
// recent fit in this object (mean, standard deviation, largest, smallest, count).

#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/primitives/CMCircle.h"
#include "geometry/primitives/CMCone.h"
#include "geometry/primitives/CMCylinder.h"
#include "geometry/primitives/CMLine.h"
#include "geometry/primitives/CMPlane.h"
#include "geometry/primitives/CMPoint.h"
#include "geometry/primitives/CMSphere.h"

class CMFit {
 public:
  CMFit() = default;
  CMFit(const CMFit&) = default;
  CMFit& operator=(const CMFit&) = default;
  virtual ~CMFit() = default;

  double mean() const { return m_mean; }
  double stdDev() const { return m_stdDev; }
  double largest() const { return m_largest; }
  double smallest() const { return m_smallest; }
  std::uint32_t count() const { return m_count; }

  // Centroid; residuals are distances from it. False for an empty list.
  bool fitPoint(const std::vector<CMPoint>& points, CMPoint& out);
  // Gauss-Newton least-squares sphere; residuals |P - c| - r. False with fewer than 4
  // points, a point on the running centre or a degenerate step.
  bool fitSphere(const std::vector<CMPoint>& points, CMSphere& out);
  // Orthogonal least-squares line through the centroid, oriented from the first
  // point towards the last.
  bool fitLine(const std::vector<CMPoint>& points, CMLine& out);
  // Orthogonal least-squares plane; `secondary` receives the direction of largest
  // spread (P2 - P1 for three points). Residuals are signed distances.
  bool fitPlane(const std::vector<CMPoint>& points, CMPlane& out, CMVector& secondary);
  bool fitPlane(const std::vector<CMPoint>& points, CMPlane& out);

  // Circle in space. The core and the builder return true on FAILURE; fitCircle
  // returns true on success and rewrites the statistics either way.
  bool solveCircle(std::vector<CMPoint> points, CMPoint& centre, CMVector& normal, double& radius);
  bool makeCircle(std::vector<CMPoint> points, CMCircle& circle);
  bool fitCircle(const std::vector<CMPoint>& points, CMCircle& circle);

  // Cylinders and cones by Gauss-Newton on orthogonal distances; true on success. The
  // fixed-axis forms keep the caller's direction.
  bool solveCylinder(const std::vector<CMPoint>& points, CMPoint& point, CMVector& axis, double& radius,
                     bool fixedAxis);
  bool makeCylinder(std::vector<CMPoint> points, CMVector& axis, CMCylinder& cylinder, bool fixedAxis);
  bool fitCylinder(const std::vector<CMPoint>& points, CMVector& axis, CMCylinder& cylinder);
  bool fitCylinderFixedAxis(const std::vector<CMPoint>& points, CMVector& axis, CMCylinder& cylinder);
  bool solveCone(const std::vector<CMPoint>& points, CMPoint& apex, CMVector& axis, double& halfAngle,
                 bool fixedAxis);
  bool fitCone(const std::vector<CMPoint>& points, CMPoint& apex, CMVector& axis, double& halfAngle, CMCone& cone);
  bool fitConeFixedAxis(const std::vector<CMPoint>& points, CMPoint& apex, CMVector& axis, double& halfAngle,
                        CMCone& cone);

  // Building blocks of the cylinder and cone fits.
  // Polar angle theta and azimuth phi of a unit direction, with
  // d = (sin t sin p, -sin t cos p, cos t).
  static void directionAngles(double x, double y, double z, double& theta, double& phi);
  // Crout LU with implicit partial pivoting on an n x n matrix of row stride 6.
  static bool luDecompose(double* a, int n, int* pivot, double& sign);
  static void luSolve(const double* a, int n, const int* pivot, double* b);
  // Residual and derivative row of one point from the current angles; false when the
  // point lies on the axis. flag: the axis is vertical and phi is left out.
  bool cylinderResidualRow(bool flag, const double* p, double radius, const double* c, double& residual);
  bool coneResidualRow(bool flag, const double* p, double psi, const double* c, double& residual);
  // 0 within 5 degrees of X, 1 of Y, otherwise -1.
  static int nearAxisIndex(const double* direction);
  // Exchanges coordinate k with z.
  static void swapWithZ(int k, double* p);

  const double* derivativeRow() const { return m_row; }
  void setAngles(double theta, double phi, double psi);

 private:
  void resetStatistics(std::size_t n);
  template <class Residual>
  void computeStatistics(const std::vector<CMPoint>& points, Residual residual);

  double m_mean = 0.0;
  double m_stdDev = 0.0;
  double m_largest = 0.0;
  double m_smallest = 0.0;
  std::uint32_t m_count = 0;

  // Working state of the cylinder and cone iterations.
  double m_cosPsi = 1.0, m_sinPsi = 0.0;
  double m_cosPhi = 1.0, m_sinPhi = 0.0;
  double m_cosTheta = 1.0, m_sinTheta = 0.0;
  double m_axis[3] = {0.0, 0.0, 1.0};
  double m_row[6] = {};
};

// Residual statistics: largest, smallest, mean, and the standard deviation from
// three points on.
template <class Residual>
inline void CMFit::computeStatistics(const std::vector<CMPoint>& points, Residual residual) {
  m_largest = -9.999999e100;
  m_smallest = 9.999999e100;
  double sum = 0.0, sumSq = 0.0;
  for (const CMPoint& p : points) {
    const double e = residual(p);
    if (e < m_smallest) m_smallest = e;
    if (e > m_largest) m_largest = e;
    sum += e;
    sumSq += e * e;
  }
  const std::uint32_t n = static_cast<std::uint32_t>(points.size());
  m_mean = sum / n;
  if (n >= 3) {
    // Rounding can make the difference a tiny negative number for exact data.
    const double var = sumSq / (n - 1) - m_mean * m_mean;
    m_stdDev = var > 0.0 ? std::sqrt(var) : 0.0;
  }
}

// Writes three real roots of l³ + a l² + b l + c.
void solveCubic(double a, double b, double c, double* roots);
// The cube root of (re, im) with the smallest imaginary part.
void complexCubeRoot(double re, double im, double* outRe, double* outIm);
// Argument in (-pi/2, 3pi/2).
double complexArg(double re, double im);
