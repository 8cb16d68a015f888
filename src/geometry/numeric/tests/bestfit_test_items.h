#pragma once

// Alignment items, their reader and a fixture shared by the best-fit engine tests.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/numeric/bestfit.h"

// A stand-alone alignment item for the engine's tests.
class CBFItem {
 public:
  double nominal[3] = {0, 0, 0};
  double measured[3] = {0, 0, 0};
  double vec[3] = {0, 0, 1};
  double weight = 1;
  double factor = 1;
  double plusTol = 0.005, minusTol = -0.005, posTol = 0;
  double sizeMeasured = -1, sizeNominal = -1;
  bool scan = false;
  int inOut = 0;
};


inline void registerReader() {
  BestFitItemReader r{};
  r.standsForScan = [](CBFItem* i) { return i->scan; };
  r.inOutBit = [](CBFItem* i) { return i->inOut; };
  r.point = [](CBFItem* i, int type, int, double* out) {
    const double* p = type == 2 ? i->measured : i->nominal;
    for (int k = 0; k < 3; ++k) out[k] = p[k];
  };
  r.vector = [](CBFItem* i, int, double* out) {
    for (int k = 0; k < 3; ++k) out[k] = i->vec[k];
  };
  r.size = [](CBFItem* i, int type) { return type == 2 ? i->sizeMeasured : i->sizeNominal; };
  r.sizePlusTol = [](CBFItem* i) { return i->plusTol; };
  r.sizeMinusTol = [](CBFItem* i) { return i->minusTol; };
  r.positionTol = [](CBFItem* i) { return i->posTol; };
  r.weight = [](CBFItem* i) { return i->weight; };
  r.weightFactor = [](CBFItem* i) { return i->factor; };
  bf_set_item_reader(r);
}

struct Motion {
  double R[3][3];
  double t[3];
  double s = 1;
};

inline Motion rotationZ(double deg, double tx, double ty, double tz, double s = 1) {
  const double a = deg * M_PI / 180;
  return Motion{{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}, {tx, ty, tz}, s};
}

class BestFitAlign : public testing::Test {
 protected:
  void SetUp() override { registerReader(); }

  // Nominals of a small non-planar set; measured = s R nominal + t.
  void makeItems(const Motion& mo, int count = 6) {
    const double nominals[][3] = {{0, 0, 0}, {10, 0, 1}, {0, 8, 2}, {5, 5, -3}, {-4, 7, 4}, {3, -6, 5}};
    items.assign(count, CBFItem{});
    for (int i = 0; i < count; ++i) {
      for (int k = 0; k < 3; ++k) items[i].nominal[k] = nominals[i][k];
      for (int r = 0; r < 3; ++r) {
        double v = 0;
        for (int c = 0; c < 3; ++c) v += mo.R[r][c] * nominals[i][c];
        items[i].measured[r] = mo.s * v + mo.t[r];
      }
    }
    pointers.clear();
    for (auto& it : items) pointers.push_back(&it);
  }

  int align(int is3D, int method, int constraint, double* out, const int* codes = nullptr, double* scale = nullptr,
            const double* centre = nullptr) {
    return bestfit_align(static_cast<int>(pointers.size()), pointers.data(), is3D, method, constraint, centre, out,
                         codes, scale);
  }

  std::vector<CBFItem> items;
  std::vector<CBFItem*> pointers;
};

inline void expectMotion(const double* out, const Motion& mo, double tol) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], -mo.t[i], tol) << "t" << i;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(out[3 + 3 * i + j], mo.R[i][j], tol) << "R" << i << j;
}

