#pragma once

// Ellipses (type 11: centre x0, y0; angle; semi-axes a along the angle, b across) and
// slots (type 9: centre x0, y0; angle of the segment; half-length L; radius r) fitted
// to points in the plane by the element minimiser.

// Both return the minimiser's status; the ellipse -1 when the direct conic start is
// no ellipse (points restored). Points (rows of two or more doubles) are moved and
// restored; foot receives the foot points.
int ellipse_fit(int n, double** points, double** foot, double* params, const int* freeFlags, const int* openFlags,
                double* sse, double* second, int startMethod, int footDigit);
int slot_fit(int n, double** points, double** foot, double* params, const int* freeFlags, const int* openFlags,
             double* sse, double* second, int footDigit);

// f = 1/2 (b^2 u^2 + a^2 v^2 - a^2 b^2) in the ellipse's own axes (u, v); f < 0 inside.
double ellipse_implicit(const double* point, const double* params);
double ellipse_gradient(const double* point, const double* params, double* gradient);
// Orthogonal distance from the start foot point on (foot receives it); -1 when the
// search fails.
double ellipse_distance(int dim, const double* params, const double* point, const double* startFoot, double* foot);
double ellipse_derivative(int dim, int nparams, const double* point, const double* foot, const double* params,
                          double* row);
double slot_distance(int dim, const double* params, const double* point, const double* startFoot, double* foot,
                     int flag);
double slot_derivative(int dim, int nparams, const double* point, const double* foot, const double* params,
                       double* row);
void slot_normalise(double* params);
void ellipse_moment_start(int n, double** points, double* a, double* b, double* theta, const int* openFlags);
int ellipse_project_axes(int n, double** points, double a, double b);
void ellipse_project_start(int n, double** points, double* a, double* b, double* theta, const int* openFlags,
                           int project);
