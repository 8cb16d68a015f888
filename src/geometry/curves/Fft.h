#pragma once

// Mixed-radix fast Fourier transform of complex data held in two arrays (real and
// imaginary parts), in place, for any length whose factor table has at most 11
// factors (powers of two up to 2^22). Large prime factors go through Bluestein's
// method, so every length costs O(n log n).
//
// X[k] = sum_j x[j] exp(s 2 pi i j k / N) with s the sign of iSign; no scaling.
// Work storage persists between transforms until fft_release.

// Transforms the dimension of length nPass of nTotal complex values whose elements
// of that dimension are nSpan / nPass apart; |iSign| is the stride between
// consecutive complex values in re and im. maxFactors and maxPerm size the work
// storage (grown when a length needs more). 0, or -1 with a message on the standard
// error stream.
int fftradix(double* re, double* im, int nTotal, int nPass, int nSpan, int iSign, int maxFactors, int maxPerm);
// Every dimension of dims (ndim of them; ndim 0: up to the first 0 entry; dims null:
// one dimension of length ndim). scaling: 0 or 1 none; -1 <= s < 0 divide by the
// total; below -1 divide by its square root; other positive values divide by that.
int fftn(int ndim, const int* dims, double* re, double* im, int iSign, double scaling);
void fft_release();
// Smallest power of two not below n; exponent receives its exponent.
int fft_size_pow2(int n, int* exponent);
// The factor table of n (at most 11 entries); returns the count, or -1 when more
// factors would be needed.
int fft_factor(int n, int* factors);
