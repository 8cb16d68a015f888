#pragma once

// Geometric circle (d = 2) and sphere (d = 3) fits by Gauss-Newton on the
// residuals r_j = R - |p_j - c| (positive inside). Points are rows of d doubles.

// Start radius and centre: the circle through three points (-1 when collinear),
// else the mean of the points and their mean distance from it.
double circle_start_estimate(int count, int d, double** points, double* c);
// RMS of the residuals; -1 after 30 iterations without convergence or without points.
double fit_circle_sphere(int count, int d, double** points, double* c, double* R, int* iterations);
// mask[k] != 0: centre coordinate k (k < d) or the radius (k = d) is fitted.
// RMS; -1 without convergence; -2 when there are fewer points than free parameters.
double fit_circle_sphere_masked(int count, int d, double** points, double* c, double* R, const int* mask,
                                int* iterations);
// |q - c| - R (positive outside); the nearest point on the circle or sphere in foot
// when flag is set. circle: c[0..d-1] then R.
double circle_sphere_distance(int, int d, const double* circle, const double* q, int, double* foot, int flag);
