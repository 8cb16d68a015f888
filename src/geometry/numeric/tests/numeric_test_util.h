#pragma once

// Small owners of numeric-library arrays for the tests.

#include <cmath>
#include <random>
#include <vector>

struct TestMatrix {
  std::vector<double> block;
  std::vector<double*> rows;
  int m = 0, n = 0;
  TestMatrix(int r, int c) : block(static_cast<size_t>(r) * c), rows(r), m(r), n(c) {
    for (int i = 0; i < r; ++i) rows[i] = block.data() + static_cast<size_t>(i) * c;
  }
  TestMatrix(const TestMatrix& o) : TestMatrix(o.m, o.n) { block = o.block; }
  TestMatrix& operator=(const TestMatrix&) = delete;
  double** p() { return rows.data(); }
  double* operator[](int i) { return rows[i]; }
};

inline TestMatrix randomMatrix(int m, int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  TestMatrix a(m, n);
  for (double& x : a.block) x = dist(gen);
  return a;
}

// An n x n matrix with the known singular values s[0] = 1 down to s[n-1] = span in
// geometric steps, turned by random reflections on both sides (kind 0), or a random
// matrix whose rows and columns are scaled down geometrically to span at the last
// ones, so that its bidiagonal form is graded too (kind 1; values unknown).
inline TestMatrix gradedMatrix(int n, double span, unsigned seed, int kind, std::vector<double>* values = nullptr) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> dist;
  TestMatrix a(n, n);
  if (kind == 1) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) a[i][j] = dist(gen) * std::pow(span, double(i + j) / (2 * n - 2));
    return a;
  }
  std::vector<double> s(n);
  for (int i = 0; i < n; ++i) s[i] = a[i][i] = std::pow(span, double(i) / (n - 1));
  if (values) *values = s;
  std::vector<double> v(n);
  for (int side = 0; side < 2; ++side)
    for (int r = 0; r < n; ++r) {   // a ← (I - 2vvᵀ) a, or a ← a (I - 2vvᵀ)
      double len = 0;
      for (double& x : v) {
        x = dist(gen);
        len += x * x;
      }
      for (double& x : v) x /= std::sqrt(len);
      for (int k = 0; k < n; ++k) {
        double t = 0;
        for (int i = 0; i < n; ++i) t += v[i] * (side == 0 ? a[i][k] : a[k][i]);
        for (int i = 0; i < n; ++i) (side == 0 ? a[i][k] : a[k][i]) -= 2 * t * v[i];
      }
    }
  return a;
}
