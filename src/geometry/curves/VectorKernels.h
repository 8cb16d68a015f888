#pragma once

// Small kernels on plain arrays for the inner loops of the curve and surface fits.
// No allocation, no state (one cached constant aside). Norms never overflow or
// underflow: they accumulate in the phases of LINPACK's dnrm2. The real roots of a
// cubic are the numeric library's cubic_roots (kernels.h).

#include <cstdint>

void vswap(int n, double* x, double* y);
int imatcopy(int rows, int cols, int32_t** src, int32_t** dst);   // bytes copied
double vnorm(int n, const double* x);
double vnorm3(const double* x);
double vdot(int n, const double* x, const double* y);
double vdotdiff(int n, const double* x, const double* y, const double* z);   // sum (x - y) z
void vcross(const double* a, const double* b, double* out);
double vdist(int n, const double* x, const double* y);
double vdist2(int n, const double* x, const double* y);
double vunit3(double* x);   // former length; a zero vector stays
double vunit2(double* x);
int izero(int n, int32_t* p);
void mzero(int rows, int cols, double** m);
void imzero(int rows, int cols, int32_t** m);
double vmaxabs(int n, const double* x, int* idx);   // first of equal extremes
double vminabs(int n, const double* x, int* idx);
// |(P[k] - P[i]) x (P[j] - P[i])|: twice the triangle's area.
double tri_cross_norm(double** pts, int i, int j, int k);
// Smallest and largest signed angle (radians) of plane vectors about the middle one;
// 1 when a vector has length 0.
int angle_range2(int n, double** pts, double* lo, double* hi);
void vgather(int n, const int* idx, const double* src, double* dst);
