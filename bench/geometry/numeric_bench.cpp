// Speed of the decompositions and fits that run on every alignment and feature.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/numeric/bestfit.h"
#include "geometry/numeric/circlefit.h"
#include "geometry/numeric/svd.h"

// A plain alignment item for the engine.
class CBFItem {
 public:
  double nominal[3];
  double measured[3];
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

}  // namespace
