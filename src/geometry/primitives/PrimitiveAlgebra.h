#pragma once

// Free functions of the primitive set on plain arrays: triples (x, y, z), 3x3
// matrices stored row by row, and frame arrays (a CMFrameRecord: R row by row, then t).

// Normalises `in` into `out` (may be the same array). A zero length leaves `out`
// unwritten and returns true (degenerate); otherwise returns false.
bool normalizeTriple(const double* in, double* out);
// The cross product of a and b, normalised as above, into out.
void unitCrossTriple(const double* a, const double* b, double* out);
// out = M v, and out = M^T v.
void matTimesTriple(const double* m, const double* v, double* out);
void matTransposeTimesTriple(const double* m, const double* v, double* out);
// c = a b; c may not alias a or b.
void matTimesMat(const double* a, const double* b, double* c);
// t = m^T; t may not alias m.
void matTranspose(const double* m, double* t);
// Frame array f: out = R p + t (frame to world), and out = R^T (p - t) (world to frame).
void frameForward(const double* f, const double* p, double* out);
void frameBack(const double* f, const double* p, double* out);
