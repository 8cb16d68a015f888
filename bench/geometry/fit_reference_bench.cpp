// Every least-squares fit route of the program (the best-fit classes over a
// feature's hits, the form-fitting library DSFit, the numeric library's fit_element
// and the primitive fitter CMFit) timed beside an independent Eigen
// orthogonal-distance fit on the same points in the same run. Each benchmark's
// time is the route's; the counter "ratio" is the route's time divided by the
// reference's (1.0: as fast as the reference). A best-fit class's time is its fit;
// "ratio_with_loading" adds its construction, which loads the hits from the feature.
//
// The default run covers 1,000 and 10,000 points; run with --large (or the
// variable VTX_BENCH_LARGE=1) for 100,000 and 1,000,000 as well.
//
// The reference (suite/VTXSFit/tests/ReferenceFits.h): circle and sphere start from
// the algebraic fit and take Gauss-Newton steps until the step is below 1e-12 of the
// size; plane and line are the principal directions of the centred points; the
// cylinder starts 2 degrees off its true axis with the circle of the points
// projected across that axis. All of them end with the residuals' largest, smallest
// and root-mean-square value.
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
#include "suite/VTXSFit/tests/ReferenceFits.h"

namespace {

using reffit::Shape;
const char* const kShapeNames[] = {"Circle", "Sphere", "Plane", "Line", "Cylinder"};

// ---- the points, in every form the routes take ----
struct Cloud {
  Shape shape;
  int n = 0;
  reffit::Cloud points;  // columns, normals, the true axis
  std::vector<double> block3, block2, vblock3;
  std::vector<double*> rows3, rows2, vrows3;
  std::vector<CMPoint> cm;
  std::vector<CPoint3> hits, hitVectors;
};

// Noise 0.002 along the surface normal; shapes as the reference's point sets.
std::unique_ptr<Cloud> MakeCloud(Shape shape, int n) {
  auto c = std::make_unique<Cloud>();
  c->shape = shape;
  c->n = n;
  c->points = reffit::MakeCloud(shape, n, reffit::Layout{0.0, 1.0, 0.002, false});
  const Eigen::Matrix3Xd& P = c->points.P;
  const Eigen::Matrix3Xd& V = c->points.V;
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
      c->block3[3 * i + k] = P(k, i);
      c->vblock3[3 * i + k] = V(k, i);
    }
    c->block2[2 * i] = P(0, i);
    c->block2[2 * i + 1] = P(1, i);
    c->rows3[i] = &c->block3[3 * i];
    c->vrows3[i] = &c->vblock3[3 * i];
    c->rows2[i] = &c->block2[2 * i];
    c->cm[i] = CMPoint(P(0, i), P(1, i), P(2, i));
    c->hits[i] = CPoint3(P(0, i), P(1, i), P(2, i));
    c->hitVectors[i] = CPoint3(V(0, i), V(1, i), V(2, i));
  }
  return c;
}

// The reference fit of the cloud's shape; the cylinder starts 2 degrees off its axis.
void RunReference(const Cloud& c) {
  reffit::Residuals res;
  const Eigen::Matrix3Xd& P = c.points.P;
  switch (c.shape) {
    case reffit::kCircle: {
      const Eigen::Matrix2Xd flat = P.topRows(2);
      Eigen::Vector2d centre;
      benchmark::DoNotOptimize(reffit::Round<2>(flat, centre, res));
      break;
    }
    case reffit::kSphere: {
      Eigen::Vector3d centre;
      benchmark::DoNotOptimize(reffit::Round<3>(P, centre, res));
      break;
    }
    case reffit::kPlane:
    case reffit::kLine: {
      Eigen::Vector3d point;
      benchmark::DoNotOptimize(reffit::Flat(P, c.shape == reffit::kLine, point, res));
      break;
    }
    case reffit::kCylinder: {
      const Eigen::Vector3d& axis = c.points.axis;
      const Eigen::Vector3d start = axis + std::tan(2.0 * reffit::kPi / 180.0) * axis.unitOrthogonal();
      Eigen::Vector3d point, found;
      benchmark::DoNotOptimize(reffit::Cylinder(P, start, point, found, res));
      break;
    }
  }
  benchmark::DoNotOptimize(res);
}

