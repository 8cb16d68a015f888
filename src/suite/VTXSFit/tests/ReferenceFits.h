#pragma once
// Independent orthogonal-distance least-squares fits on Eigen, the reference the
// program's fits are checked and timed against, and the point sets they are
// compared on.
//
// Circle (in the xy plane) and sphere start from the algebraic fit; plane and line
// are the principal directions of the centred points; the cylinder starts from an
// axis the caller gives (near the answer) with the circle of the points projected
// across it. The iterations are plain Gauss-Newton on the stored Jacobian and stop
// when the step falls below `tolerance` times the size of the shape.
#include <Eigen/Dense>
#include <cmath>
#include <random>

namespace reffit {

constexpr double kPi = 3.141592653589793;

struct Residuals {
  double largest = 0.0, smallest = 0.0, rms = 0.0;
};

inline Residuals Summarise(const Eigen::ArrayXd& r) {
  return {r.maxCoeff(), r.minCoeff(), std::sqrt(r.square().mean())};
}

// Circle (D = 2) or sphere (D = 3): returns the radius.
template <int D>
double Round(const Eigen::Matrix<double, D, Eigen::Dynamic>& P, Eigen::Matrix<double, D, 1>& centre,
             Residuals& res, double tolerance = 1e-12) {
  using Vec = Eigen::Matrix<double, D, 1>;
  using Mat = Eigen::Matrix<double, D + 1, D + 1>;
  const Vec mean = P.rowwise().mean();
  const Eigen::Matrix<double, D, Eigen::Dynamic> Q = P.colwise() - mean;
  // Algebraic start: |q|^2 = 2 c.q + k.
  Eigen::Matrix<double, D + 1, Eigen::Dynamic> A(D + 1, P.cols());
  A.topRows(D) = 2.0 * Q;
  A.row(D).setOnes();
  const Eigen::RowVectorXd b = Q.colwise().squaredNorm();
  const Mat AtA = A * A.transpose();
  const Eigen::Matrix<double, D + 1, 1> sol = AtA.ldlt().solve(A * b.transpose());
  Vec c = sol.template head<D>();
  double R = std::sqrt(sol(D) + c.squaredNorm());
  const double size = R + c.norm();
  Eigen::Matrix<double, Eigen::Dynamic, D + 1> J(P.cols(), D + 1);
  Eigen::ArrayXd r(P.cols());
  for (int it = 0; it < 100; ++it) {
    const Eigen::Matrix<double, D, Eigen::Dynamic> d = Q.colwise() - c;
    const Eigen::ArrayXd rho = d.colwise().norm().transpose().array();
    r = rho - R;
    for (int k = 0; k < D; ++k) J.col(k) = -(d.row(k).transpose().array() / rho).matrix();
    J.col(D).setConstant(-1.0);
    const Mat JtJ = J.transpose() * J;
    const Eigen::Matrix<double, D + 1, 1> step = JtJ.ldlt().solve(-(J.transpose() * r.matrix()));
    c += step.template head<D>();
    R += step(D);
    if (step.norm() <= tolerance * size) break;
  }
  const Eigen::Matrix<double, D, Eigen::Dynamic> d = Q.colwise() - c;
  r = d.colwise().norm().transpose().array() - R;
  res = Summarise(r);
  centre = c + mean;
  return R;
}

// Plane (returns the normal: the smallest principal direction) or line (the
// direction: the largest); point is the centroid.
inline Eigen::Vector3d Flat(const Eigen::Matrix3Xd& P, bool line, Eigen::Vector3d& point, Residuals& res) {
  point = P.rowwise().mean();
  const Eigen::Matrix3Xd Q = P.colwise() - point;
  const Eigen::Matrix3d S = Q * Q.transpose();
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(S);
  const Eigen::Vector3d dir = eig.eigenvectors().col(line ? 2 : 0);
  const Eigen::ArrayXd along = (dir.transpose() * Q).transpose().array();
  if (line) {
    res = Summarise((Q - dir * along.matrix().transpose()).colwise().norm().transpose().array());
  } else {
    res = Summarise(along);
  }
  return dir;
}

// Cylinder from a start axis: returns the radius; point is the axis point level
// with the centroid.
inline double Cylinder(const Eigen::Matrix3Xd& P, const Eigen::Vector3d& startAxis, Eigen::Vector3d& point,
                       Eigen::Vector3d& axis, Residuals& res, double tolerance = 1e-12) {
  axis = startAxis.normalized();
  const Eigen::Vector3d mean = P.rowwise().mean();
  const Eigen::Matrix3Xd Q = P.colwise() - mean;
  Eigen::Vector3d u = axis.unitOrthogonal(), w = axis.cross(u);
  Eigen::Matrix2Xd flat(2, P.cols());
  flat.row(0) = u.transpose() * Q;
  flat.row(1) = w.transpose() * Q;
  Eigen::Vector2d c2;
  Residuals unused;
  double R = Round<2>(flat, c2, unused, tolerance);
  Eigen::Vector3d p = c2(0) * u + c2(1) * w;  // relative to the mean
  Eigen::Matrix<double, Eigen::Dynamic, 5> J(P.cols(), 5);
  Eigen::ArrayXd r(P.cols());
  const double size = R + Q.cwiseAbs().maxCoeff();
  for (int it = 0; it < 100; ++it) {
    u = axis.unitOrthogonal();
    w = axis.cross(u);
    const Eigen::Matrix3Xd d = Q.colwise() - p;
    const Eigen::ArrayXd h = (axis.transpose() * d).transpose().array();
    const Eigen::Matrix3Xd q = d - axis * h.matrix().transpose();
    const Eigen::ArrayXd rho = q.colwise().norm().transpose().array();
    r = rho - R;
    const Eigen::ArrayXd eu = (u.transpose() * q).transpose().array() / rho;
    const Eigen::ArrayXd ew = (w.transpose() * q).transpose().array() / rho;
    J.col(0) = -eu.matrix();
    J.col(1) = -ew.matrix();
    J.col(2) = -(h * eu).matrix();
    J.col(3) = -(h * ew).matrix();
    J.col(4).setConstant(-1.0);
    const Eigen::Matrix<double, 5, 5> JtJ = J.transpose() * J;
    const Eigen::Matrix<double, 5, 1> step = JtJ.ldlt().solve(-(J.transpose() * r.matrix()));
    p += step(0) * u + step(1) * w;
    axis = (axis + step(2) * u + step(3) * w).normalized();
    R += step(4);
    p -= axis * axis.dot(p);  // keep the axis point level with the mean
    if (step.norm() <= tolerance * size) break;
  }
  const Eigen::Matrix3Xd d = Q.colwise() - p;
  const Eigen::ArrayXd h = (axis.transpose() * d).transpose().array();
  r = (d - axis * h.matrix().transpose()).colwise().norm().transpose().array() - R;
  res = Summarise(r);
  point = p + mean;
  return R;
}

// ---- point sets ----
enum Shape { kCircle, kSphere, kPlane, kLine, kCylinder };

// How a set of points is laid out: its size and place, how much of the surface it
// covers (1 the whole; a circle's or cylinder's arc, a sphere's cap from the pole),
// the normal noise, and for a cylinder whether the points run along generators
// (one generator after another) or around rings.
struct Layout {
  double offset = 0.0;    // the shape's centre lies at offset * (1, -2, 0.5) plus a small shift
  double cover = 1.0;
  double noise = 0.0;
  bool generators = false;
};

// The points (columns) and their outward normals of a shape: circle radius 25 in the
// plane z = 3, sphere radius 15, plane 100 x 80, line 200 long, cylinder radius 15
// and 60 long, the flat ones and the cylinder tilted against the axes.
struct Cloud {
  Eigen::Matrix3Xd P, V;
  Eigen::Vector3d centre, axis;
  double size = 0.0;  // the radius, or half the extent of a plane or line
};

inline Cloud MakeCloud(Shape shape, int n, const Layout& layout, unsigned seed = 7) {
  Cloud c;
  c.P.resize(3, n);
  c.V.resize(3, n);
  std::mt19937 gen(seed + n);
  std::normal_distribution<double> noise(0.0, 1.0);
  c.axis = Eigen::Vector3d(0.1, 0.2, 1.0).normalized();
  const Eigen::Vector3d u = c.axis.unitOrthogonal(), w = c.axis.cross(u);
  const Eigen::Vector3d base(12.0, -7.0, 3.0);
  c.centre = base + layout.offset * Eigen::Vector3d(1.0, -2.0, 0.5);
  if (shape == kCircle) c.centre.z() = 3.0;
  const double golden = kPi * (3.0 - std::sqrt(5.0));
  const double cover = layout.cover;
  for (int i = 0; i < n; ++i) {
    Eigen::Vector3d p = Eigen::Vector3d::Zero(), v = Eigen::Vector3d::UnitZ();
    const double e = layout.noise * noise(gen);
    const double f = (i + 0.5) / n;
    switch (shape) {
      case kCircle: {
        const double t = 2 * kPi * cover * (cover >= 1.0 ? static_cast<double>(i) / n : f);
        v = Eigen::Vector3d(std::cos(t), std::sin(t), 0.0);
        p = c.centre + (25.0 + e) * v;
        c.size = 25.0;
        break;
      }
      case kSphere: {
        const double z = 1.0 - 2.0 * cover * f, s = std::sqrt(std::fmax(0.0, 1.0 - z * z)), t = golden * i;
        v = Eigen::Vector3d(s * std::cos(t), s * std::sin(t), z);
        p = c.centre + (15.0 + e) * v;
        c.size = 15.0;
        break;
      }
      case kPlane: {
        const double a = std::fmod(i * 0.618033988749895, 1.0);
        v = c.axis;
        p = c.centre + (a - 0.5) * 100.0 * u + (f - 0.5) * 80.0 * w + e * v;
        c.size = 50.0;
        break;
      }
      case kLine: {
        const double turn = golden * i;
        v = std::cos(turn) * u + std::sin(turn) * w;
        p = c.centre + (f - 0.5) * 200.0 * c.axis + e * v;
        c.size = 100.0;
        break;
      }
      case kCylinder: {
        double t, h;
        if (layout.generators) {
          // Eight generators, each walked from one end to the other.
          const int lines = 8, per = (n + lines - 1) / lines;
          t = 2 * kPi * cover * (i / per + 0.5) / lines;
          h = ((i % per) + 0.5) / per * 60.0 - 30.0;
        } else {
          t = 2 * kPi * cover * std::fmod(i * 0.618033988749895, 1.0);
          h = f * 60.0 - 30.0;
        }
        v = std::cos(t) * u + std::sin(t) * w;
        p = c.centre + h * c.axis + (15.0 + e) * v;
        c.size = 15.0;
        break;
      }
    }
    c.P.col(i) = p;
    c.V.col(i) = v;
  }
  return c;
}

struct Case {
  const char* name;
  Shape shape;
  int n;
  Layout layout;  // offset, cover, noise, generators
  double tolerance;
};

// The cases every fit route is checked on, with the agreement each must reach.
inline const Case kCases[] = {
    {"circle, exact", kCircle, 40, {0, 1, 0, false}, 1e-9},
    {"circle, noisy", kCircle, 500, {0, 1, 0.002, false}, 1e-9},
    {"circle, 60-degree arc, noisy", kCircle, 200, {0, 1.0 / 6, 0.002, false}, 1e-7},
    {"circle, far from the origin", kCircle, 200, {1000, 1, 0.002, false}, 1e-8},
    {"sphere, exact", kSphere, 60, {0, 1, 0, false}, 1e-9},
    {"sphere, noisy", kSphere, 1000, {0, 1, 0.002, false}, 1e-9},
    {"sphere, cap of 60 degrees, noisy", kSphere, 500, {0, 0.25, 0.002, false}, 1e-7},
    {"sphere, far from the origin", kSphere, 500, {1000, 1, 0.002, false}, 1e-8},
    {"plane, exact", kPlane, 30, {0, 1, 0, false}, 1e-9},
    {"plane, noisy", kPlane, 1000, {0, 1, 0.002, false}, 1e-9},
    {"plane, far from the origin", kPlane, 1000, {1000, 1, 0.002, false}, 1e-8},
    {"line, exact", kLine, 30, {0, 1, 0, false}, 1e-9},
    {"line, noisy", kLine, 1000, {0, 1, 0.002, false}, 1e-9},
    {"line, far from the origin", kLine, 1000, {1000, 1, 0.002, false}, 1e-8},
    {"cylinder, exact", kCylinder, 60, {0, 1, 0, false}, 1e-9},
    {"cylinder, noisy", kCylinder, 1000, {0, 1, 0.002, false}, 1e-8},
    {"cylinder, exact, along generators", kCylinder, 64, {0, 1, 0, true}, 1e-9},
    {"cylinder, noisy, along generators", kCylinder, 800, {0, 1, 0.002, true}, 1e-8},
    {"cylinder, quarter arc, noisy", kCylinder, 800, {0, 0.25, 0.002, false}, 1e-6},
    {"cylinder, far from the origin", kCylinder, 800, {1000, 1, 0.002, false}, 1e-7},
};

// ---- comparison ----
// A fitted shape as every route can report it: circle and sphere a centre and
// radius; plane a point and the normal; line a point and the direction; cylinder a
// point of the axis, the axis and the radius.
struct Result {
  Eigen::Vector3d point = Eigen::Vector3d::Zero();
  Eigen::Vector3d vector = Eigen::Vector3d::UnitZ();
  double radius = 0.0;
};

// The reference fit of a point set, tight to rounding; the cylinder starts 2 degrees
// off the true axis.
inline Result Reference(Shape shape, const Cloud& c, Residuals& res) {
  Result r;
  switch (shape) {
    case kCircle: {
      const Eigen::Matrix2Xd flat = c.P.topRows(2);
      Eigen::Vector2d centre;
      r.radius = Round<2>(flat, centre, res, 1e-15);
      r.point = Eigen::Vector3d(centre.x(), centre.y(), 0.0);
      break;
    }
    case kSphere: r.radius = Round<3>(c.P, r.point, res, 1e-15); break;
    case kPlane:
    case kLine: r.vector = Flat(c.P, shape == kLine, r.point, res); break;
    case kCylinder: {
      const Eigen::Vector3d start = c.axis + std::tan(2.0 * kPi / 180.0) * c.axis.unitOrthogonal();
      r.radius = Cylinder(c.P, start, r.point, r.vector, res, 1e-15);
      break;
    }
  }
  return r;
}

// The largest disagreement of a fit with the reference in length units: centres,
// radii, offsets across the shape, and turns of a direction times the shape's size.
inline double Disagreement(Shape shape, const Cloud& c, const Result& fit, const Result& ref) {
  const Eigen::Vector3d v = fit.vector.normalized();
  auto fromLine = [](const Eigen::Vector3d& q, const Eigen::Vector3d& p, const Eigen::Vector3d& d) {
    return (q - p).cross(d).norm();
  };
  switch (shape) {
    case kCircle:
      return std::fmax(std::hypot(fit.point.x() - ref.point.x(), fit.point.y() - ref.point.y()),
                       std::fabs(fit.radius - ref.radius));
    case kSphere: return std::fmax((fit.point - ref.point).norm(), std::fabs(fit.radius - ref.radius));
    case kPlane:
      return std::fmax(v.cross(ref.vector).norm() * c.size, std::fabs((fit.point - ref.point).dot(ref.vector)));
    case kLine: return std::fmax(v.cross(ref.vector).norm() * c.size, fromLine(fit.point, ref.point, ref.vector));
    case kCylinder:
      return std::fmax(std::fmax(v.cross(ref.vector).norm() * 60.0, fromLine(ref.point, fit.point, v)),
                       std::fabs(fit.radius - ref.radius));
  }
  return 0.0;
}

}  // namespace reffit
