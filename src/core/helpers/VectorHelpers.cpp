#include "core/helpers/VectorHelpers.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegPerRad = 57.29577951308232;

}  // namespace

double dot(const double* a, const double* b) { return a[2] * b[2] + a[1] * b[1] + a[0] * b[0]; }

double normalize(double* v) {
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (len > 0.0) {
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
  } else {
    v[2] = 1.0;
  }
  return len;
}

double cross(const double* a, const double* b, double* out) {
  const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  out[0] = c[0];
  out[1] = c[1];
  out[2] = c[2];
  return normalize(out);
}

double cal_vec(const double* from, const double* to, double* out) {
  const double d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
  out[0] = d[0];
  out[1] = d[1];
  out[2] = d[2];
  return normalize(out);
}

void square_up(void*, double* v, const double* n) {
  double t[3];
  cross(v, n, t);
  cross(t, n, t);
  if (dot(t, v) < 0.0) {
    t[0] = -t[0];
    t[1] = -t[1];
    t[2] = -t[2];
  }
  v[0] = t[0];
  v[1] = t[1];
  v[2] = t[2];
}

void go_mm3(const double* in, double* out, int workplane) {
  const double x = in[0], y = in[1], z = in[2];
  switch (workplane) {
    case 1: out[0] = y;  out[1] = z;  out[2] = x;  break;
    case 2: out[0] = -x; out[1] = z;  out[2] = y;  break;
    case 3: out[0] = x;  out[1] = -y; out[2] = -z; break;
    case 4: out[0] = -y; out[1] = z;  out[2] = -x; break;
    case 5: out[0] = x;  out[1] = z;  out[2] = -y; break;
    default: out[0] = x; out[1] = y;  out[2] = z;  break;
  }
}

void out_mm3(const double* in, double* out, int workplane) {
  const double u = in[0], v = in[1], w = in[2];
  switch (workplane) {
    case 1: out[0] = w;  out[1] = u;  out[2] = v;  break;
    case 2: out[0] = -u; out[1] = w;  out[2] = v;  break;
    case 3: out[0] = u;  out[1] = -v; out[2] = -w; break;
    case 4: out[0] = -w; out[1] = -u; out[2] = v;  break;
    case 5: out[0] = u;  out[1] = -w; out[2] = v;  break;
    default: out[0] = u; out[1] = v;  out[2] = w;  break;
  }
}

void riru_cart2pol(const double* in, double* out, int workplane) {
  const double x = in[0], y = in[1], z = in[2];
  switch (workplane) {
    case 1: case 4: out[0] = y; out[1] = z; out[2] = x; break;
    case 2: case 5: out[0] = z; out[1] = x; out[2] = y; break;
    default: out[0] = x; out[1] = y; out[2] = z; break;
  }
}

void riru_pol2cart(const double* in, double* out, int workplane) {
  const double u = in[0], v = in[1], w = in[2];
  switch (workplane) {
    case 1: case 4: out[0] = w; out[1] = u; out[2] = v; break;
    case 2: case 5: out[0] = v; out[1] = w; out[2] = u; break;
    default: out[0] = u; out[1] = v; out[2] = w; break;
  }
}

void go_polar(const double* in, double* out, int workplane, int riru) {
  double p[3];
  if (riru)
    riru_cart2pol(in, p, workplane);
  else
    go_mm3(in, p, workplane);
  out[0] = std::sqrt(p[0] * p[0] + p[1] * p[1]);
  out[1] = atan3(p[0], p[1]) * 180.0 / kPi;
  out[2] = p[2];
}

void out_polar(const double* in, double* out, int workplane, int riru) {
  const double a = in[1] * kPi / 180.0;
  const double p[3] = {std::cos(a) * in[0], std::sin(a) * in[0], in[2]};
  if (riru)
    riru_pol2cart(p, out, workplane);
  else
    out_mm3(p, out, workplane);
}

double atan3(double x, double y) {
  double a;
  if (x != 0.0) {
    a = std::atan(y / x);
    if (x < 0.0) a += kPi;
  } else if (y > 0.0) {
    a = kHalfPi;
  } else if (y < 0.0) {
    a = -kHalfPi;
  } else {
    a = 0.0;
  }
  if (a > kPi) a -= kTwoPi;
  return a;
}

double powi(double x, int n) {
  if (std::fabs(x) < 1e-99) return 0.0;
  if (std::fabs(x) > 1e99) x = 1.0;
  // Widened so that the most negative int can be negated.
  long long m = n;
  if (m < 0) {
    x = 1.0 / x;
    m = -m;
  }
  double result = (m & 1) ? x : 1.0;
  while (m > 1) {
    x = x * x;
    if (std::fabs(x) > 1e99) x = 1.0;
    if (std::fabs(x) < 1e-99) x = 0.0;
    if (m & 2) result *= x;
    m >>= 1;
  }
  return result;
}

int intpnt(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
           double* x, double* y, double* angle) {
  *x = 0.0;
  *y = 0.0;
  *angle = 0.0;
  const double l1 = std::sqrt(powi(x2 - x1, 2) + powi(y2 - y1, 2));
  const double l2 = std::sqrt(powi(x4 - x3, 2) + powi(y4 - y3, 2));
  if (l1 == 0.0 || l2 == 0.0) return 0;
  const double n1x = (y2 - y1) / l1, n1y = (x1 - x2) / l1;
  const double n2x = (y4 - y3) / l2, n2y = (x3 - x4) / l2;
  const double d = n1x * n2y - n1y * n2x;
  if (d == 0.0) return 0;
  const double c1 = n1x * x2 + n1y * y2;
  const double c2 = n2x * x3 + n2y * y3;
  *x = (c1 * n2y - c2 * n1y) / d;
  *y = (c2 * n1x - c1 * n2x) / d;
  *angle = 90.0;
  const double g = n1x * n2x + n1y * n2y;
  if (g != 0.0) {
    const double s = 1.0 - g * g;
    *angle = -std::atan(std::sqrt(s > 0.0 ? s : 0.0) / g) * kDegPerRad;
    if (*angle < 0.0) *angle += 180.0;
  }
  return 1;
}
