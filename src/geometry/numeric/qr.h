#pragma once

// Householder QR with column pivoting and the least-squares solves built on it.
// A is an m x n row-pointer matrix, overwritten: rows i..m-1 of column i keep the
// reflection vector v_i (H_i = I - v_i v_i^T / beta[i]) and the rows above the
// diagonal keep R; rdiag[i] = R[i][i]; perm[i] = input column now in position i.
// Not reentrant: the column norms live in a static work array.

// Factorises the first min(m, n) columns; returns the numerical rank against the
// relative tolerance tol (tol^2 times the largest squared column norm).
int qr_pivot(int m, int n, double** A, double* beta, double* rdiag, int* perm, double tol);
void free_qr_workspace();

// Applies the first rank reflections to the m-vector b (b := Q^T b).
void qr_apply_qt(int rank, int m, double** A, const double* beta, double* b);
// Solves R x = b over the leading rank entries.
void qr_back_solve(double** A, const double* rdiag, int rank, double* x, const double* b);

// min |A x - b| for m >= n. With refactor 0 the factorisation of an earlier call is
// reused. b receives the solution in b[0..n-1] in input column order; *rss the
// residual sum of squares. Returns 0.
int lsq_qr_solve_ex(int refactor, int m, int n, double** A, double* b, double tol, double* rss, int* rank,
                    double* beta, double* rdiag, int* perm);
// The same with static work arrays; returns the numerical rank.
int lsq_qr_solve(int m, int n, double** A, double* b, double tol, double* rss);
void free_lsq_workspace();
