#pragma once

// Direct least-squares ellipse fit: the conic A x^2 + B xy + C y^2 + D x + E y + F = 0
// that minimises the algebraic distances under 4AC - B^2 = 1, and its geometric
// ellipse.

void alloc_conic_work();
void free_conic_work();
bool conic_work_allocated();

// points: n rows of x, y. coefficients receives (A..F) with A + C > 0. Returns the
// RMS of the algebraic distances, or -1 when no ellipse fits.
double fit_conic(int n, double** points, double* coefficients);
// (A..F) in, (semi-major, semi-minor, angle of the major axis in radians, centre x,
// centre y, F) out. 0 when converted, 1 when A <= 0 or C <= 0 (nothing changed).
int conic_to_ellipse(double* coefficients);
// Diagonalises [[a, b], [b, c]] by one rotation; a and c receive the diagonal.
double jacobi_rotation_2x2(double* a, double* c, double b, double* cosine, double* sine);
// Maps points on an ellipse (fitted by the registered ellipse fit) onto a circle;
// other modes than 2 also tilt the element fit's rotation to the plane in which a
// circle projects to that ellipse. foot: n rows receiving the foot points.
void circularize_points(int n, double** points, double** foot, int mode);
