#pragma once

// Reference circles of a planar point set: least squares (by the form-fitting
// library's Circle2D), minimum circumscribed (by a farthest-point iteration) and
// maximum inscribed (the largest empty circle of the Voronoi sweep inside the
// minimum circumscribed circle).

#include "geometry/numeric/voronoi.h"

enum ReferenceCircleCriterion {
  BF_MATH_LEAST_SQUARES = 0,
  BF_MATH_MAX_INSCRIBED = 2,
  BF_MATH_MIN_CIRCUMSCRIBED = 3,
};

// Circle2D of the form-fitting library: (count, rows of x y, second set or null,
// centre out, radius out, approximation code) -> -1 on failure. The library
// registers it at start-up; without it the least-squares criterion fails.
using Circle2DFunction = int (*)(int count, double** points, double** second, double* centre, double* radius,
                                 int approximation);
void reference_circle_set_circle2d(Circle2DFunction fn);

// points: n pointers to (x, y). Returns 1, or -1 on failure (no least-squares circle;
// no Voronoi vertex inside the minimum circumscribed circle, radius then +inf).
// An unknown criterion works as 2 and writes nothing.
int reference_circle(double** points, int n, int criterion, double* centre, double* radius);

// Moves (cx, cy) to the centre of the smallest circle around the n points; returns
// the pass count. x and y are not changed.
int min_circumscribed_circle(int n, const double* x, const double* y, double* cx, double* cy, double* R);

struct CircleResult {
  double x = 0, y = 0, r = 0;
};

class CircleCriteriaSolver {
 public:
  CircleCriteriaSolver(int n, int criterion);
  // Takes one tracked block of sites from the sweep, sorted, duplicates dropped.
  int load_circle_sites(double** points);
  int solve_circle_criterion();
  void result(int criterion, double* centre, double* radius) const;
  VoronoiSweep& sweep() { return sweep_; }

 private:
  int n_;
  SweepPoint* sites_ = nullptr;
  bool leastSquares_, minCircumscribed_, maxInscribed_;
  CircleResult ls_, mc_, mi_;
  VoronoiSweep sweep_;
};
