#pragma once

// Dense linear algebra of the fits on row-pointer matrices (rows in one block):
// products, permuted copies, Givens and Householder least squares, a dense LDL^T
// solver, norms, allocators and text printers. No state.

// y[i] = sum_{j<m} w[j] A[j][i], i < n
void dm_tvec(int m, int n, double** A, const double* w, double* y);
void dv_scatter(int n, const int* idx, const double* x, double* y);   // y[idx[i]] = x[i]
void dm_mult(int m, int k, int n, double** A, double** B, double** C);      // C = A B
void dm_tmult(int m, int k, int n, double** A, double** B, double** C);     // C = A^T B, A is k x m
void dm_multt(int m, int k, int n, double** A, double** B, double** C);     // C = A B^T, B is n x k
void dm_gather_rows(int m, int n, const int* idx, double** A, double** B);
void dm_scatter_rows(int m, int n, const int* idx, double** A, double** B);
void dm_gather_cols(int m, int n, const int* idx, double** A, double** B);
void dm_scatter_cols(int m, int n, const int* idx, double** A, double** B);
void dm_transpose_scatter(int m, int n, const int* idx, double** A, double** B);   // B[j][idx[i]] = A[i][j]
void dm_scale_cols(int m, int n, const double* x, double** A, double** B);
void dm_scale_rows(int m, int n, const double* x, double** A, double** B);
void dm_sym_swap(int n, double** A, int c1, int c2);
void dm_sym_permute(int n, const int* idx, double** A, double** B);   // B = P A P^T

// Allocation with rows in one block; no rows (or length 0) gives null. freeOld
// releases what *m holds first.
double** dm_alloc(double*** m, int rows, int cols, int zero, int freeOld);
void dm_free(double*** m);
double* dv_alloc(double** v, int n, int zero, int freeOld);
void dv_free(double** v);
int* iv_alloc(int** v, int n, int zero, int freeOld);
void iv_free(int** v);

double dm_norm_frobenius(int m, int n, double** A);
double dm_norm1(int m, int n, double** A);

void print_dvec(const char* label, int n, const double* v);
void print_ivec(const char* label, int n, const int* v);
void print_dmat(const char* label, int m, int n, double** A);
void print_imat(const char* label, int m, int n, int** A);
int print_pattern(const char* label, int m, int n, double** A, int lowerOnly);

// c a + s b = r, -s a + c b = 0.
double givens(double a, double b, double* c, double* s);
void givens_rows(double** A, int i, int k, int col, int last, double c, double s, double r);
void givens_cols(double** A, int start, int end, int c1, int c2, double c, double s, double r);
// min |A x - b| (m >= n); x in b[0..n-1]; returns the residual sum of squares.
double givens_lsq(int m, int n, double** A, double* b);

// Householder QR with column pivoting in place; returns the rank against tol.
int qrpivot(int m, int n, double** A, double* beta, double* diagR, int* perm, double tol);
// min |A x - b| by qrpivot; x in b[0..n-1] in column order; returns the rank.
int lsqr_pivot(int m, int n, double** A, double* b, double tol, double* residualOut);
// As lsqr_pivot; with refactor 0 the factorisation of the last factorising call of
// this routine (same m, n and A) is reused.
int lsqr_pivot_reuse(int refactor, int m, int n, double** A, double* b, double tol, double* residualOut);
// As lsqr_pivot, but -1 when the rank is below min(m, n) (b then unchanged).
int lsqr_pivot_full(int m, int n, double** A, double* b, double tol, double* residualOut);

// Solves A x = b in place from A's lower triangle (A gets L below and D on the
// diagonal). 1 on a zero pivot, else 0.
int ldlt_dense_solve(int n, double** A, double* b);
