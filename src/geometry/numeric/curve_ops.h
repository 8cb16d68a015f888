#pragma once

// Operations on whole cubic B-spline curves and surfaces: plane crossings, box
// clipping, trimming at a parameter, a straight curve, and span-local point and
// tangent.

struct SplineCurve;
struct CurveList;

// dist[i] = normal . P_i - normal . point for the n + 1 control points (dim
// coordinates); returns the number of crossing parameters stored in roots.
int curve_plane_crossings(int dim, const double* normal, const double* point, int n, const double* u,
                          const double* x, const double* y, const double* z, double* dist, double* roots);
int curve_plane_crossings_rec(const double* normal, const double* point, const SplineCurve* curve, double* dist,
                              double* roots);
// Pieces of the curve strictly inside the box lo < p < hi, each a new curve added to
// the list and stored in pieces (room for 2 dim + 1 of them). Returns their count.
int clip_curve_box(const double* lo, const double* hi, const SplineCurve* curve, CurveList* list,
                   SplineCurve** pieces);
// The straight segment from a to b at uniform speed (n = 3, knots 0,0,0,0,1,1,1,1).
SplineCurve* line_curve(int dim, const double* a, const double* b, CurveList* list);

// Keep [t, ...) when u[3] < t < u[4]; the first four control points and u[0..3] change.
void trim_curve_start(int dim, double* u, double t, double* x, double* y, double* z);
// Keep (..., t] when u[n] < t < u[n+1]; the last three control points and u[n+1..n+4] change.
void trim_curve_end(int dim, int n, double* u, double t, double* x, double* y, double* z);
void trim_surface_start(int nu, int nv, double* U, double* V, double tu, double tv, double** X, double** Y,
                        double** Z);
void trim_surface_end(int nu, int nv, double* U, double* V, double tu, double tv, double** X, double** Y,
                      double** Z);
void trim_surface(int nu, int nv, double* U, double* V, double su, double sv, double eu, double ev, double** X,
                  double** Y, double** Z);
// The curve code's option that leaves surfaces untrimmed in u.
void trim_surface_suppress_u(int suppress);

// Point and first derivative at t on span k from the second de Boor level.
void bspline_point_tangent3(const double* u, const double* x, const double* y, const double* z, double t, int k,
                            double* tangent, double* point);
void bspline_point_tangent2(const double* u, const double* x, const double* y, double t, int k, double* tangent,
                            double* point);

// The de Boor triangle of span k at t as a 6 x 4 table over control points k-3..k
// (rows: the three first-level points, the two second-level points, the curve
// point), applied to the control values: out* receive the six values per coordinate.
void span_table_values3(int n, const double* u, double t, int k, const double* x, const double* y, const double* z,
                        double* outX, double* outY, double* outZ);
void span_table_values2(int n, const double* u, double t, int k, const double* x, const double* y, double* outX,
                        double* outY);
void free_span_table();
