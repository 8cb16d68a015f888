#pragma once

// Knot insertion and removal, splitting, cutting, joining, chaining, opening,
// closing and splicing of cubic B-spline curves. Refusals and warnings go to the
// standard error stream; the curves are then left as they were.

struct SplineCurve;
struct CurveList;

// Control points after inserting u r times (u in span k, already present s times,
// s 0 or 1). Writes n + r + 1 points; in and out arrays may be the same. Closed
// curves index the written points modulo n + r - 2 and repeat the first three.
void knot_insert_points(int dim, int n, int r, double u, int s, int k, const double* knots, const double* inX,
                        const double* inY, const double* inZ, double* outX, double* outY, double* outZ,
                        int closed);
// Whole insertion on arrays (out arrays sized for n + r + 1 points, n + r + 5
// knots; may be the inputs). Updates n; returns the index of the first knot equal
// to u. At a domain end nothing is inserted and a warning is written.
int knot_insert_arrays(const double* knotsIn, double* knotsOut, int dim, int* n, int r, double u, int k,
                       const double* inX, const double* inY, const double* inZ, double* outX, double* outY,
                       double* outZ, int closed);
int curve_insert_knot(SplineCurve* curve, double u, int r);

// Removes knots[|index|] (multiplicity s, last copy at |index|) at most `times`
// times while the curve moves by at most 1e-12; a negative index removes without
// the test. Returns the number removed.
int curve_remove_knots(SplineCurve* curve, int times, int index, int s);
int curve_remove_knot_once(SplineCurve* curve, int index);

// The curve keeps [knots[3], u]; the returned piece (in the list when given) is
// [u, end]. Closed curves are refused (no result).
SplineCurve* curve_split(SplineCurve* curve, double u, CurveList* list);
void curve_split_arrays(int k, int dim, int n, double u, double** knots, double** x, double** y, double** z,
                        double** knots2, double** x2, double** y2, double** z2);
// The open piece between u0 < u1 as a new curve; the source is not changed.
SplineCurve* curve_segment(const SplineCurve* curve, double u0, double u1, CurveList* list);
void curve_join(SplineCurve* a, const SplineCurve* b);
void curve_chain(SplineCurve* a, SplineCurve* b);
void curve_open(SplineCurve* curve);
void curve_close(SplineCurve* curve);
void curve_splice(SplineCurve* piece, SplineCurve* target, double a, double b, int* first, int* last);
