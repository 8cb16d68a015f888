#pragma once
// The shapes of the form-fitting library as residual models for one solver.
//
// A model keeps its shape in a small state array and answers, for one point, the
// signed distance of the point from the shape offset by the point's radius
// (positive outside the material) and the derivatives of that residual by the
// model's parameters. Parameters are local: a step moves the shape from its
// current state (directions turn in their tangent plane), so no parametrisation
// degenerates. Nothing allocates.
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
  void Save() { std::memcpy(m_saved, s, sizeof s); }
  void Restore() { std::memcpy(s, m_saved, sizeof s); }

  double s[kState] = {};

 private:
  double m_saved[kState] = {};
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
