#include "geometry/curves/ImplicitFoot.h"

#include <cmath>
#include <vector>

namespace {

struct FootSettings {
  double tolerance = 1e-10;
  int maxIter = 200;
  double radiusFactor = 0.05;
  double accept = 0.2;
  double expandAbove = 0.8;
  double expansion = 1.5;
  double contraction = 0.5;
  ImplicitFunction f = nullptr;
} g_fs;

struct Counts {
  int smallest = 200, largest = 0, searches = 0, average = 0;
  long sum = 0;
} g_counts;

double norm(int n, const double* v) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += v[i] * v[i];
  return std::sqrt(s);
}

double dist(int n, const double* a, const double* b) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(s);
}

void record(int j) {
  if (j < g_counts.smallest) g_counts.smallest = j;
  if (j > g_counts.largest) g_counts.largest = j;
  g_counts.sum += j;
  ++g_counts.searches;
  g_counts.average = static_cast<int>(g_counts.sum / g_counts.searches);
}

}  // namespace

void footpoint_setup(ImplicitFunction f) {
  const Counts keep = g_counts;
  g_fs = FootSettings();
  g_fs.f = f;
  g_counts.smallest = 200;
  g_counts.largest = 0;
  g_counts.average = 0;
  // The sum and the number of searches run on across set-ups.
  g_counts.sum = keep.sum;
  g_counts.searches = keep.searches;
}

void footpoint_set_tol(double tolerance) { g_fs.tolerance = tolerance; }

void footpoint_stats(FootpointStats* out) {
  out->smallest = g_counts.smallest;
  out->largest = g_counts.largest;
  out->average = g_counts.average;
}

int clamp_box(int n, double* x, const double* lo, const double* hi) {
  int unchanged = 1;
  for (int i = 0; i < n; ++i) {
    if (x[i] < lo[i]) {
      x[i] = lo[i];
      unchanged = 0;
    } else if (x[i] > hi[i]) {
      x[i] = hi[i];
      unchanged = 0;
    }
  }
  return unchanged;
}

int in_box(int n, const double* x, const double* lo, const double* hi) {
  for (int i = 0; i < n; ++i)
    if (x[i] < lo[i] || x[i] > hi[i]) return 0;
  return 1;
}

double footpoint_newton(int n, const double* p, double* x, double* g, const double* params, const double* lo,
                        const double* hi) {
  for (int it = 0; it < g_fs.maxIter; ++it) {
    clamp_box(n, x, lo, hi);
    const double f = g_fs.f(x, params, g);
    double gg = 0;
    for (int i = 0; i < n; ++i) gg += g[i] * g[i];
    if (gg == 0) return -1;
    if (std::fabs(f) / std::sqrt(gg) < g_fs.tolerance) return dist(n, p, x);
    for (int i = 0; i < n; ++i) x[i] -= f * g[i] / gg;
  }
  return -1;
}

int footpoint_optimal(int n, const double* p, const double* q, const double* grad, double gradNorm,
                      const double* lo, const double* hi, double* r, double* measure) {
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = p[i] - q[i];
  const double vn = norm(n, v.data());
  if (vn == 0 || gradNorm == 0) return 1;
  double vg = 0;
  for (int i = 0; i < n; ++i) vg += v[i] * grad[i];
  const double m = 1 - std::fabs(vg) / (gradNorm * vn);
  *measure = m;
  if (m <= g_fs.tolerance) return 1;
  for (int i = 0; i < n; ++i) r[i] = v[i] - vg / (gradNorm * gradNorm) * grad[i];
  bool blocked = false;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(r[i]) <= 1e-5) continue;
    if (q[i] <= lo[i]) {
      if (r[i] > 0) return 0;
      blocked = true;
    } else if (q[i] >= hi[i]) {
      if (r[i] < 0) return 0;
      blocked = true;
    }
  }
  if (blocked) {
    *measure = 0;
    return 1;
  }
  return 0;
}

double footpoint_step(int n, const double* p, double* t, const double* grad, double gradNorm, double radius,
                      const double* lo, const double* hi, double* direction) {
  double pt2 = 0, ptg = 0;
  for (int i = 0; i < n; ++i) {
    pt2 += (p[i] - t[i]) * (p[i] - t[i]);
    ptg += (p[i] - t[i]) * grad[i];
  }
  const double s = pt2 - ptg * ptg / (gradNorm * gradNorm);
  const double c = s <= 0 ? 0 : std::fmin(1, radius / std::sqrt(s));
  for (int i = 0; i < n; ++i) {
    direction[i] *= c;
    t[i] += direction[i];
  }
  clamp_box(n, t, lo, hi);
  return dist(n, p, t);
}

double footpoint_implicit(int n, const double* p, double* q, const double* params, const double* lo,
                          const double* hi) {
  std::vector<double> g(n), t(n), dir(n, 0.0), gt(n);
  double d = footpoint_newton(n, p, q, g.data(), params, lo, hi);
  if (d < 0) return -1;
  double gn = norm(n, g.data());
  for (int i = 0; i < n; ++i) t[i] = q[i];
  double measure = 0;
  if (footpoint_optimal(n, p, q, g.data(), gn, lo, hi, dir.data(), &measure)) {
    record(0);
    return d;
  }
  double radius = std::fmax(g_fs.radiusFactor * gn, 1e-6);
  double last = d;
  int j = 1;
  for (; j <= g_fs.maxIter; ++j) {
    const double w = footpoint_step(n, p, t.data(), g.data(), gn, radius, lo, hi, dir.data());
    const double e = footpoint_newton(n, p, t.data(), gt.data(), params, lo, hi);
    last = e;
    if (0.01 * g_fs.tolerance * d >= std::fabs(w - d)) {
      for (int i = 0; i < n; ++i) q[i] = t[i];
      break;
    }
    const double D = d * d - w * w;
    double rho = D != 0 ? (d * d - e * e) / std::fabs(D) : 0;
    if (rho > 0 && D < 0) rho = -rho;
    if (rho >= g_fs.accept) {
      for (int i = 0; i < n; ++i) q[i] = t[i];
      gn = norm(n, gt.data());
      for (int i = 0; i < n; ++i) g[i] = gt[i];
      if (footpoint_optimal(n, p, q, g.data(), gn, lo, hi, dir.data(), &measure)) break;
      if (std::fabs(e - d) <= g_fs.tolerance * d || e < 0.01 * g_fs.tolerance) break;
      d = e;
      if (rho > g_fs.expandAbove) radius *= g_fs.expansion;
    } else {
      if (rho > 0 && (std::fabs(e - d) <= g_fs.tolerance * d || e < 0.01 * g_fs.tolerance)) break;
      if (rho <= 0)
        for (int i = 0; i < n; ++i) t[i] = q[i];
      radius *= g_fs.contraction;
    }
  }
  record(j > g_fs.maxIter ? g_fs.maxIter : j);
  return last;
}
