#include "geometry/curves/PointReduction.h"

#include <cmath>
#include <vector>

#include "geometry/curves/FitOptions.h"

namespace {

const double kBackStep = 0.1;
const double kFlat = 0.001;

struct Poly {
  int dim;
  double* c[3];
  double dist(int i, int j) const {
    double s = 0;
    for (int d = 0; d < dim; ++d) s += (c[d][i] - c[d][j]) * (c[d][i] - c[d][j]);
    return std::sqrt(s);
  }
  void copy(int to, int from) {
    for (int d = 0; d < dim; ++d) c[d][to] = c[d][from];
  }
};

// Twice the area of (K, i-1, i) as a signed value (dim 2) or a normal (dim 3).
void triangle(const Poly& p, int K, int a, int i, double* n) {
  if (p.dim == 3) {
    const double u[3] = {p.c[0][K] - p.c[0][i], p.c[1][K] - p.c[1][i], p.c[2][K] - p.c[2][i]};
    const double v[3] = {p.c[0][a] - p.c[0][i], p.c[1][a] - p.c[1][i], p.c[2][a] - p.c[2][i]};
    n[0] = u[1] * v[2] - u[2] * v[1];
    n[1] = u[2] * v[0] - u[0] * v[2];
    n[2] = u[0] * v[1] - u[1] * v[0];
  } else {
    n[0] = (p.c[1][a] - p.c[1][i]) * (p.c[0][K] - p.c[0][i]) - (p.c[0][a] - p.c[0][i]) * (p.c[1][K] - p.c[1][i]);
    n[1] = n[2] = 0;
  }
}

double len3(const double* n) { return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]); }

int treatCorners(Poly& p, int count, int kept, int* index) {
  const FitOptions& o = fit_options();
  if (!o.keepCorners && !o.dropCorners) return kept;
  for (int v = 1; v + 1 < kept; ++v) {
    double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    for (int d = 0; d < p.dim; ++d) {
      a[d] = p.c[d][v + 1] - p.c[d][v];
      b[d] = p.c[d][v - 1] - p.c[d][v];
    }
    if (len3(a) == 0 || len3(b) == 0 || a[0] * b[0] + a[1] * b[1] + a[2] * b[2] < 0) continue;
    if (o.keepCorners) {
      if (kept >= count) continue;
      for (int k = kept; k > v + 1; --k) {
        p.copy(k, k - 1);
        index[k] = index[k - 1];
      }
      for (int d = 0; d < p.dim; ++d) p.c[d][v + 1] = p.c[d][v] - 1.0101e-6 * b[d];
      index[v + 1] = index[v];
      ++kept;
      ++v;  // continue after the copy
    } else {
      for (int k = v; k + 1 < kept; ++k) {
        p.copy(k, k + 1);
        index[k] = index[k + 1];
      }
      --kept;
      --v;
    }
  }
  return kept;
}

}  // namespace

int reducetol(int count, int dim, double* x, double* y, double* z, double tol, int* index) {
  if (tol == 0 || count < 3) {
    for (int k = 0; k < count; ++k) index[k] = k;
    return count;
  }
  Poly p{dim == 3 ? 3 : 2, {x, y, dim == 3 ? z : nullptr}};
  int kept = 0;
  auto keep = [&](int i) {
    p.copy(kept, i);
    index[kept++] = i;
  };
  keep(0);
  int K = 0, F = 1;
  double L = p.dist(1, 0), hmax = 0;
  double A[3] = {0, 0, 0};
  for (int i = 2; i < count;) {
    double n[3];
    triangle(p, K, i - 1, i, n);
    const double trial[3] = {A[0] + n[0], A[1] + n[1], A[2] + n[2]};
    const double an = p.dim == 3 ? len3(n) : std::fabs(n[0]);
    const double c = p.dist(K, i);
    const double h = c != 0 ? an / c : 0;
    if (h > hmax) {
      hmax = h;
      F = i - 1;
    }
    if (c >= L) {
      L = c;
    } else {
      const double s = p.dist(i - 1, i);
      if (s > kBackStep * tol) {
        keep(i - 1);
        K = i - 1;
        A[0] = A[1] = A[2] = 0;
        hmax = 0;
        L = s;
        ++i;
        continue;
      }
    }
    const double tn = p.dim == 3 ? len3(trial) : std::fabs(trial[0]);
    if (tol * c >= tn || an <= kFlat * tol) {
      for (int d = 0; d < 3; ++d) A[d] = trial[d];
      ++i;
      continue;
    }
    keep(F);
    K = F;
    A[0] = A[1] = A[2] = 0;
    hmax = 0;
    L = F + 2 < count ? p.dist(F + 2, F + 1) : 0;
    i = F + 2;
    F = K + 1;
  }
  keep(count - 1);
  return treatCorners(p, count, kept, index);
}

