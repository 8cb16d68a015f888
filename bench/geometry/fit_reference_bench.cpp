// Every least-squares fit route of the program (the best-fit classes over a
// feature's hits, the form-fitting library DSFit, the numeric library's
// fit_element and the primitive fitter CMFit) timed beside an independent Eigen
// orthogonal-distance fit on the same points in the same run. Each benchmark's
// time is the route's; the counter "ratio" is the route's time divided by the
// reference's (1.0: as fast as the reference).
//
// The default run covers 1,000 and 10,000 points; run with --large (or the
// variable VTX_BENCH_LARGE=1) for 100,000 and 1,000,000 as well.
//
// The reference: circle and sphere start from the algebraic fit and take
// Gauss-Newton steps until the step is below 1e-12 of the size; plane and line are
// the principal directions of the centred points; the cylinder starts 2 degrees
// off its true axis with the circle of the points projected across that axis. All
// of them end with the residuals' largest, smallest and root-mean-square value.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/program/part_program.h"
#include "geometry/bestfit/BestFitCircle.h"
#include "geometry/bestfit/BestFitCylinder.h"
#include "geometry/bestfit/BestFitLine.h"
#include "geometry/bestfit/BestFitPlane.h"
#include "geometry/bestfit/BestFitSphere.h"
#include "geometry/bestfit/tests/FakeFeature.h"
#include "geometry/numeric/element_fit.h"
#include "geometry/primitives/CMFit.h"
#include "suite/VTXSFit/VTXSFit.h"

namespace {

constexpr double kPi = 3.141592653589793;
enum Shape { kCircle, kSphere, kPlane, kLine, kCylinder };
const char* const kShapeNames[] = {"Circle", "Sphere", "Plane", "Line", "Cylinder"};

// ---- the points ----
struct Cloud {
  Shape shape;
  int n = 0;
  Eigen::Matrix3Xd P;           // the points as columns
  Eigen::Matrix3Xd V;           // the surface normals
  std::vector<double> block3, block2, vblock3;
  std::vector<double*> rows3, rows2, vrows3;
  std::vector<CMPoint> cm;
  std::vector<CPoint3> hits, hitVectors;
  Eigen::Vector3d trueAxis = Eigen::Vector3d::UnitZ();
};

Eigen::Vector3d Unit(double x, double y, double z) { return Eigen::Vector3d(x, y, z).normalized(); }

// Points of a shape with noise 0.002 along the surface normal; a plane, a line and a
// cylinder lie tilted against the coordinate axes.
std::unique_ptr<Cloud> MakeCloud(Shape shape, int n) {
  auto c = std::make_unique<Cloud>();
  c->shape = shape;
  c->n = n;
  c->P.resize(3, n);
  c->V.resize(3, n);
  std::mt19937 gen(7 + n);
  std::normal_distribution<double> noise(0.0, 0.002);
  const Eigen::Vector3d axis = Unit(0.1, 0.2, 1.0);
  c->trueAxis = axis;
  const Eigen::Vector3d u = axis.unitOrthogonal(), w = axis.cross(u);
  const double golden = kPi * (3.0 - std::sqrt(5.0));
  for (int i = 0; i < n; ++i) {
    Eigen::Vector3d p = Eigen::Vector3d::Zero(), v = Eigen::Vector3d::UnitZ();
    const double e = noise(gen);
    switch (shape) {
      case kCircle: {
        const double t = 2 * kPi * i / n;
        v = Eigen::Vector3d(std::cos(t), std::sin(t), 0.0);
        p = Eigen::Vector3d(12.0, -7.0, 3.0) + (25.0 + e) * v;
        break;
      }
      case kSphere: {
        const double z = 1.0 - 1.8 * (i + 0.5) / n, s = std::sqrt(1.0 - z * z), t = golden * i;
        v = Eigen::Vector3d(s * std::cos(t), s * std::sin(t), z);
        p = Eigen::Vector3d(5.0, -3.0, 8.0) + (15.0 + e) * v;
        break;
      }
      case kPlane: {
        const double a = std::fmod(i * 0.618033988749895, 1.0), b = (i + 0.5) / n;
        v = axis;
        p = Eigen::Vector3d(30.0, 40.0, 5.0) + (a - 0.5) * 100.0 * u + (b - 0.5) * 80.0 * w + e * v;
        break;
      }
      case kLine: {
        const double t = (i + 0.5) / n * 200.0;
        const double turn = golden * i;
        v = std::cos(turn) * u + std::sin(turn) * w;
        p = Eigen::Vector3d(-20.0, 10.0, 4.0) + t * axis + e * v;
        break;
      }
      case kCylinder: {
        const double t = golden * i, h = (i + 0.5) / n * 60.0;
        v = std::cos(t) * u + std::sin(t) * w;
        p = Eigen::Vector3d(10.0, 20.0, -5.0) + h * axis + (15.0 + e) * v;
        break;
      }
    }
    c->P.col(i) = p;
    c->V.col(i) = v;
  }
  c->block3.resize(3 * static_cast<size_t>(n));
  c->vblock3.resize(3 * static_cast<size_t>(n));
  c->block2.resize(2 * static_cast<size_t>(n));
  c->rows3.resize(n);
  c->vrows3.resize(n);
  c->rows2.resize(n);
  c->cm.resize(n);
  c->hits.resize(n);
  c->hitVectors.resize(n);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 3; ++k) {
      c->block3[3 * i + k] = c->P(k, i);
      c->vblock3[3 * i + k] = c->V(k, i);
    }
    c->block2[2 * i] = c->P(0, i);
    c->block2[2 * i + 1] = c->P(1, i);
    c->rows3[i] = &c->block3[3 * i];
    c->vrows3[i] = &c->vblock3[3 * i];
    c->rows2[i] = &c->block2[2 * i];
    c->cm[i] = CMPoint(c->P(0, i), c->P(1, i), c->P(2, i));
    c->hits[i] = CPoint3(c->P(0, i), c->P(1, i), c->P(2, i));
    c->hitVectors[i] = CPoint3(c->V(0, i), c->V(1, i), c->V(2, i));
  }
  return c;
}

