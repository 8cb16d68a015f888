#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/Interpolation.h"
#include "geometry/curves/SplineCurve.h"
#include "geometry/numeric/bspline.h"
#include "geometry/numeric/kernels.h"

namespace {

// Open layout of data points: 0, 2..N-1, L with slots at 1 and L-1.
struct OpenData {
  int L;
  std::vector<double> x, y;
  explicit OpenData(const std::vector<std::pair<double, double>>& pts) : L(static_cast<int>(pts.size()) + 1) {
    x.assign(L + 1, 0);
    y.assign(L + 1, 0);
    x[0] = pts[0].first;
    y[0] = pts[0].second;
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
      x[i + 1] = pts[i].first;
      y[i + 1] = pts[i].second;
    }
    x[L] = pts.back().first;
    y[L] = pts.back().second;
    // Curve-fit convention: the slots hold copies of the end points.
    x[1] = x[0];
    y[1] = y[0];
    x[L - 1] = x[L];
    y[L - 1] = y[L];
  }
};

}  // namespace

TEST(Interpolation, OpenCurvePassesThroughItsPoints) {
  const std::vector<std::vector<std::pair<double, double>>> cases = {
      {{0, 0}, {3, 0}},
      {{0, 0}, {1, 1}, {2, 2}},
      {{0, 0}, {1, 2}, {3, 3}, {4, 1}, {6, 0}},
      {{0, 1}, {0.5, 1.2}, {1.5, 0.7}, {2, -0.3}, {2.2, -1}, {4, -1.5}},
  };
  for (const auto& pts : cases) {
    OpenData d(pts);
    const int L = d.L;
    std::vector<double> knots(L + 5), ox(L + 1), oy(L + 1);
    ASSERT_EQ(interp_open(L, 2, d.x.data(), d.y.data(), nullptr, knots.data(), ox.data(), oy.data(), nullptr), 0);
    for (size_t j = 0; j < pts.size(); ++j) {
      double t = knots[3 + j], px, py;
      bspline_eval2(L, ox.data(), oy.data(), knots.data(), &t, &px, &py, 0);
      EXPECT_NEAR(px, pts[j].first, 1e-12) << pts.size() << " point " << j;
      EXPECT_NEAR(py, pts[j].second, 1e-12);
    }
    if (pts.size() == 2) {
      EXPECT_NEAR(ox[1], 1, 1e-12);   // inner control points at thirds
      EXPECT_NEAR(ox[2], 2, 1e-12);
    }
    if (pts.size() == 3)
      for (int i = 0; i <= L; ++i) EXPECT_NEAR(ox[i], oy[i], 1e-12);   // stays on the line
  }
  interp_open_release();
  tridiag_release();
}

TEST(Interpolation, CentripetalKnotsScaleOnlyBelowOne) {
  struct Case {
    double chord;
    double end;
  };
  // Two points: one chord; its square root is the knot total.
  const Case cases[] = {{0.25, 1}, {16, 4}};
  for (const auto& c : cases) {
    OpenData d({{0, 0}, {c.chord, 0}});
    std::vector<double> knots(d.L + 5);
    interp_open_knots(d.L, 2, d.x.data(), d.y.data(), nullptr, knots.data());
    EXPECT_DOUBLE_EQ(knots[d.L + 1], c.end);
    EXPECT_DOUBLE_EQ(knots[d.L + 4], c.end);
  }
  OpenData same({{1, 1}, {1, 1}, {1, 1}});
  std::vector<double> knots(same.L + 5), ox(same.L + 1), oy(same.L + 1);
  EXPECT_EQ(interp_open(same.L, 2, same.x.data(), same.y.data(), nullptr, knots.data(), ox.data(), oy.data(), nullptr),
            1);
}

TEST(Interpolation, ClosedCurvePassesThroughItsPointsAndRepeats) {
  const int m = 7;
  const int count = m + 2;
  std::vector<double> x(m), y(m), t(m + 1), ox(count + 1), oy(count + 1);
  for (int i = 0; i < m; ++i) {
    const double a = 2 * M_PI * i / m;
    x[i] = 3 * std::cos(a) + 0.2 * i;
    y[i] = 2 * std::sin(a);
  }
  interp_closed(count, 2, x.data(), y.data(), nullptr, t.data(), ox.data(), oy.data(), nullptr, 1);
  SplineCurve* c = curve_new(2, count, nullptr);
  for (int i = 0; i <= m; ++i) c->knots[3 + i] = t[i];
  curve_periodic_end_knots(c->knots, count);
  for (int i = 0; i <= count; ++i) {
    c->x[i] = ox[i];
    c->y[i] = oy[i];
  }
  c->closed = 1;
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(ox[count - 2 + i], ox[i]);
  for (int i = 0; i < m; ++i) {
    double p[3];
    curve_eval(c, t[i], p);
    EXPECT_NEAR(p[0], x[i], 1e-10) << i;
    EXPECT_NEAR(p[1], y[i], 1e-10) << i;
  }
  curve_free(c);
  interp_closed_release();
}

TEST(Interpolation, LocationParamsFollowChordLength) {
  double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {4, 0};
  double* pts[3] = {a, b, c};
  double out[3];
  location_params(3, 2, pts, 0, 1, out);
  EXPECT_DOUBLE_EQ(out[0], 0);
  EXPECT_DOUBLE_EQ(out[1], 0.25);
  EXPECT_DOUBLE_EQ(out[2], 1);
}

TEST(Interpolation, RootSolvers) {
  struct QuadCase {
    double a, b, c;
    int count;
    double r1, r2;
  };
  const QuadCase quads[] = {{1, 0, -4, 2, 2, -2}, {0, 2, -4, 1, 2, 0}, {1, 2, 1, 1, -1, 0}, {1, 0, 4, 0, 0, 0}};
  for (const auto& q : quads) {
    double r1 = 0, r2 = 0;
    ASSERT_EQ(quadratic_roots(q.a, q.b, q.c, &r1, &r2), q.count);
    if (q.count > 0) EXPECT_DOUBLE_EQ(r1, q.r1);
    if (q.count > 1) EXPECT_DOUBLE_EQ(r2, q.r2);
  }
  int flag = 5;
  EXPECT_EQ(cubic_ratio_root(0, 1, 1, &flag), 0);
  EXPECT_EQ(flag, 0);
  // A strongly negative discriminant flags the case.
  EXPECT_EQ(cubic_ratio_root(1, -3, 5, &flag), 0);
  EXPECT_EQ(flag, -1);
}

TEST(Interpolation, TridiagonalSolve) {
  // [2 1 0; 1 3 1; 0 1 4] x = [3 5 5] -> x = (1, 1, 1)
  double up[2] = {1, 1}, diag[3] = {2, 3, 4}, low[2] = {1, 1}, rhs[3] = {3, 5, 5}, x[3];
  tridiag_factor(3, up, diag, low);
  tridiag_solve(3, up, diag, low, rhs, x);
  for (double v : x) EXPECT_NEAR(v, 1, 1e-14);
  tridiag_release();
}
