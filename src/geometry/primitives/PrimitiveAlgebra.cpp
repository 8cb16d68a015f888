#include "geometry/primitives/PrimitiveAlgebra.h"

#include "geometry/primitives/CMVector.h"

bool normalizeTriple(const double* in, double* out) { return CMVector::normalize(in, out); }

void unitCrossTriple(const double* a, const double* b, double* out) {
  CMVector::cross(a, b, out);
  CMVector::normalize(out, out);
}

void matTimesTriple(const double* m, const double* v, double* out) {
  const double r[3] = {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
                       m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
  out[0] = r[0];
  out[1] = r[1];
  out[2] = r[2];
}

void matTransposeTimesTriple(const double* m, const double* v, double* out) {
  const double r[3] = {m[0] * v[0] + m[3] * v[1] + m[6] * v[2], m[1] * v[0] + m[4] * v[1] + m[7] * v[2],
                       m[2] * v[0] + m[5] * v[1] + m[8] * v[2]};
  out[0] = r[0];
  out[1] = r[1];
  out[2] = r[2];
}

void matTimesMat(const double* a, const double* b, double* c) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
}

void matTranspose(const double* m, double* t) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[j * 3 + i] = m[i * 3 + j];
}

void frameForward(const double* f, const double* p, double* out) {
  matTimesTriple(f, p, out);
  out[0] += f[9];
  out[1] += f[10];
  out[2] += f[11];
}

void frameBack(const double* f, const double* p, double* out) {
  const double d[3] = {p[0] - f[9], p[1] - f[10], p[2] - f[11]};
  matTransposeTimesTriple(f, d, out);
}