// ---- the Eigen reference ----
struct Residuals {
  double largest = 0.0, smallest = 0.0, rms = 0.0;
};

Residuals Summarise(const Eigen::ArrayXd& r) {
  return {r.maxCoeff(), r.minCoeff(), std::sqrt(r.square().mean())};
}

// Circle in the xy plane, or sphere: centre and radius.
template <int D>
double ReferenceRound(const Eigen::Matrix<double, D, Eigen::Dynamic>& P, Eigen::Matrix<double, D, 1>& centre,
                      Residuals& res) {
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
  for (int it = 0; it < 50; ++it) {
    const Eigen::Matrix<double, D, Eigen::Dynamic> d = Q.colwise() - c;
    const Eigen::ArrayXd rho = d.colwise().norm().transpose().array();
    r = rho - R;
    for (int k = 0; k < D; ++k) J.col(k) = -(d.row(k).transpose().array() / rho).matrix();
    J.col(D).setConstant(-1.0);
    const Mat JtJ = J.transpose() * J;
    const Eigen::Matrix<double, D + 1, 1> step = JtJ.ldlt().solve(-(J.transpose() * r.matrix()));
    c += step.template head<D>();
    R += step(D);
    if (step.norm() <= 1e-12 * size) break;
  }
  const Eigen::Matrix<double, D, Eigen::Dynamic> d = Q.colwise() - c;
  r = d.colwise().norm().transpose().array() - R;
  res = Summarise(r);
  centre = c + mean;
  return R;
}

// Plane (normal: smallest principal direction) or line (direction: largest).
Eigen::Vector3d ReferenceFlat(const Eigen::Matrix3Xd& P, bool line, Eigen::Vector3d& point, Residuals& res) {
  point = P.rowwise().mean();
  const Eigen::Matrix3Xd Q = P.colwise() - point;
  const Eigen::Matrix3d S = Q * Q.transpose();
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(S);
  const Eigen::Vector3d dir = eig.eigenvectors().col(line ? 2 : 0);
  const Eigen::ArrayXd along = (dir.transpose() * Q).transpose().array();
  if (line) {
    res = Summarise((Q.colwise().squaredNorm().transpose().array() - along.square()).max(0.0).sqrt());
  } else {
    res = Summarise(along);
  }
  return dir;
}

// Cylinder from a start axis 2 degrees off the true one: returns the radius.
double ReferenceCylinder(const Eigen::Matrix3Xd& P, const Eigen::Vector3d& trueAxis, Eigen::Vector3d& point,
                         Eigen::Vector3d& axis, Residuals& res) {
  const Eigen::Vector3d tilt = trueAxis.unitOrthogonal();
  axis = (trueAxis + std::tan(2.0 * kPi / 180.0) * tilt).normalized();
  const Eigen::Vector3d mean = P.rowwise().mean();
  const Eigen::Matrix3Xd Q = P.colwise() - mean;
  Eigen::Vector3d u = axis.unitOrthogonal(), w = axis.cross(u);
  Eigen::Matrix2Xd flat(2, P.cols());
  flat.row(0) = u.transpose() * Q;
  flat.row(1) = w.transpose() * Q;
  Eigen::Vector2d c2;
  Residuals unused;
  double R = ReferenceRound<2>(flat, c2, unused);
  Eigen::Vector3d p = c2(0) * u + c2(1) * w;  // relative to the mean
  Eigen::Matrix<double, Eigen::Dynamic, 5> J(P.cols(), 5);
  Eigen::ArrayXd r(P.cols());
  const double size = R + P.cwiseAbs().maxCoeff();
  for (int it = 0; it < 50; ++it) {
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
    if (step.norm() <= 1e-12 * size) break;
  }
  const Eigen::Matrix3Xd d = Q.colwise() - p;
  const Eigen::ArrayXd h = (axis.transpose() * d).transpose().array();
  r = (d - axis * h.matrix().transpose()).colwise().norm().transpose().array() - R;
  res = Summarise(r);
  point = p + mean;
  return R;
}

