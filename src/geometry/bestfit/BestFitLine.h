#pragma once
#include <vector>

#include "geometry/bestfit/BestFit.h"

// Bounded line through the hits: in the plane of its workplane unless the owner
// carries LINE_3D.
class CVTXbest_fit_line : public CVTXbest_fit {
 public:
  // startVector: part coordinates or null; workplane: negative for the current one.
  CVTXbest_fit_line(CVTXpart_program* program, CVTXcommand* owner, unsigned pointKind, const double* startVector,
                    int workplane);
  // point and vector (workplane frame): neither, a fixed direction, or a plane the
  // hits are projected onto first. bound: the filtered fit's pre-filter distance.
  int fit(const double* point, const double* vector, double bound) override;
  void get_value(int kind, CPoint3& out) override;
  void transform(const CTransform& t, int workplane) override;
  void set_filter(int on, double factor) {
    filter_on = on;
    filter_factor = factor;
  }
  int get_excluded_flags(unsigned char** out) const;

  double line_length = 0.0;
  CPoint3 line_start, line_vector;  // part coordinates after fit
  CPoint3 radius_vector;
  int filter_on = 0;
  double filter_factor = 3.0;
  int excluded_count = 0;
  std::vector<unsigned char> excluded_flags;
  int line_workplane;

 private:
  int three_d() const;
  // The first hit of the owner's block (the owner when it is a hit); null when none.
  CVTXcommand* first_block_hit() const;
  // The line sensor's reference vector in the workplane frame: the first hit's nominal
  // in a complete alignment, else the direction from the first hit (workplane frame)
  // towards the probe, else the measured vector of the first hit or of the owner's
  // surface. `lastVector` stands when a complete alignment has no hit to ask.
  CPoint3 laser_reference(const double* firstHit, const CPoint3& lastVector) const;
};
