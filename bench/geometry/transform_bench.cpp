// Points and vectors carried into and out of a rigid frame, per second.

#include <benchmark/benchmark.h>

#include <vector>

#include "geometry/core/Transform.h"

namespace {

CTransform SkewFrame() {
  double dir[3] = {0.3, -0.4, 0.85};
  const double origin[3] = {12.5, -3.25, 40.0};
  CTransform t;
  t.LevelToVector(dir, origin, 0);
  t.RotateAboutAxis(0.7, 0);
  return t;
}

std::vector<double> Points(int n) {
  std::vector<double> p(3 * n);
  for (int i = 0; i < 3 * n; ++i) p[i] = (i % 97) * 0.37 - 11.0;
  return p;
}

void BM_GoTransPoints(benchmark::State& state) {
  const CTransform t = SkewFrame();
  std::vector<double> p = Points(1024);
  for (auto _ : state) {
    for (size_t i = 0; i < p.size(); i += 3) t.go_trans(0, &p[i], &p[i], 0);
    benchmark::DoNotOptimize(p.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_GoTransPoints);

void BM_OutTransVectorsWithWorkplane(benchmark::State& state) {
  const CTransform t = SkewFrame();
  std::vector<double> p = Points(1024);
  for (auto _ : state) {
    for (size_t i = 0; i < p.size(); i += 3) t.out_trans(3, &p[i], &p[i], 4);
    benchmark::DoNotOptimize(p.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_OutTransVectorsWithWorkplane);

void BM_GoTransCPoint3(benchmark::State& state) {
  const CTransform t = SkewFrame();
  CPoint3 p(1, 2, 3);
  for (auto _ : state) {
    p = t.go_trans(p);
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GoTransCPoint3);

}  // namespace
