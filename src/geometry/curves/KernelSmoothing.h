#pragma once

// Profiles seen by the profile filters, and kernel smoothing (a Nadaraya-Watson
// estimate on a uniform grid).
//
// Open profile: position = running chord length in x-y, value = z. Closed profile
// and open arc: radius and polar angle about the origin, the angles unwrapped to
// run strictly one way. Points are rows of three doubles.

// Running chord lengths over dim coordinates; 1 when the total is non-zero, else 0.
int chord_params(int count, int dim, double** points, double* out);
// 0, or 1 when the unwrapped angles run more than a full turn past the first.
int polar_profile(int count, double** points, double* radii, double* angles);
// Smooths a profile; returns the number of output points (count for a closed
// profile, count - 2 halfWidth for an open one), 0 when nothing was filtered.
// width: bandwidth (a length, an angle for circles); halfWidth in samples; both in
// and out; spacing 0 asks for the mean sample distance.
int profile_kernel(int count, double** pointsIn, double* width, int* halfWidth, double spacing, double** pointsOut,
                   int kernel, int closed);
// Kernel estimate over the samples (x_j, y_j) on gridCount points from gridStart to
// gridEnd; halfWidth receives the reach in samples.
void kernel_smooth(int nSamples, const double* x, const double* y, int kernel, double h, double gridStart,
                   double gridEnd, int gridCount, double* gridOut, double* valuesOut, int* halfWidth);

// The seven kernels in table order: uniform, triangular, Epanechnikov, quartic,
// triweight, Gaussian, cosine.
double kernel_uniform(double u);
double kernel_triangular(double u);
double kernel_epanechnikov(double u);
double kernel_quartic(double u);
double kernel_triweight(double u);
double kernel_gaussian(double u);
double kernel_cosine(double u);
using KernelFunction = double (*)(double);
extern const KernelFunction kKernelTable[7];
