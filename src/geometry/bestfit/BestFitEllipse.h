#pragma once
#include "geometry/bestfit/BestFit.h"

// Ellipse through the hits in the plane of the workplane, with the arc they cover.
class CVTXbest_fit_ell : public CVTXbest_fit {
 public:
  CVTXbest_fit_ell(CVTXpart_program* program, CVTXcommand* owner, unsigned pointKind, int centreMode,
                   int compensationMode, const double* startVector);
  int fit(const double* a, const double* b, double c) override;
  void get_value(int kind, CPoint3& out) override;
  void transform(const CTransform& t, int workplane) override;

  double half_axis1 = 0.0, half_axis2 = 0.0;
  double axis_angle = 0.0;                    // radians, of the first axis in the workplane
  double arc_start = -99.9, arc_end = -99.9;  // degrees; -99.9: not computed
  CPoint3 ell_center, ell_normal;             // part coordinates after fit
  unsigned char use_owner_inout = 0;
};
