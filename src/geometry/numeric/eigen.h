#pragma once

// Cholesky factorisation and solves, and the symmetric eigenproblem by Householder
// tridiagonalisation and implicit QL sweeps. Matrices are n x n row-pointer
// matrices in full storage.

// A = L L^T in place, L in the lower triangle; a column whose diagonal is not
// positive is left unchanged. Returns the number of such columns.
int cholesky_decomp(int n, double** A);
// L X = B for n right-hand-side columns; the _t form reads B transposed.
void chol_forward_solve(int n, double** L, double** X, double** B);
void chol_forward_solve_t(int n, double** L, double** X, double** B);
// L^T X = B.
void chol_back_solve(int n, double** L, double** X, double** B);

// Reduces A to tridiagonal form (A[i][i], A[i][i+1]); V (or null) is multiplied
// from the right by each reflection. Not reentrant (static work vectors).
void householder_tridiagonalize(int n, double** A, double** V);
// Eigenvalues of the tridiagonal matrix (d, e with e[i] between i and i+1) into d;
// the rotations are applied to the columns of V when given.
void tridiagonal_ql(int n, double* d, double* e, double** V);
// Eigenvalues into lambda and unit eigenvectors into the columns of V (or null).
// order > 0: decreasing; order < 0: decreasing absolute value; 0: as found.
void sym_eigen(int n, double** A, double** V, double* lambda, int order);