void RunReference(const Cloud& c) {
  Residuals res;
  switch (c.shape) {
    case kCircle: {
      const Eigen::Matrix2Xd flat = c.P.topRows(2);
      Eigen::Vector2d centre;
      benchmark::DoNotOptimize(ReferenceRound<2>(flat, centre, res));
      break;
    }
    case kSphere: {
      Eigen::Vector3d centre;
      benchmark::DoNotOptimize(ReferenceRound<3>(c.P, centre, res));
      break;
    }
    case kPlane:
    case kLine: {
      Eigen::Vector3d point;
      benchmark::DoNotOptimize(ReferenceFlat(c.P, c.shape == kLine, point, res));
      break;
    }
    case kCylinder: {
      Eigen::Vector3d point, axis;
      benchmark::DoNotOptimize(ReferenceCylinder(c.P, c.trueAxis, point, axis, res));
      break;
    }
  }
  benchmark::DoNotOptimize(res);
}

// ---- the routes ----
void RunDSFit(const Cloud& c) {
  static const int kKinds[] = {DSFIT_CIRCLE, DSFIT_SPHERE, DSFIT_PLANE, DSFIT_LINE_3D, DSFIT_CYLINDER};
  int kind = kKinds[c.shape];
  const int dim = c.shape == kCircle ? 2 : 3;
  CDSFitVals vals;
  vals.m_dimension = dim;
  CDSFitOptions o;
  o.flags[CDSFitOptions::ALWAYS_13] = o.flags[CDSFitOptions::ALWAYS_16] = 1;
  double** rows = const_cast<double**>(dim == 2 ? c.rows2.data() : c.rows3.data());
  benchmark::DoNotOptimize(DSFit(DSFIT_LEAST_SQUARES, kind, o, c.n, dim, rows, nullptr, vals, nullptr, nullptr, nullptr));
  benchmark::DoNotOptimize(vals.m_form);
}

void RunFitElement(const Cloud& c) {
  static const unsigned kTypes[] = {2, 3, 7, 4, 6};
  const int dim = c.shape == kCircle ? 2 : 3;
  double** rows = const_cast<double**>(dim == 2 ? c.rows2.data() : c.rows3.data());
  double result[8] = {};
  benchmark::DoNotOptimize(
      fit_element(kTypes[c.shape], c.n, rows, nullptr, dim, result, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0));
  benchmark::DoNotOptimize(result[0]);
}

void RunCMFit(const Cloud& c) {
  CMFit fit;
  switch (c.shape) {
    case kCircle: {
      CMCircle circle(CMPoint(), CMVector(0, 0, 1), 0.0);
      benchmark::DoNotOptimize(fit.fitCircle(c.cm, circle));
      break;
    }
    case kSphere: {
      CMSphere sphere;
      benchmark::DoNotOptimize(fit.fitSphere(c.cm, sphere));
      break;
    }
    case kPlane: {
      CMPlane plane;
      benchmark::DoNotOptimize(fit.fitPlane(c.cm, plane));
      break;
    }
    case kLine: {
      CMLine line(CMPoint(), CMVector(1, 0, 0));
      benchmark::DoNotOptimize(fit.fitLine(c.cm, line));
      break;
    }
    case kCylinder: {
      // The primitive fitter takes its start direction from the caller: a direction
      // about 2 degrees off the axis, as a nominal gives it.
      CMVector axis(c.trueAxis.x() + 0.03, c.trueAxis.y(), c.trueAxis.z());
      CMCylinder cylinder(CMPoint(), CMVector(0, 0, 1), 0.0);
      benchmark::DoNotOptimize(fit.fitCylinder(c.cm, axis, cylinder));
      break;
    }
  }
  benchmark::DoNotOptimize(fit.stdDev());
}

// The best-fit class constructed on a feature (loading its hits) and fitted.
struct ClassFixture {
  CVTXpart_program program;
  std::unique_ptr<FakeFeature> feature;
};

