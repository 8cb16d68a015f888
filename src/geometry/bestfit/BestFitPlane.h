#pragma once
#include <vector>

#include "geometry/bestfit/BestFit.h"

// Plane through the hits: free, with a fixed normal, or containing a direction.
class CVTXbest_fit_plane : public CVTXbest_fit {
 public:
  // compensationMode: 0 off, 1 on, 2 as the owner's type decides. startVector: part
  // coordinates or null.
  CVTXbest_fit_plane(CVTXpart_program* program, CVTXcommand* owner, unsigned pointKind, int compensationMode,
                     const double* startVector);
  // point and vector in the workplane frame: neither (free), vector only (fixed
  // normal), both (a plane containing the direction vector through point).
  int fit(const double* point, const double* vector, double limit) override;
  void get_value(int kind, CPoint3& out) override;
  void transform(const CTransform& t, int workplane) override;
  void set_filter(int on, double factor) {
    filter_on = on;
    filter_factor = factor;
  }
  // A copy of the exclusion flags for the caller (who frees it with delete[]); the hit count.
  int get_excluded_flags(unsigned char** out) const;

  CPoint3 plane_point, plane_vector;  // part coordinates after fit
  CPoint3 radius_vector;              // the probe radius in every component
  int filter_on = 0;
  double filter_factor = 3.0;
  int excluded_count = 0;
  std::vector<unsigned char> excluded_flags;  // one per hit after a filtered fit
};
