#pragma once

// Packed-array forms, power-basis span polynomials, real roots of scalar cubic
// B-splines, and knot insertion (see bspline.h for the curve layout).

// P packs x[0..n], y[0..n] (and z[0..n] for dim 3) one after the other.
void bspline_eval(int dim, const double* P, int n, const double* u, double* t, double* out, int periodic);
void bspline_deriv(int dim, const double* P, int n, const double* u, double t, double* out);

// f(t) = out[0] t^3 + out[1] t^2 + out[2] t + out[3] on span k, in the global parameter.
void bspline_span_poly(const double* u, const double* c, int k, double* out);
// The same for every span 3..n, four coefficients per span.
void bspline_span_polys(int n, const double* u, const double* c, double* out);
// Sign changes in v[0..n-1], zeros ignored.
int sign_changes(int n, const double* v);
// Real roots of the scalar spline c[0..n], in increasing span order; returns their count.
int bspline_roots1(int n, const double* u, const double* c, double* roots);
// Inserts the knot t once; *n grows by one. u must have room for n + 6 knots and the
// coordinate arrays for n + 2 values (z only for dim 3).
void bspline_insert_knot(int* n, int dim, double* u, double t, double* x, double* y, double* z);
