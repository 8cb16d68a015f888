#pragma once

// Vectors and matrices of the numeric library.
//
// A vector is a plain array indexed from 0. A matrix is an array of row pointers
// over one contiguous row-major block (row[i] = row[0] + i*cols), so row 0 is the
// block itself. A lower-triangular matrix of order n has row i of i+1 entries, its
// rows packed in one block of n(n+1)/2 doubles.
//
// Two families that are never mixed:
//  - new_*: language array allocation; the caller releases a matrix with
//    delete[] m[0]; delete[] m; and a vector with delete[] v.
//  - calloc_/realloc_/resize_/free_*: runtime heap, zero-filled on creation,
//    released only through the free_ routines. Heap exhaustion throws
//    std::bad_alloc; the layouts above always hold.

#include <cstdint>

double* new_Dvector(int n, int zero);
double** new_Dmatrix(int rows, int cols, int zero);
double** new_Dtrimatrix(int n, int zero);

int32_t* calloc_Ivector(int n);
double* calloc_Dvector(int n);
void free_Ivector(int32_t** v);
void free_Dvector(double** v);
int realloc_Ivector(int32_t** v, int n);   // zero-fills all n; returns 0
void realloc_Dvector(double** v, int n);   // zero-fills all n
void resize_Ivector(int32_t** v, int n);   // keeps the first min(old, n)
void resize_Dvector(double** v, int n);

int32_t** calloc_Imatrix(int rows, int cols);
double** calloc_Dmatrix(int rows, int cols);
double** calloc_Dtrimatrix(int n);
void free_Imatrix(int32_t*** m);
void free_Dmatrix(double*** m);
void realloc_Dmatrix(double*** m, int oldRows, int oldCols, int rows, int cols);
// As realloc_Dmatrix without the zero fill: the old block keeps its contents as a
// flat sequence, so elements move when the column count changes.
void resize_Dmatrix(double*** m, int oldRows, int oldCols, int rows, int cols);
void realloc_Dtrimatrix(double*** m, int oldOrder, int n);

// Matrices whose rows are separate allocations.
int32_t** calloc_Irowmatrix(int rows, int cols);
double** calloc_Drowmatrix(int rows, int cols);
double** calloc_Dtrirows(int n);
void realloc_Dtrirows(double*** m, int oldOrder, int n);
void free_Irowmatrix(int32_t** m, int rows);   // the caller's pointer is left as it is
void free_Drowmatrix(double** m, int rows);
