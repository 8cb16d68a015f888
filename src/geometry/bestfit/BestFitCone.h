#pragma once
#include "geometry/bestfit/BestFit.h"

// Cone through the hits: apex, axis, included angle and the axial extent of the hits.
class CVTXbest_fit_cone : public CVTXbest_fit {
 public:
  // startPoint, startVector: part coordinates or null; halfAngle in degrees (0 or
  // less: none); diameter: a start value.
  CVTXbest_fit_cone(CVTXpart_program* program, CVTXcommand* owner, unsigned pointKind, const double* startPoint,
                    const double* startVector, double halfAngle, double diameter);
  int fit(const double* point, const double* vector, double limit) override;
  void get_value(int kind, CPoint3& out) override;
  void transform(const CTransform& t, int workplane) override;

  double axial_start = 0.0;   // from the apex along the axis
  double axial_length = 0.0;
  double cone_angle = 0.0;    // included angle, degrees
  CPoint3 axis_point;         // apex, part coordinates after fit
  CPoint3 axis_vector;
  double given_half_angle;    // degrees; -1 when none was given
  double given_diameter;
  unsigned char use_owner_inout = 0;
};
