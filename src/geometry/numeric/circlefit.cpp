#include "geometry/numeric/circlefit.h"

#include <cmath>

#include "geometry/numeric/kernels.h"
#include "geometry/numeric/pointset.h"

namespace {

constexpr int kMaxIterations = 30;

// Gauss-Newton over the free parameters listed in freeIdx (centre coordinates
// 0..d-1, the radius as d). Each iteration is one pass over the points that sums the
// normal equations; nothing is stored per point. A pivot below 1e-16 of the largest
// diagonal entry (a direction the points leave undetermined, as the rank tolerance
// 1e-8 of a QR solution would) is not moved.
double gaussNewton(int count, int d, double** points, double* c, double* R, const int* freeIdx, int k,
                   int* iterations) {
  double rr = 0;
  int i = 0;
  for (;; ++i) {
    double N[4][4] = {}, g[4] = {};
    rr = 0;
    for (int j = 0; j < count; ++j) {
      double v[3];
      for (int l = 0; l < d; ++l) v[l] = points[j][l] - c[l];
      double dd = 0;
      for (int l = 0; l < d; ++l) dd += v[l] * v[l];
      const double dist = std::sqrt(dd);
      const double r = *R - dist;
      const double f = dist != 0 ? -1 / dist : 0;
      double row[4];
      for (int l = 0; l < k; ++l) row[l] = freeIdx[l] < d ? f * v[freeIdx[l]] : -1;
      for (int a = 0; a < k; ++a) {
        g[a] += row[a] * r;
        for (int b = 0; b <= a; ++b) N[a][b] += row[a] * row[b];
      }
      rr += r * r;
    }
    double g2 = 0;
    for (int l = 0; l < k; ++l) g2 += g[l] * g[l];
    if (std::sqrt(g2) / count < 1e-12) break;
    if (!std::isfinite(g2) || i >= kMaxIterations) break;
    // Cholesky of N, then N delta = g.
    double scale = 0;
    for (int a = 0; a < k; ++a) scale = std::fmax(scale, N[a][a]);
    double L[4][4] = {}, y[4], delta[4];
    bool used[4];
    for (int a = 0; a < k; ++a) {
      for (int b = 0; b <= a; ++b) {
        double t = N[a][b];
        for (int q = 0; q < b; ++q) t -= L[a][q] * L[b][q];
        if (a == b) {
          used[a] = t > 1e-16 * scale;
          L[a][a] = used[a] ? std::sqrt(t) : 1;
        } else {
          L[a][b] = used[b] ? t / L[b][b] : 0;
        }
      }
    }
    for (int a = 0; a < k; ++a) {
      double t = g[a];
      for (int q = 0; q < a; ++q) t -= L[a][q] * y[q];
      y[a] = used[a] ? t / L[a][a] : 0;
    }
    for (int a = k - 1; a >= 0; --a) {
      double t = y[a];
      for (int q = a + 1; q < k; ++q) t -= L[q][a] * delta[q];
      delta[a] = used[a] ? t / L[a][a] : 0;
    }
    for (int l = 0; l < k; ++l) {
      if (freeIdx[l] < d) c[freeIdx[l]] += delta[l];
      else *R += delta[l];
    }
  }
  *iterations = i;
  if (i >= kMaxIterations || !std::isfinite(rr)) return -1;
  return std::sqrt(rr / count);
}

double rmsAbout(int count, int d, double** points, const double* c, double R) {
  double s = 0;
  for (int j = 0; j < count; ++j) {
    const double e = vec_distance(d, points[j], c) - R;
    s += e * e;
  }
  return std::sqrt(s / count);
}

}  // namespace

double circle_start_estimate(int count, int d, double** points, double* c) {
  if (count < 1) return -1;
  if (count == 3) {
    double normal[3];
    return circle_3points(d, points, c, normal);
  }
  mat_column_means(count, d, points, c);
  double s = 0;
  for (int j = 0; j < count; ++j) s += vec_distance(d, points[j], c);
  return s / count;
}

double fit_circle_sphere(int count, int d, double** points, double* c, double* R, int* iterations) {
  if (count < d + 1) numeric_message(L"Not enough data points.\n");
  if (count < 1) {
    *iterations = 0;
    return -1;
  }
  const int freeIdx[4] = {0, 1, 2, 3};
  int idx[4];
  for (int l = 0; l < d; ++l) idx[l] = freeIdx[l];
  idx[d] = d;
  return gaussNewton(count, d, points, c, R, idx, d + 1, iterations);
}

double fit_circle_sphere_masked(int count, int d, double** points, double* c, double* R, const int* mask,
                                int* iterations) {
  int idx[4], k = 0;
  for (int l = 0; l <= d; ++l)
    if (mask[l]) idx[k++] = l;
  if (count < k || count < 1) return -2;
  const bool centreFixed = k == 0 || (k == 1 && idx[0] == d);
  if (k == 0) {
    *iterations = 0;
    return rmsAbout(count, d, points, c, *R);
  }
  if (centreFixed) {
    double s = 0;
    for (int j = 0; j < count; ++j) s += vec_distance(d, points[j], c);
    *R = s / count;
    *iterations = 0;
    return rmsAbout(count, d, points, c, *R);
  }
  return gaussNewton(count, d, points, c, R, idx, k, iterations);
}

double circle_sphere_distance(int, int d, const double* circle, const double* q, int, double* foot, int flag) {
  double v[3];
  for (int l = 0; l < d; ++l) v[l] = q[l] - circle[l];
  const double t = vec_norm(d, v);
  const double R = circle[d];
  if (flag) {
    if (t == 0) {
      for (int l = 0; l < d; ++l) foot[l] = circle[l];
      foot[d - 1] += R;
    } else {
      for (int l = 0; l < d; ++l) foot[l] = circle[l] + R / t * v[l];
    }
  }
  return t - R;
}
