#include "geometry/numeric/smallkernels.h"

#include <cmath>

#include "geometry/numeric/kernels.h"
#include "geometry/numeric/svd.h"

void vec_add_scaled(int n, double a, const double* x, double* y) {
  if (a == 0) return;
  for (int i = 0; i < n; ++i) y[i] += a * x[i];
}

void vec_add(int n, const double* a, const double* b, double* out) {
  for (int i = 0; i < n; ++i) out[i] = a[i] + b[i];
}

void vec_sub(int n, const double* a, const double* b, double* out) {
  for (int i = 0; i < n; ++i) out[i] = a[i] - b[i];
}

void vec_scale(int n, double a, double* x) {
  for (int i = 0; i < n; ++i) x[i] *= a;
}

double argmin_abs(int n, const double* x, int* index) {
  double best = std::fabs(x[0]);
  *index = 0;
  for (int i = 1; i < n; ++i)
    if (std::fabs(x[i]) < best) {
      best = std::fabs(x[i]);
      *index = i;
    }
  return best;
}

int quadratic_roots_tol(double a, double b, double c, double* r1, double* r2, double tol) {
  if (a == 0) {
    if (b == 0) return 0;
    *r1 = -c / b;
    return 1;
  }
  if (b == 0) {
    const double t = -c / a;
    if (t < 0) return 0;
    if (t == 0) {
      *r1 = 0;
      return 1;
    }
    *r1 = std::sqrt(t);
    *r2 = -*r1;
    return 2;
  }
  double D = b * b - 4 * a * c;
  if (4 * tol * tol * a * a > std::fabs(D)) D = 0;
  else if (D < 0) return 0;
  const double q = -(b + std::copysign(std::sqrt(D), b)) / 2;
  *r1 = q / a;
  if (D == 0) return 1;
  *r2 = c / q;
  return 2;
}

void insertion_sort(int n, double* x) {
  for (int i = 1; i < n; ++i) {
    const double v = x[i];
    int j = i - 1;
    while (j >= 0 && x[j] > v) {
      x[j + 1] = x[j];
      --j;
    }
    x[j + 1] = v;
  }
}

int offset_corner(int count, const double* p, double dist, const double* na, const double* nb, const double* nc,
                  double* out, double* signedDist) {
  if (dist == 0) {
    vec_copy(3, p, out);
    *signedDist = 0;
    return 0;
  }
  if (count == 2) {
    const double w = vec_dot(3, na, nb) + 1;
    if (std::fabs(w) < 1e-10) return 1;
    for (int i = 0; i < 3; ++i) out[i] = p[i] + dist / w * (na[i] + nb[i]);
    *signedDist = dist * std::sqrt(2 / w);
    return 0;
  }
  double aBlock[9], vBlock[9];
  double* A[3] = {aBlock, aBlock + 3, aBlock + 6};
  double* V[3] = {vBlock, vBlock + 3, vBlock + 6};
  for (int i = 0; i < 3; ++i) {
    A[0][i] = nb[i] - na[i];
    A[1][i] = nc[i] - na[i];
    A[2][i] = nc[i] - nb[i];
  }
  double s[3], e[3], work[3];
  if (SVDM(A, 3, 3, s, e, nullptr, V, work, 1, 1, nullptr) != 0) return 1;
  int firstSmall = 0;
  while (firstSmall < 3 && s[firstSmall] > 1e-10) ++firstSmall;
  if (firstSmall != 2) return 1;
  const double m[3] = {V[0][2], V[1][2], V[2][2]};
  const double mn = vec_dot(3, m, na);
  if (std::fabs(mn) < 1e-10) return 1;
  for (int i = 0; i < 3; ++i) out[i] = p[i] + dist / mn * m[i];
  *signedDist = std::copysign(vec_distance(3, out, p), dist);
  return 0;
}
