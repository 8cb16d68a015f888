#pragma once

// Profile filters: the Gaussian profile filter (FFT convolution), kernel smoothing
// and a smoothing spline, for open profiles (lines), closed profiles (circles) and
// open arcs. Points are rows of three doubles.

// The features' entry. mode 0 open, 1 closed, 2 open arc. width: the cutoff
// wavelength (a length; for closed profiles an angle, 2 pi / undulations); 0 with a
// given halfWidth asks for width from it. spacing 0 asks for the mean spacing.
// 0 on success with countOut points in pointsOut (open profiles and arcs lose
// halfWidth points at each end), 1 on failure.
int profile_gauss(int count, int* halfWidth, double spacing, double* width, double** pointsIn, int* countOut,
                  double** pointsOut, int mode);
// Circular convolution of n values with the Gaussian weighting function of the
// cutoff. Returns the number of filtered values (n periodic, n - 2 halfWidth
// otherwise), 0 on failure; *weights receives the weighting array (malloc'ed; the
// caller frees it).
int gauss_fft_filter(int n, const double* values, double spacing, double cutoff, double* out, double** weights,
                     int powerOfTwo, int periodic, int halfWidth);

// Wrappers: 1, -1 (type neither 1 Gaussian nor 4 kernel), -3 (dim not 3), -4 (the
// filter failed). points receives the filtered points.
int circle_profile_filter(int* count, int dim, double** pointsIn, double** points, double* rmsFactor, int stretch,
                          int type, int* halfWidth, double spacing, double* width, double* rmsOut,
                          double* radiusOut, int kernel, int mode);
int line_profile_filter(int* count, int dim, double** pointsIn, double** points, double* rmsFactor, int stretch,
                        int type, int* halfWidth, double spacing, double* width, double* rmsOut, int kernel);
double circle_peak_valley(int count, double** points, double centreX, double centreY, double radius, int* peakIndex,
                          int* valleyIndex);
double line_peak_valley(int count, double** points, int* peakIndex, int* valleyIndex, double* sumSquares);

// Filter-set entries: the points (count rows) are replaced by the filtered points
// and count updated only on success (1); 0 without points.
int filter_circle_gauss(int* count, int* halfWidth, double spacing, double* width, double** points);
int filter_arc_gauss(int* count, int* halfWidth, double spacing, double* width, double** points);
int filter_line_gauss(int* count, int* halfWidth, double spacing, double* width, double** points);
int filter_kernel(int* count, int* halfWidth, double spacing, double* width, double** points, int kernelIndex,
                  int circle);
// exponent 0 chooses the smoothing itself and returns -log10 of it; otherwise the
// smoothing is 10^-exponent. 1 on success or without points, 0 below 4 points or
// when the points cannot be parameterised.
int filter_smoothing_spline(int count, double** points, double* exponent);
void filter_release();

// Jitters (1e-10), centres and turns the points (rows of dim doubles) so that their
// best-fit plane (dim 3) lies in x-y or their best-fit line (dim 2) along x. With
// *scale 1 on entry, coordinates above 2 in magnitude are divided by half the
// largest, which becomes *scale (else *scale is 1). Returns the fit's residual
// divided by the square of the scale. R: 3 x 3 row pointers.
double normalise_points(int count, int dim, double** points, double* centroid, double** R, double* scale);
void denormalise_points(int count, int dim, double** points, const double* centroid, double** R, double scale);
