#pragma once

// Rank-revealing least squares with a kept factorisation, the rotation of a
// parameter vector, column scaling of a Jacobian and an overflow-safe norm.

// Solves min |A x - b| by pivoted QR with the rank decided against tol.
// mode > 0: factorise A (overwritten) and solve; mode < 0: factorise only;
// mode 0: solve with the factorisation kept from the last factorising call.
// On a solve b[0..n-1] receives x in the order of A's columns (components past
// the rank are 0) and *rss the residual sum of squares. Returns the rank.
int lsq_rank_solve(int mode, int m, int n, double** A, double* b, double tol, double* rss);
// The factorisation kept by lsq_rank_solve: reflection scalars, diagonal of R,
// column permutation and rank (for callers that apply it themselves).
void lsq_rank_factors(const double** beta, const double** rdiag, const int** perm, int* rank);

// R(q) for d = 2 (q[0] an angle in radians) or d = 3 (q a Cayley vector at half
// scale). Returns 1, or 0 with a message for any other d (R is not written).
int Qfunc(int d, const double* q, double** R);

// D[i] = 1 / |column i of J| over m rows; a column with sum of squares below 1e-16
// is scaled as if its sum were 1e-16.
void compscale(int m, int n, double** J, double* D);
void scale_columns(int m, int n, double** J, const double* D);

// Euclidean norm by the level-1 BLAS scheme: no overflow or underflow.
double blas_norm(int n, const double* x);

double dsquare(double x);
int dsign(double x);                        // 1, -1, or 0 for 0
double dsign_transfer(double x, double y);  // |x| with the sign of y (negative for y < 0)
int dsign_tol(double x);                    // sign with a dead band of 1e-12
