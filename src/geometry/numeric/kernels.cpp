#include "geometry/numeric/kernels.h"

#include <cmath>
#include <cstring>

void numeric_message(const wchar_t*, ...) {}

void copy_Dmatrix(int rows, int cols, double** src, double** dst) {
  for (int i = 0; i < rows; ++i) std::memmove(dst[i], src[i], sizeof(double) * (cols > 0 ? cols : 0));
}

int copy_Dtrimatrix(int n, double** src, double** dst) {
  if (n < 1) return 0;
  const int bytes = static_cast<int>(sizeof(double)) * (n * (n + 1) / 2);
  std::memmove(dst[0], src[0], bytes);
  return bytes;
}

namespace {

// Entries between these bounds are summed plainly; smaller and larger ones are
// summed relative to their running maximum.
constexpr double kDwarf = 8.232e-11;
constexpr double kGiant = 1.304e19;

// Returns the norm of x - y (y may be null), never squaring an extreme entry.
double scaledNorm(int n, const double* x, const double* y) {
  double s1 = 0, s2 = 0, s3 = 0, x1max = 0, x3max = 0;
  const double agiant = kGiant / n;
  int i = 0;
  while (i < n && (y ? x[i] - y[i] : x[i]) == 0) ++i;   // leading zeros
  for (; i < n; ++i) {
    const double xabs = std::fabs(y ? x[i] - y[i] : x[i]);
    if (xabs > kDwarf && xabs < agiant) {
      s2 += xabs * xabs;
    } else if (xabs <= kDwarf) {
      if (xabs > x3max) {
        s3 = 1 + s3 * (x3max / xabs) * (x3max / xabs);
        x3max = xabs;
      } else if (xabs != 0) {
        s3 += (xabs / x3max) * (xabs / x3max);
      }
    } else {
      if (xabs > x1max) {
        s1 = 1 + s1 * (x1max / xabs) * (x1max / xabs);
        x1max = xabs;
      } else {
        s1 += (xabs / x1max) * (xabs / x1max);
      }
    }
  }
  if (s1 != 0) return x1max * std::sqrt(s1 + (s2 / x1max) / x1max);
  if (s2 != 0) {
    if (s2 >= x3max) return std::sqrt(s2 * (1 + (x3max / s2) * (x3max * s3)));
    return std::sqrt(x3max * ((s2 / x3max) + (x3max * s3)));
  }
  return x3max * std::sqrt(s3);
}

double twoNorm(double a, double b) {
  a = std::fabs(a);
  b = std::fabs(b);
  const double big = a > b ? a : b;
  if (big == 0) return 0;
  const double r = (a > b ? b : a) / big;
  return big * std::sqrt(1 + r * r);
}

}  // namespace

double vec_norm(int n, const double* x) {
  if (n < 1) return 0;
  if (n == 2) return twoNorm(x[0], x[1]);
  return scaledNorm(n, x, nullptr);
}

double vec_norm_sq(int n, const double* x) {
  if (n < 1) return 0;
  const double norm = scaledNorm(n, x, nullptr);
  return norm * norm;
}

double vec_dot(int n, const double* x, const double* y) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += x[i] * y[i];
  return s;
}

double vec_distance(int n, const double* x, const double* y) {
  if (n < 1) return 0;
  if (n == 2) return twoNorm(x[0] - y[0], x[1] - y[1]);
  return scaledNorm(n, x, y);
}

void vec_copy(int n, const double* src, double* dst) {
  if (n > 0) std::memmove(dst, src, sizeof(double) * n);
}

void ivec_copy(int n, const int32_t* src, int32_t* dst) {
  if (n > 0) std::memmove(dst, src, sizeof(int32_t) * n);
}

void vec_zero(int n, double* x) {
  for (int i = 0; i < n; ++i) x[i] = 0;
}

void mat_zero(int rows, int cols, double** a) {
  for (int i = 0; i < rows; ++i) vec_zero(cols, a[i]);
}

double vec_normalize(int n, double* x) {
  const double norm = vec_norm(n, x);
  if (norm != 0 && norm != 1)
    for (int i = 0; i < n; ++i) x[i] /= norm;
  return norm;
}

namespace {

// Kahan summation: the carry keeps the low-order bits lost by each addition.
struct CompensatedSum {
  double sum = 0, carry = 0;
  void add(double v) {
    const double y = v - carry;
    const double t = sum + y;
    carry = (t - sum) - y;
    sum = t;
  }
};

}  // namespace

double vec_mean(int n, const double* x) {
  CompensatedSum s;
  for (int i = 0; i < n; ++i) s.add(x[i]);
  return n > 0 ? s.sum / n : 0;
}

