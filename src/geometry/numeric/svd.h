#pragma once

// Singular value decomposition X = U S V^T of a real m x n matrix (Golub-Kahan-
// Reinsch: Householder bidiagonalisation, then implicitly shifted QR sweeps).
//
// x      m x n, destroyed (keeps the Householder vectors)
// s      min(m+1, n) singular values, non-negative; s[m] = 0 when m < n
// e      n, the superdiagonal left over (all 0 after convergence)
// u      m x m (tens digit 1) or m x min(m, n) (tens digit 2): left vectors as columns
// v      n x n: right vectors as columns (units digit 1)
// work   m doubles of scratch
// job    10*a + b: a = 0 no U, 1 full U, 2 thin U, 3 d := U^T d instead of U;
//        b = 1 V wanted. Codes 1 and 11 are the ones in use.
// sort   non-zero: singular values from largest to smallest
// d      m doubles, read and written for tens digit 3 only (may be null otherwise)
//
// Returns 0 when every value converged. Otherwise the (positive) index of the
// value that did not converge within 30 sweeps; the arrays are then intermediate
// and must not be used as a decomposition. Not reentrant.
int SVDM(double** x, int m, int n, double* s, double* e, double** u, double** v,
         double* work, int job, int sort, double* d);

void svd_bidiagonalize(double** x, int m, int n, double* s, double* e, double** u, double** v,
                       double* work, int job, double* d);
int svd_qr_iterate(int m, int n, int ncu, double* s, double* e, double** v, double** u,
                   int wantd, int wantu, int wantv, int sort, double* d);

// Replaces the 3 x 3 matrix by U V^T of its decomposition (the nearest rotation or
// reflection). Returns 1, or 0 and leaves the matrix as it was when the
// decomposition fails.
int orthonormalize3(double** a);

// Applies the stored left reflections k-1 down to 0 of a reduced x to the m-vector d.
void svd_apply_u(int k, int m, double** x, double* d);

// x = V * (c[i] / s[i]) over the leading i with s[i] > tol (s sorted decreasing);
// returns the sum of squares of the remaining c[i], i < n.
double svd_solve(int n, double** v, const double* s, const double* c, double* x, double tol);
void free_svd_solve_workspace();
