#include "geometry/numeric/refcircle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/numeric/alloc.h"
#include "geometry/numeric/kernels.h"

namespace {

Circle2DFunction g_circle2d = nullptr;

}  // namespace

void reference_circle_set_circle2d(Circle2DFunction fn) { g_circle2d = fn; }

int min_circumscribed_circle(int n, const double* xin, const double* yin, double* cxOut, double* cyOut,
                             double* ROut) {
  std::vector<double> X(xin, xin + n), Y(yin, yin + n), D(n);
  std::vector<int> mark(n);
  double cx = vec_mean(n, X.data()), cy = vec_mean(n, Y.data());
  for (int i = 0; i < n; ++i) {
    X[i] -= cx;
    Y[i] -= cy;
  }
  double R = 0;
  int k = 1;
  for (;;) {
    double m = 0;
    int j = 0;
    for (int i = 0; i < n; ++i) {
      D[i] = X[i] * X[i] + Y[i] * Y[i];
      if (D[i] > m + 1e-14) {
        m = D[i];
        j = i;
      }
    }
    const double f = std::sqrt(m);
    for (int i = 0; i < n; ++i) mark[i] = std::fabs(std::sqrt(D[i]) - f) < 1e-13 ? 1 : 0;
    if (std::fabs(R - f) < 1e-14) break;
    R = f;
    double thMin = 0, thMax = 0;
    int lo = j, hi = j;
    for (int i = 0; i < n; ++i) {
      if (!mark[i] || i == j) continue;
      double c = (X[j] * X[i] + Y[j] * Y[i]) / (R * R);
      if (std::fabs(std::fabs(c) - 1) < 1e-14) c = c > 0 ? 1 : (c < 0 ? -1 : 0);
      else c = std::clamp(c, -1.0, 1.0);
      double th = std::acos(c);
      if (X[j] * Y[i] - Y[j] * X[i] < 0) th = -th;
      if (th < thMin - 5e-15) {
        thMin = th;
        lo = i;
      }
      if (th > thMax + 5e-15) {
        thMax = th;
        hi = i;
      }
    }
    if (thMax - thMin > 3.141592653589783) break;
    const double u[2] = {(X[hi] + X[lo]) * 0.5, (Y[hi] + Y[lo]) * 0.5};
    const double uu = u[0] * u[0] + u[1] * u[1];
    if (std::sqrt(uu) < 1e-14) break;
    const double e = u[0] * X[hi] + u[1] * Y[hi];
    double t = std::min(e / uu, 1.0);
    for (int i = 0; i < n; ++i) {
      const double ui = u[0] * X[i] + u[1] * Y[i];
      if (ui < e) {
        const double ti = (D[i] - D[hi]) * 0.5 / (ui - e);
        if (ti > 1e-14 && ti < t - 1e-14) t = ti;
      }
    }
    cx += t * u[0];
    cy += t * u[1];
    for (int i = 0; i < n; ++i) {
      X[i] -= t * u[0];
      Y[i] -= t * u[1];
    }
    const int old = k++;
    if (old > 1000) break;
  }
  *cxOut = cx;
  *cyOut = cy;
  *ROut = R;
  return k;
}

CircleCriteriaSolver::CircleCriteriaSolver(int n, int criterion)
    : n_(n),
      leastSquares_(criterion == BF_MATH_LEAST_SQUARES),
      minCircumscribed_(criterion == BF_MATH_MIN_CIRCUMSCRIBED),
      maxInscribed_(criterion != BF_MATH_LEAST_SQUARES && criterion != BF_MATH_MIN_CIRCUMSCRIBED) {
  sweep_.create_block_list(n);
}

int CircleCriteriaSolver::load_circle_sites(double** points) {
  if (n_ < 1) return 0;
  sites_ = static_cast<SweepPoint*>(sweep_.tracked_alloc(sizeof(SweepPoint) * n_));
  if (!sites_) return 0;
  for (int i = 0; i < n_; ++i) sites_[i] = SweepPoint{points[i][0], points[i][1], i, 0};
  std::stable_sort(sites_, sites_ + n_, [](const SweepPoint& a, const SweepPoint& b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
  });
  // Coincident sites would give a bisector without direction; the largest empty
  // circle does not depend on them, so only the first of each is kept.
  int kept = 0;
  for (int i = 0; i < n_; ++i)
    if (kept == 0 || sites_[i].x != sites_[kept - 1].x || sites_[i].y != sites_[kept - 1].y)
      sites_[kept++] = sites_[i];
  n_ = kept;
  double xmin = sites_[0].x, xmax = sites_[0].x;
  for (int i = 1; i < n_; ++i) {
    xmin = std::min(xmin, sites_[i].x);
    xmax = std::max(xmax, sites_[i].x);
  }
  sweep_.set_sites(n_, sites_, xmin, xmax, sites_[0].y, sites_[n_ - 1].y);
  return n_;
}

int CircleCriteriaSolver::solve_circle_criterion() {
  if (leastSquares_) {
    if (!g_circle2d) return -1;
    double** M = calloc_Dmatrix(n_, 2);
    for (int i = 0; i < n_; ++i) {
      M[i][0] = sites_[i].x;
      M[i][1] = sites_[i].y;
    }
    double c[2] = {0, 0}, r = 0;
    const int res = g_circle2d(n_, M, nullptr, c, &r, 0);
    free_Dmatrix(&M);
    if (res == -1) return -1;
    ls_ = {c[0], c[1], r};
  } else if (n_ >= 1) {
    std::vector<double> x(n_), y(n_);
    for (int i = 0; i < n_; ++i) {
      x[i] = sites_[i].x;
      y[i] = sites_[i].y;
    }
    min_circumscribed_circle(n_, x.data(), y.data(), &mc_.x, &mc_.y, &mc_.r);
  }
  if (maxInscribed_) {
    sweep_.set_bound_circle(mc_.x, mc_.y, mc_.r);
    sweep_.voronoi_sweep();
    if (!sweep_.best_vertex()) {
      mi_.r = std::numeric_limits<double>::infinity();
      return -1;
    }
    mi_ = {sweep_.best_x(), sweep_.best_y(), sweep_.best_radius()};
  }
  return 1;
}

void CircleCriteriaSolver::result(int criterion, double* centre, double* radius) const {
  const CircleResult* r = nullptr;
  if (criterion == BF_MATH_LEAST_SQUARES) r = &ls_;
  else if (criterion == BF_MATH_MAX_INSCRIBED) r = &mi_;
  else if (criterion == BF_MATH_MIN_CIRCUMSCRIBED) r = &mc_;
  if (!r) return;
  centre[0] = r->x;
  centre[1] = r->y;
  *radius = r->r;
}

int reference_circle(double** points, int n, int criterion, double* centre, double* radius) {
  if (n < 1 || !points) return -1;
  CircleCriteriaSolver solver(n, criterion);
  solver.sweep().free_tracked_blocks();
  if (!solver.load_circle_sites(points)) return -1;
  solver.sweep().alloc_output_lists();
  solver.sweep().init_vertex_pool();
  const int result = solver.solve_circle_criterion();
  solver.result(criterion, centre, radius);
  solver.sweep().free_tracked_blocks();
  solver.sweep().free_output_lists();
  return result;
}
