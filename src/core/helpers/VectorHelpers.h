#pragma once

// Free functions on arrays of three doubles (x, y, z): dot and cross products,
// normalisation, the mapping into and out of the six principal workplanes, polar
// conversion and the intersection of two lines in the plane. Functions with an input
// and an output array accept the same array for both (the input is read first).
//
// Workplane codes: 0 ZPLUS, 1 XPLUS, 2 YPLUS, 3 ZMINUS, 4 XMINUS, 5 YMINUS; any other
// code maps like ZPLUS. Polar triples are (radius, angle in degrees, height).

// a·b, summed as z·z' + y·y' + x·x'.
double dot(const double* a, const double* b);
// out = a × b normalised; returns the length before normalising. A zero product
// gives (0, 0, 1).
double cross(const double* a, const double* b, double* out);
// Scales v to unit length and returns the former length; a zero (or NaN) vector
// gets only its z set to 1.
double normalize(double* v);
// out = unit vector from `from` to `to`; returns the distance. Equal points give
// (0, 0, 1).
double cal_vec(const double* from, const double* to, double* out);
// Replaces v by the unit vector of its component perpendicular to n, keeping the
// side of the old v. The first argument is not read.
void square_up(void* unused, double* v, const double* n);

// Workplane coordinates (u, v, w) of part coordinates, and back.
void go_mm3(const double* in, double* out, int workplane);
void out_mm3(const double* in, double* out, int workplane);
// The polar convention of the rotary-table programs: cyclic axes, no sign change.
void riru_cart2pol(const double* in, double* out, int workplane);
void riru_pol2cart(const double* in, double* out, int workplane);
// Part coordinates to (radius, angle in degrees, height) in the workplane, and back.
void go_polar(const double* in, double* out, int workplane, int riru);
void out_polar(const double* in, double* out, int workplane, int riru);

// The angle of (x, y) in radians in (−π, π]; 0 for the origin.
double atan3(double x, double y);
// x to the integer power n with magnitudes clamped to [1e-99, 1e99].
double powi(double x, int n);
// Intersection of the line P1P2 with the line P3P4 in the plane, and the angle between
// them in degrees in [0, 180). Returns 1, or 0 (outputs zero) when a pair of points
// coincides or the lines are parallel.
int intpnt(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
           double* x, double* y, double* angle);
