#pragma once
#include "geometry/bestfit/BestFit.h"

// Sphere through the hits: least squares (math_type 0) or minimum separation (any
// other value).
class CVTXbest_fit_sphere : public CVTXbest_fit {
 public:
  CVTXbest_fit_sphere(CVTXpart_program* program, CVTXcommand* owner, unsigned pointKind, int centresMode,
                      int compensationMode);
  int fit(const double* point, const double* vector, double limit) override;
  void get_value(int kind, CPoint3& out) override;
  void transform(const CTransform& t, int workplane) override;

  double diameter = 0.0;
  CPoint3 centre;  // part coordinates after fit
  CPoint3 vector;  // the workplane's normal in part coordinates after fit
  int use_owner_inout = 0;
};
