#pragma once
#include "geometry/bestfit/BestFit.h"

// Round slot, square slot or notch through the hits in the plane of the workplane.
// Its fit is fit_slot; the base's fit is not overridden.
class CVTXbest_fit_slot : public CVTXbest_fit {
 public:
  // slotKind: 0 round, 1 square, 2 notch. startVector, givenDirection, startPoint:
  // part coordinates or null.
  CVTXbest_fit_slot(CVTXpart_program* program, CVTXcommand* owner, unsigned pointKind, int compensate, int slotKind,
                    const double* startVector, const double* givenDirection, const double* startPoint,
                    double givenWidth, double size2);
  ~CVTXbest_fit_slot() override;
  int fit_slot(const double* unused1, const double* unused2);
  void get_value(int kind, CPoint3& out) override;
  void transform(const CTransform& t, int workplane) override;

  double slot_length = 0.0, slot_width = 0.0;
  double given_width, given_size2;
  CPoint3 slot_center, slot_vector, slot_normal;  // part coordinates after fit_slot
  double* given_direction = nullptr;              // three doubles, owned; workplane frame
  unsigned char use_owner_inout = 0;
  int slot_kind;

 private:
  // After a laser line sensor fit: each hit's vector is the normal of the wall it lies
  // on (the nearest wall of a square slot, the side or the end arc of the others),
  // outward for an outer slot. Half length and half width in program units.
  void laser_hit_vectors(double halfLength, double halfWidth);
};
