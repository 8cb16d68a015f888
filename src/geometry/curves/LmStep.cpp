#include "geometry/curves/LmStep.h"

#include <cmath>
#include <vector>

#include "geometry/curves/DenseKernels.h"
#include "geometry/curves/VectorKernels.h"

namespace {

const double kLambdaMax = 10000;

LmSettings g_settings;

// Lower triangles in one block each: row i holds columns 0..i.
struct Triangle {
  std::vector<double> block;
  std::vector<double*> rows;
  void resize(int n) {
    block.assign(static_cast<size_t>(n) * (n + 1) / 2, 0.0);
    rows.resize(n);
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
      rows[i] = block.data() + at;
      at += i + 1;
    }
  }
  void release() {
    std::vector<double>().swap(block);
    std::vector<double*>().swap(rows);
  }
};

Triangle g_normal, g_work;
std::vector<double> g_vec;
int g_n = -1;
double g_lo = 1e-10, g_hi = kLambdaMax;

}  // namespace

LmSettings& lmstep_settings() { return g_settings; }
void lmstep_preset() { g_settings = {1e-10, 0.75}; }
void lmstep_preset_loose() { g_settings = {1e-10, 0.5}; }
void lmstep_preset_tight() { g_settings = {1e-12, 0.75}; }

int lmstep(int m, int n, double** J, const double* g, double* s, const double*, double delta, double* stepNorm,
           double* lambda, double* pred, int newJacobian, int firstIteration) {
  if (n != g_n) {
    g_normal.resize(n);
    g_work.resize(n);
    g_vec.assign(n, 0.0);
    g_n = n;
    firstIteration = 1;
    newJacobian = 1;
  }
  if (newJacobian) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) {
        double sum = 0;
        for (int k = 0; k < m; ++k) sum += J[k][j] * J[k][i];
        g_normal.rows[i][j] = sum;
      }
  }
  if (firstIteration) {
    g_lo = g_settings.lambdaMin;
    g_hi = kLambdaMax;
  }
  const double sigma = g_settings.sigma;
  const double centre = (1 + sigma) * delta / 2;
  int status = -2;
  for (int pass = 0; pass < 30; ++pass) {
    for (int i = 0; i < n; ++i) s[i] = g[i];
    g_work.block = g_normal.block;
    for (int i = 0; i < n; ++i) g_work.rows[i][i] += *lambda;
    if (ldlt_dense_solve(n, g_work.rows.data(), s)) return -2;
    const double nu = vnorm(n, s);
    *stepNorm = nu;
    if (*lambda <= g_settings.lambdaMin && nu <= delta) {
      *lambda = g_settings.lambdaMin;
      status = 0;
      break;
    }
    if (sigma * delta <= nu && nu <= delta) {
      status = 1;
      break;
    }
    // Hebden's update of lambda for |s(lambda)| = centre: y = D^-1/2 L^-1 s.
    double* y = g_vec.data();
    for (int i = 0; i < n; ++i) {
      double v = s[i];
      for (int j = 0; j < i; ++j) v -= g_work.rows[i][j] * y[j];
      y[i] = v;
    }
    for (int i = 0; i < n; ++i) {
      const double d = g_work.rows[i][i];
      if (d > 0) y[i] /= std::sqrt(d);
    }
    const double ny = vnorm(n, y);
    if (ny == 0) break;
    *lambda += (nu / centre - 1) * (nu / ny) * (nu / ny);
    if (*lambda < g_lo) *lambda = g_lo;
    if (*lambda > g_hi) *lambda = g_hi;
  }
  if (status == -2) return -2;
  double p = 0;
  for (int i = 0; i < n; ++i) p += s[i] * (*lambda * s[i] + g[i]);
  *pred = -p;
  return status;
}

void lmstep_release() {
  g_normal.release();
  g_work.release();
  std::vector<double>().swap(g_vec);
  g_n = -1;
}
