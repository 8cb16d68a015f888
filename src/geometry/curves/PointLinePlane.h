#pragma once

// Points, directions (three doubles) and planes (a, b, c, d: a x + b y + c z + d = 0)
// in space. Not reentrant: the line kernels build their planes in module scratch.

double pdist3(const double* a, const double* b);
double* vadd3(double* out, const double* a, const double* b);
double* vcross3(double* out, const double* a, const double* b);
double vdot3(const double* a, const double* b);
double vlen3(const double* a);
double vinvlen3(const double* a);   // no guard against a zero vector
// Unit normal; null (and a zero normal) when |n| < 1e-12. d is never changed.
double* plane_normalise(double* plane);
double plane_eval(const double* p, const double* plane);
double* lerp3(double* out, const double* a, const double* b, double t);
// Where the line through p0 and p1 meets the plane; null (out zeroed, a message on
// the standard error stream) when the line is parallel to it or lies in it.
double* int_line_plane(double* out, const double* p0, const double* p1, const double* plane);
double* int_line_dir_plane(double* out, const double* p, const double* v, const double* plane);
double* plane_from_dirs(double* plane, const double* u, const double* v, const double* p);
// Closest points of p1 + s d1 and p2 + t d2: 0 parallel, 1 the lines meet, 2 skew.
int line_line_closest(double* out1, double* out2, const double* p1, const double* d1, const double* p2,
                      const double* d2);
int axis_line_closest(const double* axisPoint, const double* axisDir, const double* p, const double* v,
                      double* outAxis, double* outLine, double* dist);
