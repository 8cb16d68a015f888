#pragma once

// Independent orthogonal-distance fits of cylinders and cones with Eigen, for the
// tests and benchmarks of the element fits: Gauss-Newton on a minimal parameter set
// (the axis turned in its tangent plane, the axis point moved across the axis), from
// a start the caller gives, until the step is below 1e-14 of the size of the points.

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
  const Eigen::Vector3d mean = P.rowwise().mean();
  const Eigen::Matrix3Xd Q = P.colwise() - mean;
  const double size = std::sqrt(Q.colwise().squaredNorm().mean()) + fit.radius;
  Eigen::Vector3d p = fit.point - mean, a = fit.axis.normalized();
  double R = fit.radius, th = fit.halfAngle;
  R -= a.dot(p) * std::tan(th);
  p -= a * a.dot(p);
  const int k = cone ? 6 : 5;
  Eigen::MatrixXd J(P.cols(), k);
  Eigen::VectorXd r(P.cols());
  auto residuals = [&](bool jacobian) {
    const Eigen::Vector3d u = a.unitOrthogonal(), w = a.cross(u);
    const double c = std::cos(th), s = std::sin(th);
    for (Eigen::Index i = 0; i < P.cols(); ++i) {
      const Eigen::Vector3d d = Q.col(i) - p;
      const double h = a.dot(d);
      const Eigen::Vector3d q = d - h * a;
      const double rho = q.norm();
      // Cone: (rho - R - h tan th) cos th; the cylinder is th = 0.
      r(i) = rho * c - h * s - R * c;
      if (!jacobian) continue;
      const Eigen::Vector3d e = q / rho;
      const double eu = e.dot(u), ew = e.dot(w);
      J(i, 0) = -c * eu;                      // axis point across the axis
      J(i, 1) = -c * ew;
      J(i, 2) = (-h * c - rho * s) * eu;      // axis turned towards u, w
      J(i, 3) = (-h * c - rho * s) * ew;
      J(i, 4) = -c;                           // radius
      if (cone) J(i, 5) = -rho * s - h * c + R * s;
    }
    return std::make_pair(u, w);
  };
  for (fit.iterations = 0; fit.iterations < 100; ++fit.iterations) {
    const auto [u, w] = residuals(true);
    const Eigen::VectorXd step = J.colPivHouseholderQr().solve(-r);
    p += step(0) * u + step(1) * w;
    a = (a + step(2) * u + step(3) * w).normalized();
    R += step(4);
    if (cone) th += step(5);
    const double t = a.dot(p);   // back level with the mean: the radius there
    p -= t * a;
    R -= t * std::tan(th);
    if (step.norm() <= 1e-14 * (1 + size)) break;
  }
  residuals(false);
  fit.point = p + mean;
  fit.axis = a;
  fit.radius = R;
  fit.halfAngle = th;
  fit.rms = std::sqrt(r.squaredNorm() / static_cast<double>(P.cols()));
}