void RunClass(const Cloud& c, ClassFixture& f) {
  switch (c.shape) {
    case kCircle: {
      CVTXbest_fit_circle fit(&f.program, f.feature.get(), 3, 2, 2, 0, 0, nullptr, 360);
      benchmark::DoNotOptimize(fit.fit(nullptr, nullptr, 0.0));
      benchmark::DoNotOptimize(fit.diameter);
      break;
    }
    case kSphere: {
      CVTXbest_fit_sphere fit(&f.program, f.feature.get(), 3, 2, 2);
      benchmark::DoNotOptimize(fit.fit(nullptr, nullptr, 0.0));
      benchmark::DoNotOptimize(fit.diameter);
      break;
    }
    case kPlane: {
      CVTXbest_fit_plane fit(&f.program, f.feature.get(), 3, 2, nullptr);
      benchmark::DoNotOptimize(fit.fit(nullptr, nullptr, 0.0));
      benchmark::DoNotOptimize(fit.form);
      break;
    }
    case kLine: {
      CVTXbest_fit_line fit(&f.program, f.feature.get(), 3, nullptr, -1);
      benchmark::DoNotOptimize(fit.fit(nullptr, nullptr, 0.0));
      benchmark::DoNotOptimize(fit.form);
      break;
    }
    case kCylinder: {
      CVTXbest_fit_cylinder fit(&f.program, f.feature.get(), 3, 0, 0, nullptr, nullptr, 0);
      benchmark::DoNotOptimize(fit.fit(nullptr, nullptr, 0.0));
      benchmark::DoNotOptimize(fit.cyl_diameter);
      break;
    }
  }
}

enum Route { kClass, kDSFit, kFitElement, kCMFit };
const char* const kRouteNames[] = {"BestFitClass", "DSFit", "FitElement", "CMFit"};

double Seconds(const std::function<void()>& run) {
  const auto t0 = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Compare(benchmark::State& state, Route route, Shape shape) {
  const int n = static_cast<int>(state.range(0));
  const std::unique_ptr<Cloud> cloud = MakeCloud(shape, n);
  ClassFixture fixture;
  if (route == kClass) {
    static const int kTypes[][2] = {{202, 2}, {203, 3}, {207, 1}, {204, 4}, {206, 6}};
    fixture.feature = std::make_unique<FakeFeature>(&fixture.program, kTypes[shape][0], kTypes[shape][1]);
    fixture.feature->SetHits(cloud->hits, cloud->hitVectors, 0.0);
    if (shape == kLine) fixture.feature->sbit(LINE_3D, 1);
  }
  std::function<void()> run;
  switch (route) {
    case kClass: run = [&] { RunClass(*cloud, fixture); }; break;
    case kDSFit: run = [&] { RunDSFit(*cloud); }; break;
    case kFitElement: run = [&] { RunFitElement(*cloud); }; break;
    case kCMFit: run = [&] { RunCMFit(*cloud); }; break;
  }
  double routeTime = 0.0, referenceTime = 0.0;
  for (auto _ : state) {
    const double t = Seconds(run);
    routeTime += t;
    state.SetIterationTime(t);
    referenceTime += Seconds([&] { RunReference(*cloud); });
  }
  state.counters["ratio"] = referenceTime > 0.0 ? routeTime / referenceTime : 0.0;
  state.counters["reference_ms"] = 1e3 * referenceTime / static_cast<double>(state.iterations());
  state.SetComplexityN(n);
}

bool LargeRequested(int* argc, char** argv) {
  bool large = false;
  if (const char* env = std::getenv("VTX_BENCH_LARGE")) large = std::strcmp(env, "0") != 0;
  int out = 1;
  for (int i = 1; i < *argc; ++i) {
    if (std::strcmp(argv[i], "--large") == 0) {
      large = true;
      continue;
    }
    argv[out++] = argv[i];
  }
  *argc = out;
  return large;
}

}  // namespace

int main(int argc, char** argv) {
  const bool large = LargeRequested(&argc, argv);
  for (int r = kClass; r <= kCMFit; ++r)
    for (int s = kCircle; s <= kCylinder; ++s) {
      const std::string name = std::string(kRouteNames[r]) + "/" + kShapeNames[s];
      auto* b = benchmark::RegisterBenchmark(name.c_str(), [r, s](benchmark::State& st) {
        Compare(st, static_cast<Route>(r), static_cast<Shape>(s));
      });
      b->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000);
      if (!large) continue;
      benchmark::RegisterBenchmark(name.c_str(), [r, s](benchmark::State& st) {
        Compare(st, static_cast<Route>(r), static_cast<Shape>(s));
      })->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(100000)->Arg(1000000)->Iterations(2);
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
