#pragma once

// Independent orthogonal-distance fits of cylinders and cones with Eigen, for the
// tests and benchmarks of the element fits: Gauss-Newton on a minimal parameter set
// (the axis turned in its tangent plane, the axis point moved across the axis), from
// a start the caller gives, until the step is below 1e-14 of the size of the points.
// The normal equations are summed point by point; no Jacobian is stored.

#include <Eigen/Dense>
#include <cmath>

struct ReferenceAxisFit {
  Eigen::Vector3d point;   // on the axis, level with the mean of the points
  Eigen::Vector3d axis;    // unit; for a cone pointing to where it widens
  double radius = 0;       // at the axis point
  double halfAngle = 0;    // cone only
  double rms = 0;          // of the orthogonal distances
  int iterations = 0;
};

// P: 3 x n points. Cone when cone is set. The start values are read from fit.
inline void referenceAxisFit(const Eigen::Matrix3Xd& P, bool cone, ReferenceAxisFit& fit) {
  using Mat6 = Eigen::Matrix<double, 6, 6>;
  using Vec6 = Eigen::Matrix<double, 6, 1>;
  const Eigen::Vector3d mean = P.rowwise().mean();
  double spread = 0;
  for (Eigen::Index i = 0; i < P.cols(); ++i) spread += (P.col(i) - mean).squaredNorm();
  const double size = std::sqrt(spread / static_cast<double>(P.cols())) + fit.radius;
  Eigen::Vector3d a = fit.axis.normalized(), p = fit.point - mean;
  double R = fit.radius - a.dot(p) * std::tan(fit.halfAngle), th = fit.halfAngle;
  p -= a * a.dot(p);
  const int k = cone ? 6 : 5;
  double sse = 0;
  // Sums the normal equations (with jacobian) or only the squared distances.
  auto accumulate = [&](bool jacobian, Mat6& JtJ, Vec6& Jtr, const Eigen::Vector3d& u, const Eigen::Vector3d& w) {
    const double c = std::cos(th), s = std::sin(th);
    JtJ.setZero();
    Jtr.setZero();
    sse = 0;
    Vec6 row = Vec6::Zero();
    for (Eigen::Index i = 0; i < P.cols(); ++i) {
      const Eigen::Vector3d d = P.col(i) - mean - p;
      const double h = a.dot(d);
      const Eigen::Vector3d q = d - h * a;
      const double rho = q.norm();
      // Cone: (rho - R - h tan th) cos th; the cylinder is th = 0.
      const double r = rho * c - h * s - R * c;
      sse += r * r;
      if (!jacobian) continue;
      const double eu = q.dot(u) / rho, ew = q.dot(w) / rho, turn = -h * c - rho * s;
      row << -c * eu, -c * ew, turn * eu, turn * ew, -c, -rho * s - h * c + R * s;
      JtJ.selfadjointView<Eigen::Lower>().rankUpdate(row);
      Jtr += r * row;
    }
  };
  Mat6 JtJ;
  Vec6 Jtr;
  for (fit.iterations = 0; fit.iterations < 100; ++fit.iterations) {
    const Eigen::Vector3d u = a.unitOrthogonal(), w = a.cross(u);
    accumulate(true, JtJ, Jtr, u, w);
    Vec6 step = Vec6::Zero();
    step.head(k) = JtJ.topLeftCorner(k, k).selfadjointView<Eigen::Lower>().ldlt().solve(-Jtr.head(k));
    p += step(0) * u + step(1) * w;
    a = (a + step(2) * u + step(3) * w).normalized();
    R += step(4);
    th += step(5);
    const double t = a.dot(p);   // back level with the mean: the radius there
    p -= t * a;
    R -= t * std::tan(th);
    if (step.norm() <= 1e-14 * (1 + size)) break;
  }
  accumulate(false, JtJ, Jtr, a, a);
  fit.point = p + mean;
  fit.axis = a;
  fit.radius = R;
  fit.halfAngle = th;
  fit.rms = std::sqrt(sse / static_cast<double>(P.cols()));
}
