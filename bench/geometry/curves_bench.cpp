#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/curves/CurveFit.h"
#include "geometry/curves/Fft.h"
#include "geometry/curves/ProfileFilters.h"

namespace {

struct PointRows {
  std::vector<double> block;
  std::vector<double*> rows;
  explicit PointRows(int n) : block(3 * static_cast<size_t>(n)), rows(n) {
    for (int i = 0; i < n; ++i) rows[i] = block.data() + 3 * static_cast<size_t>(i);
  }
};

// A planar wave along x sampled at n points (fit value: a reduction tolerance).
void BM_CurveFit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PointRows pts(n);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      const double s = 20.0 * i / (n - 1);
      pts.rows[i][0] = s;
      pts.rows[i][1] = 2 * std::sin(s) + 0.001 * std::sin(37.0 * i);
      pts.rows[i][2] = 0.3 * s;
    }
    unsigned short count = 0;
    double** coords = nullptr;
    double* knots = nullptr;
    const int r = curvfit(static_cast<unsigned short>(n), pts.rows.data(), &count, &coords, &knots, 3, 1, 0.01);
    if (r == 0) {
      for (int c = 0; c < 3; ++c) std::free(coords[c]);
      std::free(coords);
      std::free(knots);
    }
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CurveFit)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// 2^16 and the prime 2^16 + 1 (one odd radix of that size).
void BM_Fft(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> re(n), im(n);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      re[i] = std::sin(0.01 * i);
      im[i] = 0;
    }
    benchmark::DoNotOptimize(fftradix(re.data(), im.data(), n, n, n, 1, n, n + 1));
  }
  fft_release();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Fft)->Arg(1 << 16)->Arg(65537)->Unit(benchmark::kMillisecond);

void BM_GaussianProfileFilter(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PointRows in(n), out(n);
  for (int i = 0; i < n; ++i) {
    in.rows[i][0] = 0.001 * i;
    in.rows[i][1] = 0;
    in.rows[i][2] = std::sin(0.05 * i) + 0.01 * std::sin(3.1 * i);
  }
  for (auto _ : state) {
    int halfWidth = 0, countOut = 0;
    double width = 0.8;
    benchmark::DoNotOptimize(
        profile_gauss(n, &halfWidth, 0, &width, in.rows.data(), &countOut, out.rows.data(), 0));
  }
  filter_release();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GaussianProfileFilter)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
