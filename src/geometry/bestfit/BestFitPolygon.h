#pragma once
#include "geometry/bestfit/BestFit.h"

// Regular polygon with a given number of sides through the hits in the plane of the
// workplane. Its fit is fit_polygon; the base's fit is not overridden.
class CVTXbest_fit_polygon : public CVTXbest_fit {
 public:
  // startVector, givenDirection, startPoint: part coordinates or null.
  CVTXbest_fit_polygon(CVTXpart_program* program, CVTXcommand* owner, unsigned pointKind, int compensate,
                       const double* startVector, const double* givenDirection, const double* startPoint);
  ~CVTXbest_fit_polygon() override;
  void set_side_count(int n) { side_count = n; }
  int fit_polygon(const double* unused1, const double* unused2);
  void get_value(int kind, CPoint3& out) override;
  void transform(const CTransform& t, int workplane) override;

  CPoint3 poly_center, poly_normal{0, 0, 1}, poly_vector;  // part coordinates after fit_polygon
  double* given_direction = nullptr;                       // three doubles, owned; workplane frame
  int side_count = 0;
  int* side_indices = nullptr;  // the library's side array; none is kept
  double poly_size = 0.0;       // across flats
  unsigned char use_owner_inout = 0;
};
