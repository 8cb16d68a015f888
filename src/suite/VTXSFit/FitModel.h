#pragma once
// The shapes of the form-fitting library as residual models for one solver.
//
// A model keeps its shape in a small state array and answers, for one point, the
// signed distance of the point from the shape offset by the point's radius
// (positive outside the material) and the derivatives of that residual by the
// model's parameters. Parameters are local: a step moves the shape from its
// current state (directions turn in their tangent plane), so no parametrisation
// degenerates. Nothing allocates.
#include <cmath>
#include <cstring>

#include "suite/VTXSFit/FitMath.h"

namespace sfit {

// The points of one fit. Rows are read as (x, y) when dim is 2, (x, y, z) otherwise;
// off[i] is the offset of point i (its signed probe radius) or 0 when off is null;
// rows with use[i] == 0 are left out when use is given.
struct FitData {
  int n = 0;
  int dim = 3;
  double** pts = nullptr;
  const double* off = nullptr;
  const unsigned char* use = nullptr;

  void Point(int i, double* p) const {
    p[0] = pts[i][0];
    p[1] = pts[i][1];
    p[2] = dim >= 3 ? pts[i][2] : 0.0;
  }
  double Offset(int i) const { return off ? off[i] : 0.0; }
  bool Used(int i) const { return !use || use[i]; }
};

// Largest and smallest residual, sum of squares and count of the used points.
struct ResidualStats {
  double largest = 0.0, smallest = 0.0, sumSquares = 0.0;
  int count = 0;
  int worst = -1;  // index of the largest |residual|
};

class FitModel {
 public:
  static constexpr int kState = 24;
  virtual ~FitModel() = default;
  virtual int ParamCount() const = 0;
  virtual int RowsPerPoint() const { return 1; }
  // Residuals r[RowsPerPoint()] of point p with offset off; J[row][param] when J is given.
  virtual void Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const = 0;
  virtual void Step(const double* dx) = 0;
  // Moves the shape by d along its outward normal (a radius grows by d), so that
  // every residual falls by about d.
  virtual void Shift(double d) = 0;
  // The loops over the points (ModelLoops below gives them to each model).
  // Normal equations J^T W J and J^T W r; returns the (weighted) sum of squares.
  virtual double Accumulate(const FitData& d, const double* w, double A[kMaxParams][kMaxParams],
                            double* g) const = 0;
  virtual double SumSquares(const FitData& d, const double* w) const = 0;
  virtual ResidualStats Residuals(const FitData& d) const = 0;
  void Save() { std::memcpy(m_saved, s, sizeof s); }
  void Restore() { std::memcpy(s, m_saved, sizeof s); }

  double s[kState] = {};

 private:
  double m_saved[kState] = {};
};

// The point loops of a model D, with D's Eval called directly so that it can be
// inlined where the model's functions are compiled.
template <class D>
class ModelLoops : public FitModel {
 public:
  double Accumulate(const FitData& d, const double* w, double A[kMaxParams][kMaxParams], double* g) const override {
    // The plain case (every point used, unweighted, no offsets) runs a loop with
    // nothing to test per point.
    if (!w && !d.use && !d.off)
      return d.dim >= 3 ? AccumulateOver<false, 3>(d, w, A, g) : AccumulateOver<false, 2>(d, w, A, g);
    return AccumulateOver<true, 0>(d, w, A, g);
  }
  double SumSquares(const FitData& d, const double* w) const override {
    const D& m = static_cast<const D&>(*this);
    const int rows = m.D::RowsPerPoint();
    double sse = 0.0, p[3], r[2];
    for (int i = 0; i < d.n; ++i) {
      if (!d.Used(i)) continue;
      d.Point(i, p);
      m.D::Eval(p, d.Offset(i), r, nullptr);
      for (int k = 0; k < rows; ++k) sse += (w ? w[i] : 1.0) * r[k] * r[k];
    }
    return sse;
  }
  // Normal equations over the points; general: weights, use flags and offsets are
  // read, dim (2 or 3) is taken from the data; otherwise the rows have `dim` values.
  template <bool general, int dim>
  double AccumulateOver(const FitData& d, const double* w, double A[kMaxParams][kMaxParams], double* g) const {
    const D& m = static_cast<const D&>(*this);
    const int np = m.D::ParamCount(), rows = m.D::RowsPerPoint();
    double a[kMaxParams * kMaxParams] = {}, gs[kMaxParams] = {};
    double sse = 0.0;
    double p[3] = {0.0, 0.0, 0.0}, r[2], J[2][kMaxParams];
    for (int i = 0; i < d.n; ++i) {
      double wi = 1.0, off = 0.0;
      if constexpr (general) {
        if (!d.Used(i)) continue;
        wi = w ? w[i] : 1.0;
        off = d.Offset(i);
        d.Point(i, p);
      } else {
        const double* q = d.pts[i];
        p[0] = q[0];
        p[1] = q[1];
        if constexpr (dim >= 3) p[2] = q[2];
      }
      m.D::Eval(p, off, r, J);
      for (int k = 0; k < rows; ++k) {
        sse += wi * r[k] * r[k];
        for (int x = 0; x < np; ++x) {
          const double jx = wi * J[k][x];
          gs[x] += jx * r[k];
          for (int y = x; y < np; ++y) a[x * kMaxParams + y] += jx * J[k][y];
        }
      }
    }
    for (int x = 0; x < np; ++x) {
      g[x] = gs[x];
      for (int y = x; y < np; ++y) A[x][y] = A[y][x] = a[x * kMaxParams + y];
    }
    return sse;
  }
  ResidualStats Residuals(const FitData& d) const override {
    const D& m = static_cast<const D&>(*this);
    const bool twoRows = m.D::RowsPerPoint() == 2;
    ResidualStats st;
    double p[3], r[2], worst = -1.0;
    for (int i = 0; i < d.n; ++i) {
      if (!d.Used(i)) continue;
      d.Point(i, p);
      m.D::Eval(p, d.Offset(i), r, nullptr);
      // A line in space has two residual rows: its signed offset row carries the side.
      double v = r[0];
      if (twoRows) v = std::copysign(std::sqrt(r[0] * r[0] + r[1] * r[1]), r[0]);
      if (st.count == 0 || v > st.largest) st.largest = v;
      if (st.count == 0 || v < st.smallest) st.smallest = v;
      st.sumSquares += v * v;
      if (std::fabs(v) > worst) {
        worst = std::fabs(v);
        st.worst = i;
      }
      ++st.count;
    }
    return st;
  }
};

// Parameter indices shared by the constraints: which parameters are the direction,
// the position, the radius and the angle of a model.
struct ParamRoles {
  int vector[2] = {-1, -1};
  int point[3] = {-1, -1, -1};
  int radius = -1;
  int angle = -1;
};

}  // namespace sfit
