// The least-squares fits of the form-fitting library against an independent
// reference (Eigen, tests/ReferenceFits.h) on exact and noisy points, partial arcs
// and caps, shapes far from the origin and cylinders measured along generators;
// and the fits of minimal point sets, which pass through the points or fail.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "suite/VTXSFit/VTXSFit.h"
#include "suite/VTXSFit/tests/ReferenceFits.h"

namespace {


// Rows of the library over the columns of a point matrix (dim 2 or 3).
struct Rows {
  std::vector<double> block;
  std::vector<double*> rows;
  Rows(const Eigen::Matrix3Xd& P, int dim) : block(static_cast<size_t>(P.cols()) * dim), rows(P.cols()) {
    for (int i = 0; i < P.cols(); ++i) {
      for (int k = 0; k < dim; ++k) block[static_cast<size_t>(i) * dim + k] = P(k, i);
      rows[i] = &block[static_cast<size_t>(i) * dim];
    }
  }
};

int FitLeastSquares(int kind, const Eigen::Matrix3Xd& P, CDSFitVals& vals, const Eigen::Matrix3Xd* normals = nullptr) {
  const int dim = kind == DSFIT_CIRCLE ? 2 : 3;
  Rows pts(P, dim);
  Rows vecs(normals ? *normals : P, 3);
  vals.m_dimension = dim;
  CDSFitOptions o;
  o.flags[CDSFitOptions::ALWAYS_13] = o.flags[CDSFitOptions::ALWAYS_16] = 1;
  return DSFit(DSFIT_LEAST_SQUARES, kind, o, static_cast<int>(P.cols()), dim, pts.rows.data(),
               normals ? vecs.rows.data() : nullptr, vals, nullptr, nullptr, nullptr);
}

Eigen::Vector3d V3(const double* v) { return Eigen::Vector3d(v[0], v[1], v[2]); }

// Distance of q from the line through p along the unit d.
double FromLine(const Eigen::Vector3d& q, const Eigen::Vector3d& p, const Eigen::Vector3d& d) {
  return (q - p).cross(d).norm();
}

TEST(DSFitReference, LeastSquaresFitsAgreeWithTheReference) {
  static const int kKinds[] = {DSFIT_CIRCLE, DSFIT_SPHERE, DSFIT_PLANE, DSFIT_LINE_3D, DSFIT_CYLINDER};
  for (const reffit::Case& c : reffit::kCases) {
    const reffit::Cloud cloud = reffit::MakeCloud(c.shape, c.n, c.layout);
    CDSFitVals vals;
    ASSERT_EQ(FitLeastSquares(kKinds[c.shape], cloud.P, vals), 0) << c.name;
    reffit::Residuals res;
    const reffit::Result ref = reffit::Reference(c.shape, cloud, res);
    const reffit::Result fit{V3(vals.m_point), V3(vals.m_vector), vals.m_radius1};
    EXPECT_LT(reffit::Disagreement(c.shape, cloud, fit, ref), c.tolerance) << c.name;
    // The same residuals: form is their standard deviation over n - parameters.
    static const int kParams[] = {3, 4, 3, 4, 5};
    const double sse = res.rms * res.rms * c.n;
    EXPECT_NEAR(vals.m_form * vals.m_form * (c.n - kParams[c.shape]), sse, 1e-6 * sse + 1e-18) << c.name;
  }
}

// Noisy points on a cylinder of radius 15 about the tilted axis through (10, 20, -5):
// `count` points spread around and along it.
Eigen::Matrix3Xd NoisyCylinderPoints(int count, unsigned seed, Eigen::Matrix3Xd* normals) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> angle(0.0, 2 * reffit::kPi), height(-20.0, 20.0);
  std::normal_distribution<double> noise(0.0, 0.01);
  const Eigen::Vector3d axis = Eigen::Vector3d(0.3, -0.2, 1.0).normalized();
  const Eigen::Vector3d u = axis.unitOrthogonal(), w = axis.cross(u);
  Eigen::Matrix3Xd P(3, count);
  normals->resize(3, count);
  for (int i = 0; i < count; ++i) {
    const double t = angle(gen);
    const Eigen::Vector3d v = std::cos(t) * u + std::sin(t) * w;
    P.col(i) = Eigen::Vector3d(10, 20, -5) + height(gen) * axis + (15.0 + noise(gen)) * v;
    normals->col(i) = v;
  }
  return P;
}

