#pragma once

// Small vector and matrix kernels of the numeric library. Vectors are plain double
// arrays, matrices row-pointer matrices (alloc.h); indices from 0. No kernel
// allocates.

#include <cstdint>

// Sink of the library's diagnostics: discards them, so that no numeric text ever
// reaches the operator and the caller carries on.
void numeric_message(const wchar_t* format, ...);

void copy_Dmatrix(int rows, int cols, double** src, double** dst);
int copy_Dtrimatrix(int n, double** src, double** dst);   // returns the bytes copied

// Euclidean norm accumulated with rescaling, so that tiny and huge entries neither
// underflow nor overflow; 0 for n < 1.
double vec_norm(int n, const double* x);
double vec_norm_sq(int n, const double* x);
double vec_dot(int n, const double* x, const double* y);
double vec_distance(int n, const double* x, const double* y);
void vec_copy(int n, const double* src, double* dst);
void ivec_copy(int n, const int32_t* src, int32_t* dst);
void vec_zero(int n, double* x);
void mat_zero(int rows, int cols, double** a);
// Divides x by its norm unless the norm is 0 or 1; returns the norm.
double vec_normalize(int n, double* x);
double vec_mean(int n, const double* x);   // compensated summation, n >= 1
void mat_column_means(int rows, int cols, double** a, double* means);
// Returns the sum of the weights; means[j] = weighted sum of column j / that sum.
double weighted_column_means(int rows, int cols, double** a, const double* w, double* means);
void cross3(const double* a, const double* b, double* out);
double argmax_abs(int n, const double* x, int* index);

// Real roots of a t^2 + b t + c = 0; returns how many were stored (0, 1 or 2).
int quadratic_roots(double a, double b, double c, double* r1, double* r2);
// Real roots of a t^3 + b t^2 + c t + d = 0 into roots[]; returns their count.
int cubic_roots(double a, double b, double c, double d, double* roots);

void mat_vec_mult(int m, int n, double** a, const double* x, double* y);     // y = A x
void mat_t_vec_mult(int m, int n, double** a, const double* x, double* y);   // y = A^T x
void mat_mult(int m, int k, int n, double** a, double** b, double** c);      // C = A B
void mat_t_mat_mult(int k, int m, int n, double** a, double** b, double** c);  // C = A^T B
void mat_mat_t_mult(int m, int k, int n, double** a, double** b, double** c);  // C = A B^T

// Plane rotation with c*a + s*b = r and c*b - s*a = 0; returns r.
double givens_rotation(double a, double b, double* c, double* s);
