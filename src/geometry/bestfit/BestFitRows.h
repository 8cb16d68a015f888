#pragma once
// Work arrays of one fit: n rows of d doubles with the row pointers the form-fitting
// library takes. Rows either point straight at the records of a loaded hit array
// (nothing is copied; the fit only reads them) or into a block of their own that the
// fit may change. Freed on every path by their destructors.
#include <cstring>
#include <vector>

#include "core/command/GenArray.h"

struct BestFitRows {
  // n rows of d zeros in a block of their own.
  BestFitRows(int n, int d) : block(static_cast<size_t>(n) * d, 0.0), rows(n), width(d) {
    for (int i = 0; i < n; ++i) rows[i] = block.data() + static_cast<size_t>(i) * d;
  }
  // n rows onto the three-double records of a hit array; without one, every row is
  // the same record of zeros.
  BestFitRows(const CVTXGenArray* records, int n) : rows(n), width(3) {
    for (int i = 0; i < n; ++i) rows[i] = records ? records->get_item(i) : zero;
  }
  // Gives the rows a block of their own, holding the values they show now.
  void Detach() {
    if (!block.empty() || rows.empty()) return;
    block.resize(rows.size() * width);
    for (size_t i = 0; i < rows.size(); ++i) {
      std::memcpy(block.data() + i * width, rows[i], width * sizeof(double));
      rows[i] = block.data() + i * width;
    }
  }
  double** get() { return rows.data(); }
  double* operator[](int i) { return rows[i]; }
  std::vector<double> block;
  std::vector<double*> rows;
  size_t width;
  double zero[3] = {0.0, 0.0, 0.0};
};