void mat_column_means(int rows, int cols, double** a, double* means) {
  // Row by row with one compensated sum per column: every column still sums in row
  // order, and the sums run side by side.
  constexpr int kSideBySide = 8;
  for (int j0 = 0; j0 < cols; j0 += kSideBySide) {
    const int width = cols - j0 < kSideBySide ? cols - j0 : kSideBySide;
    CompensatedSum s[kSideBySide];
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < width; ++j) s[j].add(a[i][j0 + j]);
    for (int j = 0; j < width; ++j) means[j0 + j] = rows > 0 ? s[j].sum / rows : 0;
  }
}

double weighted_column_means(int rows, int cols, double** a, const double* w, double* means) {
  CompensatedSum total;
  for (int i = 0; i < rows; ++i) total.add(w[i]);
  for (int j = 0; j < cols; ++j) {
    CompensatedSum s;
    for (int i = 0; i < rows; ++i) s.add(w[i] * a[i][j]);
    means[j] = total.sum != 0 ? s.sum / total.sum : 0;
  }
  return total.sum;
}

void cross3(const double* a, const double* b, double* out) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - b[0] * a[1];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

double argmax_abs(int n, const double* x, int* index) {
  double best = std::fabs(x[0]);
  *index = 0;
  for (int i = 1; i < n; ++i)
    if (std::fabs(x[i]) > best) {
      best = std::fabs(x[i]);
      *index = i;
    }
  return best;
}

int quadratic_roots(double a, double b, double c, double* r1, double* r2) {
  if (a == 0) {
    if (b == 0) return 0;
    *r1 = -c / b;
    return 1;
  }
  if (b == 0) {
    const double q = -c / a;
    if (q < 0) return 0;
    if (q == 0) {
      *r1 = 0;
      return 1;
    }
    *r1 = std::sqrt(q);
    *r2 = -*r1;
    return 2;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return 0;
  const double q = -(b + std::copysign(std::sqrt(disc), b)) / 2;
  *r1 = q / a;
  if (disc == 0) return 1;
  *r2 = c / q;
  return 2;
}

int cubic_roots(double a, double b, double c, double d, double* roots) {
  if (a == 0) return quadratic_roots(b, c, d, &roots[0], &roots[1]);
  const double p = b / (3 * a);
  const double g = c / (3 * a);
  const double h = p * p - g;
  const double x = p * (p * p - 1.5 * g) + d / (2 * a);
  if (x * x < h * h * h) {
    const double sh = std::sqrt(h);
    double arg = x / (h * sh);
    if (arg > 1) arg = 1;
    if (arg < -1) arg = -1;
    const double phi = std::acos(arg);
    const double k[3] = {0, 1, -1};
    for (int i = 0; i < 3; ++i) roots[i] = -2 * sh * std::cos((phi + k[i] * 2 * M_PI) / 3) - p;
    return 3;
  }
  const double t = -std::copysign(std::cbrt(std::sqrt(x * x - h * h * h) + std::fabs(x)), x);
  roots[0] = t + (t != 0 ? h / t : 0) - p;
  return 1;
}

void mat_vec_mult(int m, int n, double** a, const double* x, double* y) {
  for (int i = 0; i < m; ++i) y[i] = vec_dot(n, a[i], x);
}

void mat_t_vec_mult(int m, int n, double** a, const double* x, double* y) {
  for (int j = 0; j < n; ++j) {
    double s = 0;
    for (int i = 0; i < m; ++i) s += x[i] * a[i][j];
    y[j] = s;
  }
}

void mat_mult(int m, int k, int n, double** a, double** b, double** c) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int l = 0; l < k; ++l) s += a[i][l] * b[l][j];
      c[i][j] = s;
    }
}

void mat_t_mat_mult(int k, int m, int n, double** a, double** b, double** c) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int l = 0; l < k; ++l) s += a[l][i] * b[l][j];
      c[i][j] = s;
    }
}

void mat_mat_t_mult(int m, int k, int n, double** a, double** b, double** c) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) c[i][j] = vec_dot(k, a[i], b[j]);
}

double givens_rotation(double a, double b, double* c, double* s) {
  if (b == 0) {
    *c = 1;
    *s = 0;
    return a;
  }
  double r;
  if (std::fabs(a) >= std::fabs(b)) {
    const double t = b / a;
    r = a * std::sqrt(1 + t * t);
  } else {
    const double t = a / b;
    r = -b * std::sqrt(1 + t * t);
  }
  *c = a / r;
  *s = b / r;
  return r;
}
