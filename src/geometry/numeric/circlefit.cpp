#include "geometry/numeric/circlefit.h"

#include <cmath>
#include <vector>

#include "geometry/numeric/kernels.h"
#include "geometry/numeric/pointset.h"
#include "geometry/numeric/qr.h"

namespace {

constexpr int kMaxIterations = 30;

// Gauss-Newton over the free parameters listed in freeIdx (centre coordinates
// 0..d-1, the radius as d). The work arrays are taken once per call.
double gaussNewton(int count, int d, double** points, double* c, double* R, const int* freeIdx, int k,
                   int* iterations) {
  std::vector<double> jBlock(static_cast<size_t>(count) * k), r(count), rhs(count), dist(count);
  std::vector<double*> J(count);
  for (int j = 0; j < count; ++j) J[j] = jBlock.data() + static_cast<size_t>(j) * k;
  int i = 0;
  for (;; ++i) {
    for (int j = 0; j < count; ++j) {
      double v[3];
      for (int l = 0; l < d; ++l) v[l] = points[j][l] - c[l];
      dist[j] = vec_norm(d, v);
      r[j] = *R - dist[j];
      const double f = dist[j] != 0 ? -1 / dist[j] : 0;
      for (int l = 0; l < k; ++l) J[j][l] = freeIdx[l] < d ? f * v[freeIdx[l]] : -1;
    }
    double g2 = 0;
    for (int l = 0; l < k; ++l) {
      double g = 0;
      for (int j = 0; j < count; ++j) g += J[j][l] * r[j];
      g2 += g * g;
    }
    if (std::sqrt(g2) / count < 1e-12) break;
    if (!std::isfinite(g2) || i >= kMaxIterations) break;
    rhs = r;
    double rss;
    lsq_qr_solve(count, k, J.data(), rhs.data(), 1e-8, &rss);
    for (int l = 0; l < k; ++l) {
      if (freeIdx[l] < d) c[freeIdx[l]] += rhs[l];
      else *R += rhs[l];
    }
  }
  *iterations = i;
  if (i >= kMaxIterations || !std::isfinite(vec_norm(count, r.data()))) return -1;
  return vec_norm(count, r.data()) / std::sqrt(static_cast<double>(count));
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