// Five points fix a cylinder: what comes back passes through all of them.
TEST(DSFitReference, FivePointCylindersPassThroughThePointsOrFail) {
  int found = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    Eigen::Matrix3Xd normals;
    const Eigen::Matrix3Xd P = NoisyCylinderPoints(5, seed, &normals);
    const Eigen::Matrix3Xd* const choices[] = {nullptr, &normals};
    for (const Eigen::Matrix3Xd* given : choices) {
      CDSFitVals vals;
      if (FitLeastSquares(DSFIT_CYLINDER, P, vals, given) != 0) continue;
      ++found;
      const Eigen::Vector3d p = V3(vals.m_point), a = V3(vals.m_vector).normalized();
      for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(FromLine(P.col(i), p, a), vals.m_radius1, 1e-6)
            << "seed " << seed << (given ? " with" : " without") << " hit vectors, point " << i;
    }
  }
  EXPECT_GT(found, 0);
}

// Six points fix a cone. From exact points with their surface normals the cone they
// lie on comes back; from noisy ones, with or without normals, a cone through the
// points or a failure.
TEST(DSFitReference, SixPointConesPassThroughThePointsOrFail) {
  const Eigen::Vector3d apex(2, -1, 4), axis = Eigen::Vector3d(0.2, 0.1, 1.0).normalized();
  const Eigen::Vector3d u = axis.unitOrthogonal(), w = axis.cross(u);
  const double half = 0.35;
  std::mt19937 gen(3);
  std::normal_distribution<double> noise(0.0, 0.01);
  for (int run = 0; run < 10; ++run) {
    const double amount = run == 0 ? 0.0 : 1.0;
    Eigen::Matrix3Xd P(3, 6), N(3, 6);
    for (int i = 0; i < 6; ++i) {
      const double h = 10.0 + 4.0 * (i % 3), t = 1.1 * i + 0.3 * run;
      const Eigen::Vector3d radial = std::cos(t) * u + std::sin(t) * w;
      P.col(i) = apex + h * axis + (h * std::tan(half) + amount * noise(gen)) * radial;
      N.col(i) = std::cos(half) * radial - std::sin(half) * axis;
    }
    const Eigen::Matrix3Xd* const choices[] = {&N, nullptr};
    for (const Eigen::Matrix3Xd* given : choices) {
      CDSFitVals vals;
      const int rc = FitLeastSquares(DSFIT_CONE, P, vals, given);
      if (run == 0 && given) {
        ASSERT_EQ(rc, 0);
        EXPECT_LT(V3(vals.m_vector).normalized().cross(axis).norm(), 1e-7);
        EXPECT_LT((V3(vals.m_point) - apex).norm(), 1e-6);
        EXPECT_NEAR(vals.m_angle, half, 1e-8);
      }
      if (rc != 0) continue;
      // The residual of a point: its distance from the cone's surface.
      const Eigen::Vector3d a = V3(vals.m_vector).normalized(), top = V3(vals.m_point);
      for (int i = 0; i < 6; ++i) {
        const Eigen::Vector3d d = P.col(i) - top;
        const double h = d.dot(a), rho = (d - h * a).norm();
        EXPECT_NEAR(rho * std::cos(vals.m_angle) - h * std::sin(vals.m_angle), 0.0, 1e-6)
            << "run " << run << (given ? " with" : " without") << " normals";
      }
    }
  }
}

}  // namespace
