#pragma once

// Convex quadratic programming by the dual active-set method:
//   minimise 1/2 x^T C x + d^T x
//   subject to A_j x + b_j = 0 (j < ME), A_j x + b_j >= 0 (ME <= j < M), xl <= x <= xu.
// Constraint numbers (1-based): 1..M general, M + i the lower bound of variable i,
// M + N + i its upper bound. u[k - 1] is the multiplier of constraint k when it is
// active at the solution, else 0.
//
// iwork[0] == 1 on entry: C is factorised here (its diagonal raised first when it is
// not safely positive definite). Otherwise the upper triangle of C holds R with
// C = R^T R. A last diagonal element C[NMAX-1][NMAX-1] of exactly 0 is replaced by
// eps, and stays so.
//
// Returns 0 solved, 1 iteration limit 40 (M + N), 2 insufficient accuracy, 5 a work
// array too small, 10 + k constraint k inconsistent.
int qp_solve(int M, int ME, int MMAX, int N, int NMAX, int MNN, double** C, const double* d, double** A,
             const double* b, const double* xl, const double* xu, double* x, double* u, double* work, int lwork,
             int* iwork, int liwork, double eps);
// The length of work qp_solve needs.
int qp_work_length(int M, int MMAX, int NMAX);
