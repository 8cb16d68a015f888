#include "geometry/curves/VectorKernels.h"

#include <cmath>
#include <cstring>

namespace {

const double kSmall = 8.232e-11;
const double kLarge = 1.304e19;

// dnrm2 over n values produced by f(i); returns the sum of squares as scale^2 * sum
// in *scale and *sum (scale 1 in the middle phase).
template <class F>
void dnrm2Phases(int n, F f, double large, double* scaleOut, double* sumOut) {
  int i = 0;
  while (i < n && f(i) == 0) ++i;
  double m = 0, s = 0;
  if (i == n) {
    *scaleOut = 0;
    *sumOut = 0;
    return;
  }
  // Small phase.
  s = 1;
  m = std::fabs(f(i));
  if (m <= kSmall) {
    ++i;
    for (; i < n; ++i) {
      const double v = std::fabs(f(i));
      if (v > kSmall) break;
      if (v > m) {
        s = 1 + s * (m / v) * (m / v);
        m = v;
      } else if (v != 0) {
        s += (v / m) * (v / m);
      }
    }
    if (i == n) {
      *scaleOut = m;
      *sumOut = s;
      return;
    }
    s = s * m * m;
  } else {
    s = 0;
  }
  // Middle phase.
  for (; i < n; ++i) {
    const double v = std::fabs(f(i));
    if (v > large) break;
    s += v * v;
  }
  if (i == n) {
    *scaleOut = 1;
    *sumOut = s;
    return;
  }
  // Large phase.
  const double v0 = std::fabs(f(i));
  s = (s / v0) / v0 + 1;
  m = v0;
  for (++i; i < n; ++i) {
    const double v = std::fabs(f(i));
    if (v > m) {
      s = 1 + s * (m / v) * (m / v);
      m = v;
    } else {
      s += (v / m) * (v / m);
    }
  }
  *scaleOut = m;
  *sumOut = s;
}

template <class F>
double scaledNorm(int n, F f, double large) {
  double m, s;
  dnrm2Phases(n, f, large, &m, &s);
  return m * std::sqrt(s);
}

}  // namespace

void vswap(int n, double* x, double* y) {
  for (int i = 0; i < n; ++i) {
    const double t = x[i];
    x[i] = y[i];
    y[i] = t;
  }
}

int imatcopy(int rows, int cols, int32_t** src, int32_t** dst) {
  const int bytes = rows * cols * 4;
  if (bytes > 0) std::memcpy(dst[0], src[0], bytes);
  return bytes;
}

double vnorm(int n, const double* x) {
  if (n <= 0) return 0;
  if (n == 1) return std::fabs(x[0]);
  if (n == 2) return std::hypot(x[0], x[1]);
  return scaledNorm(n, [x](int i) { return x[i]; }, kLarge / n);
}

double vnorm3(const double* x) {
  static const double large = kLarge * (1.0 / 3);
  return scaledNorm(3, [x](int i) { return x[i]; }, large);
}

double vdot(int n, const double* x, const double* y) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += x[i] * y[i];
  return s;
}

double vdotdiff(int n, const double* x, const double* y, const double* z) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += (x[i] - y[i]) * z[i];
  return s;
}

void vcross(const double* a, const double* b, double* out) {
  const double o0 = a[1] * b[2] - a[2] * b[1];
  const double o1 = a[2] * b[0] - a[0] * b[2];
  const double o2 = a[0] * b[1] - a[1] * b[0];
  out[0] = o0;
  out[1] = o1;
  out[2] = o2;
}

double vdist(int n, const double* x, const double* y) {
  if (n <= 0) return 0;
  if (n == 1) return std::fabs(x[0] - y[0]);
  if (n == 2) return std::hypot(x[0] - y[0], x[1] - y[1]);
  return scaledNorm(n, [x, y](int i) { return x[i] - y[i]; }, kLarge / n);
}

double vdist2(int n, const double* x, const double* y) {
  if (n <= 0) return 0;
  if (n == 1) return (x[0] - y[0]) * (x[0] - y[0]);
  double m, s;
  dnrm2Phases(n, [x, y](int i) { return x[i] - y[i]; }, kLarge / n, &m, &s);
  return m * m * s;
}

double vunit3(double* x) {
  const double len = vnorm3(x);
  if (len == 0) return 0;
  for (int i = 0; i < 3; ++i) x[i] /= len;
  return len;
}

double vunit2(double* x) {
  const double len = std::hypot(x[0], x[1]);
  if (len != 0 && len != 1) {
    x[0] /= len;
    x[1] /= len;
  }
  return len;
}

int izero(int n, int32_t* p) {
  for (int i = 0; i < n; ++i) p[i] = 0;
  return 0;
}

void mzero(int rows, int cols, double** m) {
  if (rows * cols != 0) std::memset(m[0], 0, sizeof(double) * rows * cols);
}

void imzero(int rows, int cols, int32_t** m) {
  if (rows * cols != 0) std::memset(m[0], 0, sizeof(int32_t) * rows * cols);
}

double vmaxabs(int n, const double* x, int* idx) {
  double best = std::fabs(x[0]);
  int at = 0;
  for (int i = 1; i < n; ++i)
    if (std::fabs(x[i]) > best) {
      best = std::fabs(x[i]);
      at = i;
    }
  if (idx) *idx = at;
  return best;
}

double vminabs(int n, const double* x, int* idx) {
  double best = std::fabs(x[0]);
  int at = 0;
  for (int i = 1; i < n; ++i)
    if (std::fabs(x[i]) < best) {
      best = std::fabs(x[i]);
      at = i;
    }
  if (idx) *idx = at;
  return best;
}

double tri_cross_norm(double** P, int i, int j, int k) {
  double a[3], b[3], c[3];
  for (int d = 0; d < 3; ++d) {
    a[d] = P[k][d] - P[i][d];
    b[d] = P[j][d] - P[i][d];
  }
  vcross(a, b, c);
  return vnorm3(c);
}

int angle_range2(int n, double** pts, double* lo, double* hi) {
  *lo = 0;
  *hi = 0;
  const double* r = pts[n / 2];
  const double rl = std::hypot(r[0], r[1]);
  if (rl == 0) return 1;
  const double ref[2] = {r[0] / rl, r[1] / rl};
  for (int i = 0; i < n; ++i) {
    const double* v = pts[i];
    const double len = std::hypot(v[0], v[1]);
    if (len == 0) return 1;
    double c = (ref[0] * v[0] + ref[1] * v[1]) / len;
    if (std::fabs(std::fabs(c) - 1) < 1e-14)
      c = c > 0 ? 1 : -1;
    else
      c = c < -1 ? -1 : (c > 1 ? 1 : c);
    double a = std::acos(c);
    if (ref[0] * v[1] - ref[1] * v[0] < 0) a = -a;
    if (a < *lo - 5e-15) *lo = a;
    if (a > *hi + 5e-15) *hi = a;
  }
  return 0;
}

void vgather(int n, const int* idx, const double* src, double* dst) {
  for (int i = 0; i < n; ++i) dst[i] = src[idx[i]];
}
