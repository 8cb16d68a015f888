#pragma once

// The layer between the fit library's geometric elements and its minimiser: packing
// of the free parameters, the objective and Jacobian over a distance or derivative
// callback, and the start and orientation steps of lines, planes and circles.
//
// Parameter vectors have eight doubles; for cones and cylinders slot 7 carries the
// sign of the axis z component and is never fitted. The mask state (the free flags
// of one minimisation) is module-wide; one fit at a time.

#include "geometry/numeric/element_fit.h"

// Packs the free parameters, runs the element minimiser, unpacks the result. status
// receives the minimiser's result, which is also returned.
int fit_minimise_masked(int npoints, int nparams, int dim, double** points, double** foot, int type,
                        double* params, double* work, const int* freeFlags, double* sse, double* second,
                        int* status);
void mask_unpack(const double* packed, double* full);
void mask_pack(const double* full, double* packed);
int mask_free_count();
// The mask state of a minimisation (set by fit_minimise_masked).
void mask_set(int nparams, const int* freeFlags, const double* full);

// Whether the residual loop of cones and cylinders writes each point's foot point (the
// driver asks for them only when the caller wants them back). Default: written.
void fit_want_foot_points(bool wanted);
double fit_objective_sum(ElementDistance distance, int m, int d, const double* packed, double** points,
                         double** startFoot, double** footWork);
void fit_jacobian(ElementDerivative derivative, int m, int d, double** points, double** foot, const double* packed,
                  double* r, double* g, double* row, double** J);
// Turns the direction (params n .. 2n - 1) to point from the first to the last point.
void line_orient(int count, int n, double* params, double** points);
// Start direction and residual of a line through the centroid of centred points; -1
// when only one of the direction's spatial components is free.
double line_start_residual(int count, int dim, double** points, double* direction, const int* freeFlags);
double plane_start_residual(int count, double** points, double* normal, const int* freeFlags);
// The point nearest in least squares to K lines (points, unit directions); 0, or 1
// when the system is singular (outputs unchanged).
int lines_nearest_point(int K, int n, double** points, double** dirs, double* out, double* rms);
void fit_sse_report(int count, const FitElement* element, double** points, double** foot);
double cyl_point_distance(const double* point, const double* params);
double cone_point_distance(const double* point, const double* params);
double clamp_abs(double v, double m);