int reducefrac(int count, int dim, double* fraction, double* x, double* y, double* z, double* tolOut, int* index) {
  const double f = *fraction;
  if (f > 1 || f <= 0) return -1;
  if (f == 1) {
    *tolOut = 0;
    for (int k = 0; k < count; ++k) index[k] = k;
    return count;
  }
  int target = static_cast<int>(std::ceil(count * f));
  if (target < 3) target = 2;
  const int nd = dim == 3 ? 3 : 2;
  double* in[3] = {x, y, dim == 3 ? z : nullptr};
  std::vector<double> copies[3];
  for (int d = 0; d < nd; ++d) copies[d].assign(count + 1, 0.0);
  auto run = [&](double tol) {
    for (int d = 0; d < nd; ++d)
      for (int k = 0; k < count; ++k) copies[d][k] = in[d][k];
    return reducetol(count, dim, copies[0].data(), copies[1].data(), nd == 3 ? copies[2].data() : nullptr, tol,
                     index);
  };
  double tol = 1;
  int n = run(tol);
  while (n > target) {
    tol *= 2;
    n = run(tol);
  }
  double B = 0, V = tol;
  while (V - B > 0.001) {
    tol = (V + B) / 2;
    n = run(tol);
    if (std::fabs(static_cast<double>(n - target)) / count < 0.01) break;
    if (n < target)
      V = tol;
    else
      B = tol;
  }
  *tolOut = tol;
  const int copyCount = n + 1 < count ? n + 1 : count;
  for (int d = 0; d < nd; ++d)
    for (int k = 0; k < copyCount; ++k) in[d][k] = copies[d][k];
  return n;
}

namespace {

// Cosine of the angle at P[h] between P[a] - P[h] and P[b] - P[h]; 2 when a vector is zero.
double cosAt(int dim, double** P, int h, int a, int b) {
  double u = 0, v = 0, w = 0;
  for (int d = 0; d < dim; ++d) {
    const double p = P[a][d] - P[h][d], q = P[b][d] - P[h][d];
    u += p * p;
    v += q * q;
    w += p * q;
  }
  if (u == 0 || v == 0) return 2;
  return w / std::sqrt(u * v);
}

void dropRow(int dim, double** P, int count, int at) {
  for (int k = at; k + 1 < count; ++k)
    for (int d = 0; d < dim; ++d) P[k][d] = P[k + 1][d];
}

}  // namespace

int thinturns(int count, int dim, double** P) {
  if (count <= 2) return count;
  double c = cosAt(dim, P, 1, 0, 2);
  if (c != 2 && c > 0) dropRow(dim, P, count--, 0);
  if (count > 2) {
    c = cosAt(dim, P, count - 2, count - 1, count - 3);
    if (c != 2 && c > 0) --count;
  }
  for (int h = 1; h + 1 < count; ++h) {
    c = cosAt(dim, P, h, h + 1, h - 1);
    if (c != 2 && c >= -0.70710678118655) dropRow(dim, P, count--, h);
  }
  return count;
}

double tri_normal(const double* x, const double* y, const double* z, int i, int j, int k, double* n) {
  const double u[3] = {x[j] - x[i], y[j] - y[i], z[j] - z[i]};
  const double v[3] = {x[k] - x[i], y[k] - y[i], z[k] - z[i]};
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
  return len3(n);
}

double tri_area2(const double* x, const double* y, int i, int j, int k) {
  return (x[j] - x[i]) * (y[k] - y[i]) - (x[k] - x[i]) * (y[j] - y[i]);
}
