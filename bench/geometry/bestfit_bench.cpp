// Speed of the least-squares fits of the form-fitting library on 10 to 100,000
// points, and of the minimum-zone circle.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/crt/Rand.h"
#include "suite/VTXSFit/VTXSFit.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct Cloud {
  std::vector<double> block;
  std::vector<double*> rows;
  void Finish() {
    rows.clear();
    for (size_t i = 0; i < block.size(); i += 3) rows.push_back(&block[i]);
  }
  int n() const { return static_cast<int>(rows.size()); }
};

double Noise() { return 0.002 * (2.0 * crt_rand() / CRT_RAND_MAX - 1.0); }

// Points of a shape kind with a little noise.
Cloud Make(int kind, int n) {
  crt_srand(5);
  Cloud c;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n, u = static_cast<double>(i % 17) / 16.0;
    switch (kind) {
      case DSFIT_CIRCLE:
        c.block.insert(c.block.end(), {10 * std::cos(t) + Noise(), 10 * std::sin(t) + Noise(), 0.0});
        break;
      case DSFIT_PLANE:
        c.block.insert(c.block.end(), {std::fmod(i * 0.37, 50.0), std::fmod(i * 0.91, 30.0), 1 + Noise()});
        break;
      case DSFIT_SPHERE: {
        const double z = -0.9 + 1.8 * u, s = std::sqrt(1 - z * z);
        c.block.insert(c.block.end(), {(5 + Noise()) * s * std::cos(t * 7), (5 + Noise()) * s * std::sin(t * 7), 5 * z});
        break;
      }
      default:  // cylinder
        c.block.insert(c.block.end(), {(8 + Noise()) * std::cos(t * 13), (8 + Noise()) * std::sin(t * 13), 20 * u});
    }
  }
  c.Finish();
  return c;
}

void Fit(benchmark::State& state, int kind, int approximation) {
  Cloud c = Make(kind, static_cast<int>(state.range(0)));
  const int dim = kind == DSFIT_CIRCLE ? 2 : 3;
  for (auto _ : state) {
    CDSFitVals vals;
    int k = kind;
    const int rc = DSFit(approximation, k, CDSFitOptions(), c.n(), dim, c.rows.data(), nullptr, vals, nullptr,
                         nullptr, nullptr);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(vals.m_radius1);
  }
  state.SetComplexityN(state.range(0));
}

void BM_LeastSquaresCircle(benchmark::State& s) { Fit(s, DSFIT_CIRCLE, DSFIT_LEAST_SQUARES); }
void BM_LeastSquaresPlane(benchmark::State& s) { Fit(s, DSFIT_PLANE, DSFIT_LEAST_SQUARES); }
void BM_LeastSquaresSphere(benchmark::State& s) { Fit(s, DSFIT_SPHERE, DSFIT_LEAST_SQUARES); }
void BM_LeastSquaresCylinder(benchmark::State& s) { Fit(s, DSFIT_CYLINDER, DSFIT_LEAST_SQUARES); }
void BM_MinimumZoneCircle(benchmark::State& s) { Fit(s, DSFIT_CIRCLE, DSFIT_MIN_SEPARATION); }

BENCHMARK(BM_LeastSquaresCircle)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);
BENCHMARK(BM_LeastSquaresPlane)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);
BENCHMARK(BM_LeastSquaresSphere)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);
BENCHMARK(BM_LeastSquaresCylinder)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);
BENCHMARK(BM_MinimumZoneCircle)->Arg(1000);

}  // namespace
