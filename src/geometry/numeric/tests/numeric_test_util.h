#pragma once

// Small owners of numeric-library arrays for the tests.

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
