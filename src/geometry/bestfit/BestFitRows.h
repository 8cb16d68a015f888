#pragma once
// Work arrays of one fit: n rows of d doubles in one block with the row pointers the
// form-fitting library takes, and a per-hit double array. Freed on every path by
// their destructors.
#include <vector>

struct BestFitRows {
  BestFitRows(int n, int d) : block(static_cast<size_t>(n) * d, 0.0), rows(n) {
    for (int i = 0; i < n; ++i) rows[i] = block.data() + static_cast<size_t>(i) * d;
  }
  double** get() { return rows.data(); }
  double* operator[](int i) { return rows[i]; }
  std::vector<double> block;
  std::vector<double*> rows;
};
