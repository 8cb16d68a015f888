#pragma once
#include <vector>

#include "geometry/bestfit/BestFit.h"

// Circle through the hits in the workplane or in a reference frame, by every
// criterion, with the arc the hits cover and the optional contact-gauge refinement.
class CVTXbest_fit_circle : public CVTXbest_fit {
 public:
  // centresMode, compensationMode: 0, 1, or 2 (the owner decides). startVector: part
  // coordinates or null. arcLimit: 360 (quadrant rule) or below (arc from the order).
  CVTXbest_fit_circle(CVTXpart_program* program, CVTXcommand* owner, unsigned pointKind, int centresMode,
                      int compensationMode, int gaugeFit, int criterion, const double* startVector, double arcLimit);
  // point, vector: a reference frame in part coordinates, or null; limit: the outlier
  // filter's distance bound from the nominal circle.
  int fit(const double* point, const double* vector, double limit) override;
  void get_value(int kind, CPoint3& out) override;
  void transform(const CTransform& t, int workplane) override;
  void set_filter(int on, double factor) {
    filter_on = on;
    filter_factor = factor;
  }
  int get_excluded_flags(unsigned char** out) const;

  // Arc the hits cover (arc_start, arc_end, arc_clockwise); for the maximum inscribed
  // criterion also its deviations and form.
  void evaluate_arc();
  // Moves the centre until the circle rests on three contact hits (plug or ring
  // gauge); 1 when all three were found.
  int refine_by_contacts();

  CPoint3 centre, vector;  // part coordinates after fit
  double diameter = 0.0;
  double arc_start = -99.9, arc_end = -99.9;  // degrees; -99.9: not determined
  double arc_limit;
  unsigned char arc_clockwise = 0;
  unsigned char adjust_hit_vectors = 1;
  unsigned char use_owner_inout = 0;
  int gauge_fit;
  int filter_on = 0;
  double filter_factor = 3.0;
  int excluded_count = 0;
  std::vector<unsigned char> excluded_flags;

 private:
  bool skipped(int i) const { return filter_on && i < static_cast<int>(excluded_flags.size()) && excluded_flags[i]; }
};

// Least-squares circle of planar points without the outliers: refits until the
// library rejects no further point. flags: n bytes, 1 = left out (in and out).
// Returns 1 with the results, 0 when fewer than 3 points remain or the library fails.
int filtered_circle_fit(double** points, double** vectors, const double* radii, int n, int* used,
                        unsigned char* flags, double* centre, double* radius, double factor, double* maxDev,
                        double* minDev, double* formValue, int startValues, int compensate);
