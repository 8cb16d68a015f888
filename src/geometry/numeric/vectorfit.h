#pragma once

// Method 1 of the best-fit engine: the motion that makes the deviations measured
// along each item's vector small, sum w_k (v_k . (R y_k + t - x_k))^2. Works on the
// engine's workspace (bestfit_workspace.h); d = 3, or 2 for the first two
// coordinates only.

// Translation only; R = I. Returns 1.
int vector_fit_translation(int d);
// T[k] = Rm Y0[k] - c with c the least-squares offset along the vectors (in
// c[0..d-1] on return; c holds m doubles). Returns 1.
int vector_translation_solve(int d, double** Y0, double** X0, double** V, double** Rm, double** T, double* c,
                             double* rms, int mode);
// Rotation and translation by the rigid Levenberg-Marquardt fit. 1 converged, 0
// iteration limit or fewer than two items.
int vector_fit_levmq(int d);
// Rotation about a centre (nominal centre, then measured centre at [3..5]). 1, or 0
// without convergence.
int vector_fit_rotation(int d, const double* centre);
// Trust-region loop over the p rotation parameters q (in/out). Returns the
// iterations used, or -1 on a failed evaluation or after 200 iterations.
int trust_region_fit(int d, int m, int p, double* q, double* rss, double* rd, double* lambda, double* gradient);
int rotation_residuals(int d, int m, const double* q, double* r, double* rss);
int rotation_jacobian(int d, int m, int p, const double* q, double** J);
// Shifts the nominal and then the measured positions of the used items by the
// least-squares offset along the item vectors (so that neither set has a common
// offset along them). Returns the rank of the vectors.
int vector_centre_positions(int d);
