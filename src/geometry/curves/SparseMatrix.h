#pragma once

// Compressed-column sparse matrices for the curve fit's Jacobian and the sparse
// Levenberg-Marquardt step that solves (J^T J + lambda D^2) s = g with an LDL^T
// factorisation.

struct SparseMatrix {
  int rows = 0;
  int cols = 0;
  int capacity = 0;        // length of rowIndex and values
  int kind = 0;            // 0 Jacobian, 5 LDL factor, 9 lower / 10 upper triangle of A^T A
  int* colStart = nullptr; // cols + 1
  int* rowIndex = nullptr; // ascending within a column
  double* values = nullptr;
};

// Null when an allocation fails. Capacity 0 allocates no entry arrays.
SparseMatrix* sp_new(int rows, int cols, int capacity, int kind);
void sp_free(SparseMatrix** m);
// Grows (or shrinks) the entry arrays to capacity; returns 0, or 1 when out of memory.
int sp_reserve(SparseMatrix* m, int capacity);

// Products over the entries of rows below rowLimit.
void sp_mult(const SparseMatrix* A, const double* x, double* y, int rowLimit);       // y = A x
void sp_mult_add(const SparseMatrix* A, const double* x, double* y, int rowLimit);   // y += A x
void sp_tmult(const SparseMatrix* A, const double* x, double* y, int rowLimit);      // y = A^T x
void sp_tmult_add(const SparseMatrix* A, const double* x, double* y, int rowLimit);  // y += A^T x
double sp_col_dot(const SparseMatrix* A, int j, int k);
// H = upper (kind 10) or lower (kind 9) triangle of A^T A; at most H's capacity entries.
void ata_upper(const SparseMatrix* A, SparseMatrix* H);
void ata_lower(const SparseMatrix* A, SparseMatrix* H);
// 1 rows or cols differ, 2 capacities differ, 3 kinds differ, else copies and returns 0.
int spcopy(const SparseMatrix* A, SparseMatrix* B);
// Factorises H (upper triangle) = L D L^T and overwrites b with H^-1 b. Returns n on
// success, else the column of the zero pivot.
int ldlsolve(int n, const SparseMatrix* H, double* b, SparseMatrix* L, double* d);

struct SparseLmSettings {
  double lambdaMin = 1e-10;
  double sigma = 0.75;
};
SparseLmSettings& sparselm_settings();
void sparselm_preset();        // sigma 0.75: the curve fit
void sparselm_preset_loose();  // sigma 0.5

// Upper-triangle entries of J^T J of a cubic curve fit's banded pattern.
int sparselm_capacity(int lastIndex, int closed, int dim, int optimiseKnots);
// 0: lambda at its floor with the step inside; 1: step length in [sigma delta,
// delta]; 254: 30 passes without settling; -2: zero pivot. D: the variable scaling
// (used when FitOptions.scaleVariables is set).
int sparselm(int n, const SparseMatrix* J, const double* g, double* s, double* D, double delta, double* stepNorm,
             double* lambda, double* predicted, int recompute, int restart);
void sparselm_release();
