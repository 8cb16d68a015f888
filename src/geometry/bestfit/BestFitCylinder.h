#pragma once
#include "geometry/bestfit/BestFit.h"

// Bounded cylinder through the hits by every criterion; the maximum inscribed and
// minimum circumscribed cylinders are circles of the same criterion about the
// least-squares axis.
class CVTXbest_fit_cylinder : public CVTXbest_fit {
 public:
  // startPoint, startVector: part coordinates or null; diameter: start or fixed value.
  CVTXbest_fit_cylinder(CVTXpart_program* program, CVTXcommand* owner, unsigned pointKind, int limitRefine,
                        int mathType, const double* startPoint, const double* startVector, double diameter);
  int fit(const double* point, const double* vector, double limit) override;
  void get_value(int kind, CPoint3& out) override;
  void transform(const CTransform& t, int workplane) override;
  // Moves the axis until the cylinder rests on three contact hits; 1 when found.
  int refine_limits();

  double cyl_length = 0.0;
  double cyl_diameter = 0.0;
  CPoint3 axis_point, axis_vector;  // part coordinates after fit
  int limit_refine;
  double given_diameter;
  unsigned char use_owner_inout = 0;
};
