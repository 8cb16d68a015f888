#pragma once
// Small dense linear algebra of the form-fitting library: everything here works on
// fixed-size arrays on the stack and allocates nothing.

#include <cmath>

namespace sfit {

constexpr int kMaxParams = 8;

// Solves A x = b (n <= kMaxParams, A row-major n x n) by Gaussian elimination with
// partial pivoting; A and b are overwritten, x lands in b. Returns false when a
// pivot is below tiny times the largest entry.
bool SolveDense(int n, double A[kMaxParams][kMaxParams], double* b);

// Eigenvalues (ascending) and unit eigenvectors (columns of V) of a symmetric 3 x 3
// matrix by Jacobi rotations.
void SymmetricEigen3(const double A[3][3], double values[3], double V[3][3]);

// The same for a symmetric n x n matrix, n <= 10 (cyclic Jacobi).
void SymmetricEigenN(int n, const double A[10][10], double* values, double V[10][10]);

// Two unit vectors u, w with (u, w, v) right-handed and orthonormal; v must be unit.
void PerpendicularBasis(const double* v, double* u, double* w);

inline double Dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double Norm3(const double* a) { return std::sqrt(Dot3(a, a)); }
// Scales to unit length; returns the former length (0 leaves the vector as it is).
double Normalize3(double* a);
inline void Cross3(const double* a, const double* b, double* out) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

}  // namespace sfit
