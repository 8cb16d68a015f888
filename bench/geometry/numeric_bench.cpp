// Speed of the decompositions and fits that run on every alignment and feature.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <functional>
#include <random>
#include <vector>

#include "geometry/numeric/bestfit.h"
#include "geometry/curves/tests/reference_fits.h"
#include "geometry/numeric/circlefit.h"
#include "geometry/numeric/element_fit.h"
#include "geometry/numeric/refcircle.h"
#include "geometry/numeric/svd.h"

// A plain alignment item for the engine.
class CBFItem {
 public:
  double nominal[3];
  double measured[3];
  double vec[3] = {0, 0, 1};
};

namespace {

struct Matrix {
  std::vector<double> block;
  std::vector<double*> rows;
  Matrix(int m, int n) : block(static_cast<size_t>(m) * n), rows(m) {
    for (int i = 0; i < m; ++i) rows[i] = block.data() + static_cast<size_t>(i) * n;
  }
};

void BM_SVDM(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 gen(1);
  std::uniform_real_distribution<double> dist(-1, 1);
  Matrix a(n, n), x(n, n), u(n, n), v(n, n);
  for (double& t : a.block) t = dist(gen);
  std::vector<double> s(n + 1), e(n), work(n);
  for (auto _ : state) {
    x.block = a.block;
    benchmark::DoNotOptimize(
        SVDM(x.rows.data(), n, n, s.data(), e.data(), u.rows.data(), v.rows.data(), work.data(), 11, 1, nullptr));
  }
}
BENCHMARK(BM_SVDM)->Arg(6)->Arg(100);

void BM_bestfit_align(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::mt19937 gen(2);
  std::uniform_real_distribution<double> dist(-100, 100);
  std::vector<CBFItem> items(count);
  std::vector<CBFItem*> list(count);
  const double a = 0.3;
  for (int i = 0; i < count; ++i) {
    for (double& t : items[i].nominal) t = dist(gen);
    const double* p = items[i].nominal;
    items[i].measured[0] = std::cos(a) * p[0] - std::sin(a) * p[1] + 1;
    items[i].measured[1] = std::sin(a) * p[0] + std::cos(a) * p[1] - 2;
    items[i].measured[2] = p[2] + 3;
    list[i] = &items[i];
  }
  BestFitItemReader reader{};
  reader.point = [](CBFItem* item, int type, int, double* out) {
    const double* p = type == 2 ? item->measured : item->nominal;
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
  };
  reader.weight = [](CBFItem*) { return 1.0; };
  bf_set_item_reader(reader);
  double out[12];
  for (auto _ : state)
    benchmark::DoNotOptimize(bestfit_align(count, list.data(), 1, 0, 0, nullptr, out, nullptr, nullptr));
}
BENCHMARK(BM_bestfit_align)->Arg(1000);

void BM_fit_circle_sphere(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Matrix p(count, 3);
  for (int j = 0; j < count; ++j) {
    const double a = 2 * M_PI * j / count, b = std::acos(1 - 2.0 * (j + 0.5) / count);
    p.rows[j][0] = 1 + 5 * std::sin(b) * std::cos(a);
    p.rows[j][1] = 2 + 5 * std::sin(b) * std::sin(a);
    p.rows[j][2] = 3 + 5 * std::cos(b);
  }
  for (auto _ : state) {
    double c[3] = {0, 0, 0}, R = 4;
    int it;
    benchmark::DoNotOptimize(fit_circle_sphere(count, 3, p.rows.data(), c, &R, &it));
  }
}
BENCHMARK(BM_fit_circle_sphere)->Arg(1000);

// Surface points of a box measured after a small turn, compared along their normals.
void BM_bestfit_align_vector(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> dist(0, 100);
  std::vector<CBFItem> items(count);
  std::vector<CBFItem*> list(count);
  const double a = 0.01;
  for (int i = 0; i < count; ++i) {
    double* p = items[i].nominal;
    double* v = items[i].vec;
    const int face = i % 3;
    for (int k = 0; k < 3; ++k) {
      p[k] = k == face ? 0 : dist(gen);
      v[k] = k == face ? -1 : 0;
    }
    items[i].measured[0] = std::cos(a) * p[0] - std::sin(a) * p[1] + 0.1;
    items[i].measured[1] = std::sin(a) * p[0] + std::cos(a) * p[1] - 0.2;
    items[i].measured[2] = p[2] + 0.3;
    list[i] = &items[i];
  }
  BestFitItemReader reader{};
  reader.point = [](CBFItem* item, int type, int, double* out) {
    const double* p = type == 2 ? item->measured : item->nominal;
    for (int k = 0; k < 3; ++k) out[k] = p[k];
  };
  reader.vector = [](CBFItem* item, int, double* out) {
    for (int k = 0; k < 3; ++k) out[k] = item->vec[k];
  };
  reader.weight = [](CBFItem*) { return 1.0; };
  bf_set_item_reader(reader);
  // The rigid fit reports its optimality check on standard output: silenced while timing.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, STDOUT_FILENO);
  double transform[12];
  for (auto _ : state)
    benchmark::DoNotOptimize(bestfit_align(count, list.data(), 1, 1, 0, nullptr, transform, nullptr, nullptr));
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(devnull);
}
BENCHMARK(BM_bestfit_align_vector)->Arg(1000);

// Maximum inscribed (Voronoi sweep bounded by the minimum circumscribed circle) and
// minimum circumscribed circles of a measured bore with form error.
void BM_reference_circle(benchmark::State& state) {
  const int count = 1000;
  const int criterion = static_cast<int>(state.range(0));
  std::vector<double> xy(2 * count);
  std::vector<double*> rows(count);
  for (int i = 0; i < count; ++i) {
    const double t = 2 * M_PI * i / count;
    const double r = 20 + 0.01 * std::sin(3 * t) + 0.005 * std::cos(7 * t);
    xy[2 * i] = 5 + r * std::cos(t);
    xy[2 * i + 1] = -3 + r * std::sin(t);
    rows[i] = &xy[2 * i];
  }
  double centre[2], radius;
  for (auto _ : state) benchmark::DoNotOptimize(reference_circle(rows.data(), count, criterion, centre, &radius));
}
BENCHMARK(BM_reference_circle)->Arg(BF_MATH_MAX_INSCRIBED)->Arg(BF_MATH_MIN_CIRCUMSCRIBED);


// fit_element on cylinders and cones beside the independent Eigen fit of the same
// points (points taken along the generators, noise 0.002 mm along the normals). The
// reference starts 2 degrees off the true axis at the true radius and half-angle; the
// counter "ratio" is fit_element's time divided by the reference's in the same run.
struct AxisCloud {
  Eigen::Matrix3Xd P;
  std::vector<double> block;
  std::vector<double*> rows;
  ReferenceAxisFit start;
};

AxisCloud axisCloud(bool cone, int n) {
  AxisCloud c;
  const Eigen::Vector3d a = Eigen::Vector3d(0.1, 0.2, 1).normalized(), o(10, 20, -5);
  const Eigen::Vector3d u = a.unitOrthogonal(), w = a.cross(u);
  const double th = cone ? 20 * M_PI / 180 : 0, radius = 15;
  std::mt19937 gen(7 + n);
  std::normal_distribution<double> noise(0, 0.002);
  const int generators = std::max(8, static_cast<int>(std::sqrt(n / 2.0)));
  const int perLine = (n + generators - 1) / generators;
  c.P.resize(3, n);
  for (int i = 0; i < n; ++i) {
    const int g = i / perLine, k = i % perLine;
    const double phi = 2 * M_PI * (g + 0.5 * (k % 2)) / generators, h = 60.0 * k / perLine;
    const Eigen::Vector3d radial = std::cos(phi) * u + std::sin(phi) * w;
    const Eigen::Vector3d normal = std::cos(th) * radial - std::sin(th) * a;
    c.P.col(i) = o + h * a + (radius + h * std::tan(th)) * radial + noise(gen) * normal;
  }
  c.block.assign(c.P.data(), c.P.data() + 3 * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) c.rows.push_back(&c.block[3 * static_cast<size_t>(i)]);
  c.start.point = o;
  c.start.axis = (a + std::tan(2 * M_PI / 180) * u).normalized();
  c.start.radius = radius;
  c.start.halfAngle = th;
  return c;
}

double secondsOf(const std::function<void()>& run) {
  const auto t0 = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_fit_element_axis(benchmark::State& state, bool cone) {
  const int n = static_cast<int>(state.range(0));
  AxisCloud c = axisCloud(cone, n);
  double fitTime = 0, referenceTime = 0;
  for (auto _ : state) {
    double result[7];
    const double t = secondsOf([&] {
      benchmark::DoNotOptimize(fit_element(cone ? 5 : 6, n, c.rows.data(), nullptr, 3, result, nullptr, nullptr,
                                           nullptr, 0, 0, 0, 0, 0));
    });
    fitTime += t;
    state.SetIterationTime(t);
    referenceTime += secondsOf([&] {
      ReferenceAxisFit f = c.start;
      referenceAxisFit(c.P, cone, f);
      benchmark::DoNotOptimize(f.radius);
    });
  }
  state.counters["ratio"] = fitTime / referenceTime;
  state.SetComplexityN(n);
}
BENCHMARK_CAPTURE(BM_fit_element_axis, Cylinder, false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_fit_element_axis, Cone, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);

}  // namespace