// ---- the routes ----
void RunDSFit(const Cloud& c) {
  static const int kKinds[] = {DSFIT_CIRCLE, DSFIT_SPHERE, DSFIT_PLANE, DSFIT_LINE_3D, DSFIT_CYLINDER};
  int kind = kKinds[c.shape];
  const int dim = c.shape == reffit::kCircle ? 2 : 3;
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
  const int dim = c.shape == reffit::kCircle ? 2 : 3;
  double** rows = const_cast<double**>(dim == 2 ? c.rows2.data() : c.rows3.data());
  double result[8] = {};
  benchmark::DoNotOptimize(
      fit_element(kTypes[c.shape], c.n, rows, nullptr, dim, result, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0));
  benchmark::DoNotOptimize(result[0]);
}

void RunCMFit(const Cloud& c) {
  CMFit fit;
  switch (c.shape) {
    case reffit::kCircle: {
      CMCircle circle(CMPoint(), CMVector(0, 0, 1), 0.0);
      benchmark::DoNotOptimize(fit.fitCircle(c.cm, circle));
      break;
    }
    case reffit::kSphere: {
      CMSphere sphere;
      benchmark::DoNotOptimize(fit.fitSphere(c.cm, sphere));
      break;
    }
    case reffit::kPlane: {
      CMPlane plane;
      benchmark::DoNotOptimize(fit.fitPlane(c.cm, plane));
      break;
    }
    case reffit::kLine: {
      CMLine line(CMPoint(), CMVector(1, 0, 0));
      benchmark::DoNotOptimize(fit.fitLine(c.cm, line));
      break;
    }
    case reffit::kCylinder: {
      // The primitive fitter takes its start direction from the caller: a direction
      // about 2 degrees off the axis, as a nominal gives it.
      const Eigen::Vector3d& a = c.points.axis;
      CMVector axis(a.x() + 0.03, a.y(), a.z());
      CMCylinder cylinder(CMPoint(), CMVector(0, 0, 1), 0.0);
      benchmark::DoNotOptimize(fit.fitCylinder(c.cm, axis, cylinder));
      break;
    }
  }
  benchmark::DoNotOptimize(fit.stdDev());
}

// The best-fit class of a shape constructed on a feature: it loads the hits.
struct ClassFixture {
  CVTXpart_program program;
  std::unique_ptr<FakeFeature> feature;
};

std::unique_ptr<CVTXbest_fit> MakeClass(Shape shape, ClassFixture& f) {
  CVTXcommand* owner = f.feature.get();
  switch (shape) {
    case reffit::kCircle:
      return std::make_unique<CVTXbest_fit_circle>(&f.program, owner, 3, 2, 2, 0, 0, nullptr, 360);
    case reffit::kSphere: return std::make_unique<CVTXbest_fit_sphere>(&f.program, owner, 3, 2, 2);
    case reffit::kPlane: return std::make_unique<CVTXbest_fit_plane>(&f.program, owner, 3, 2, nullptr);
    case reffit::kLine: return std::make_unique<CVTXbest_fit_line>(&f.program, owner, 3, nullptr, -1);
    case reffit::kCylinder:
      return std::make_unique<CVTXbest_fit_cylinder>(&f.program, owner, 3, 0, 0, nullptr, nullptr, 0);
  }
  return nullptr;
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
    if (shape == reffit::kLine) fixture.feature->sbit(LINE_3D, 1);
    // A plane is turned to the side of its nominal vector.
    const Eigen::Vector3d& a = cloud->points.axis;
    if (shape == reffit::kPlane) fixture.feature->values[{1, 2}] = CPoint3(a.x(), a.y(), a.z());
  }
  // The classes: the fit is timed; the construction, which loads the hits from the
  // feature, is counted apart.
  std::unique_ptr<CVTXbest_fit> object;
  double loading = 0.0;
  std::function<void()> run;
  switch (route) {
    case kClass:
      run = [&] { benchmark::DoNotOptimize(object->fit(nullptr, nullptr, 0.0)); };
      break;
    case kDSFit: run = [&] { RunDSFit(*cloud); }; break;
    case kFitElement: run = [&] { RunFitElement(*cloud); }; break;
    case kCMFit: run = [&] { RunCMFit(*cloud); }; break;
  }
  double routeTime = 0.0, referenceTime = 0.0;
  for (auto _ : state) {
    if (route == kClass) loading += Seconds([&] { object = MakeClass(shape, fixture); });
    const double t = Seconds(run);
    routeTime += t;
    state.SetIterationTime(t);
    referenceTime += Seconds([&] { RunReference(*cloud); });
  }
  state.counters["ratio"] = referenceTime > 0.0 ? routeTime / referenceTime : 0.0;
  if (route == kClass && referenceTime > 0.0) state.counters["ratio_with_loading"] = (routeTime + loading) / referenceTime;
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
    for (int s = reffit::kCircle; s <= reffit::kCylinder; ++s) {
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
