#pragma once

// Small building blocks on plain double arrays, and the offset of an edge or
// corner of planes.

void vec_add_scaled(int n, double a, const double* x, double* y);   // y += a x
void vec_add(int n, const double* a, const double* b, double* out);  // out may be a or b
void vec_sub(int n, const double* a, const double* b, double* out);
void vec_scale(int n, double a, double* x);
// Smallest absolute value and the index of its first occurrence (n >= 1).
double argmin_abs(int n, const double* x, int* index);
// Real roots of a t^2 + b t + c = 0; a discriminant with |D| < 4 tol^2 a^2 counts
// as a double root. Returns the count stored.
int quadratic_roots_tol(double a, double b, double c, double* r1, double* r2, double tol);
void insertion_sort(int n, double* x);
// The point at distance dist from two (count 2) or three planes through p with unit
// normals na, nb, nc, and its signed distance from p. 0 on success, 1 when the
// normals are degenerate.
int offset_corner(int count, const double* p, double dist, const double* na, const double* nb, const double* nc,
                  double* out, double* signedDist);
