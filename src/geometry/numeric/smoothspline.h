#pragma once

// Natural cubic smoothing spline of an ordered run of points over a parameter,
// per coordinate, with the smoothing chosen by generalised cross-validation.
// Band matrices of half-bandwidth 2 are three rows of k doubles:
// band[j][i] = X[i][i + j].

// t[0] = 0, t[i] = t[i-1] + |p_i - p_{i-1}|. 0, 1 when two consecutive points
// coincide (t filled up to there), 2 when the total length is 0.
int chord_length_parameters(int count, int d, double** points, double* t);

// mode 0: choose the smoothing value p by minimising the score over log10 p in
// [-12, 6]; mode >= 2: use the given p. g and gamma (n x d, the caller's) receive
// the smoothed points and the second derivatives at every parameter. sigma, rms and
// oneMinusTau describe the fit. Returns the number of score evaluations (0 for a
// given p and for n < 4 or d <= 0, where nothing is done). t may be moved apart
// by 1e-8 where it does not increase.
int fit_smoothing_spline(int mode, int n, int d, double* t, double** y, double** g, double** gamma, double* p,
                         double* sigma, double* rms, double* oneMinusTau);

// Value of the spline (g, gamma over t) at x into out[0..d-1].
void spline_evaluate(int n, int d, const double* t, double** g, double** gamma, double x, double* out);
// i with t_i <= x < t_{i+1}: x >= t_hi gives hi - 1, x <= t_lo gives lo.
int find_interval(int lo, int hi, const double* t, double x);

void band_ldlt_decomp(double** B, int c, int k);
void band_ldlt_solve(double** B, int c, int k, double* b);
void band_inverse(double** B, double** S, int c, int k);
double band_trace_product(double** P, double** Q, int c, int k);
