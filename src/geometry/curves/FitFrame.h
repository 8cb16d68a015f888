#pragma once

// The normalised frame of the curve and surface fits: centroid at the origin, the
// best-fit plane's normal on +z (spatial data), coordinates scaled to at most 2.
// A point p goes to the frame as R (p - centroid) / s and back as s R^T q + centroid.

// Moves the points (count rows of dim doubles) into the frame; returns the sum of
// squared distances from the best-fit plane (divided by s^2 when scaled; 0 in the
// plane). orientFlag in: 1 orients the normal to orientRef; out: -1 when the normal
// and orientRef are more than about 37 degrees apart. scale in: 1 keeps the data
// unscaled, any other value chooses the scale; out: the scale used. R (3 x 3 row
// pointers) is needed for dim 3 only.
double fitnorm(int count, int dim, double** points, double* normalOut, double* centroidOut, double** R,
               int* orientFlag, double* scale);
void fitdenorm(int count, int dim, double** points, const double* centroid, double** R, double scale);
void netdenorm(int uLast, int vLast, double** xRows, double** yRows, double** zRows, const double* centroid,
               double** R, double scale);
// fitnorm in three dimensions with orientation, then orientRef = R orientRef, then a
// deterministic jitter of about 1e-10.
double surfnorm(int count, double** points, double* centroidOut, double** R, double* scale);
// Reseeds the run time's generator with 1 and adds rand() * amplitude / 32767 to
// every coordinate (1e-10 / 32767 per unit of rand() when amplitude is 0).
void jitter(int count, double** points, int dim, double amplitude);

// fitnorm after the jitter of amplitude 0; returns the RMS distance from the plane,
// sqrt(residual / (count - 5)), when count > 5, else the residual.
double fitnorm_rms(int count, int dim, double** points, double* normalOut, double* centroidOut, double** R,
                   int* orientFlag, double* scale);
// fitdenorm, then the plane fit's storage is released.
void fitdenorm_release(int count, int dim, double** points, const double* centroid, double** R, double scale);

// The process-wide orientation reference, initially (0, 0, 1).
double* fit_orient_ref();

// Rotation axis and angle taking the unit vector n onto +z, and the matrix of an
// axis and angle.
double fit_axis_to_z(const double* n, double* axis);
void fit_axis_matrix(const double* axis, double angle, double** R);
// Radius of the circle through P[0], P[1], P[2] (dim 3 or 2), its centre and unit
// normal; -1 when the points are collinear.
double fit_circle3(int dim, double** P, double* centre, double* normal);
