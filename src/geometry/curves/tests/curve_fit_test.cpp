#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/curves/CurveFit.h"
#include "geometry/curves/CurveDistance.h"
#include "geometry/curves/FitOptions.h"
#include "geometry/curves/LmStep.h"
#include "geometry/curves/SectionFit.h"
#include "geometry/curves/SplineCurve.h"
#include "geometry/curves/TrustRegion.h"
#include "geometry/numeric/bspline.h"

namespace {

struct Points {
  int dim;
  std::vector<std::vector<double>> rows;
  std::vector<double*> ptrs;
  Points(int d, int n, double (*fx)(double), double (*fy)(double), double (*fz)(double)) : dim(d) {
    rows.resize(n);
    for (int i = 0; i < n; ++i) {
      const double s = static_cast<double>(i) / (n - 1);
      rows[i] = {fx(s), fy(s), d == 3 ? fz(s) : 0};
      rows[i].resize(d);
    }
    for (auto& r : rows) ptrs.push_back(r.data());
  }
};

struct FitResult {
  int status = 0;
  unsigned short count = 0;
  double** coords = nullptr;
  double* knots = nullptr;
  int dim = 2;
  ~FitResult() {
    if (coords) {
      for (int c = 0; c < dim; ++c) std::free(coords[c]);
      std::free(coords);
    }
    std::free(knots);
  }
  // Largest distance of the points from the curve, by dense sampling.
  double worstDistance(const Points& p) const {
    const int n = count - 1;
    double worst = 0;
    for (const auto& row : p.rows) {
      double best = 1e300;
      for (int k = 0; k <= 4000; ++k) {
        double t = knots[3] + (knots[n + 1] - knots[3]) * k / 4000.0;
        double q[3] = {0, 0, 0};
        if (dim == 3)
          bspline_eval3(n, coords[0], coords[1], coords[2], knots, &t, &q[0], &q[1], &q[2], 0);
        else
          bspline_eval2(n, coords[0], coords[1], knots, &t, &q[0], &q[1], 0);
        double d = 0;
        for (int c = 0; c < dim; ++c) d += (q[c] - row[c]) * (q[c] - row[c]);
        best = std::min(best, std::sqrt(d));
      }
      worst = std::max(worst, best);
    }
    return worst;
  }
};

void run(Points& p, int mode, double value, FitResult& r) {
  r.dim = p.dim;
  r.status = curvfit(static_cast<unsigned short>(p.rows.size()), p.ptrs.data(), &r.count, &r.coords, &r.knots,
                     static_cast<unsigned short>(p.dim), mode, value);
}

}  // namespace

TEST(CurveFit, FitsSmoothCurvesCloselyAndRestoresPoints) {
  struct Case {
    int dim;
    int n;
    int mode;
    double value;
    double tolerance;
  };
  // 13 or more control points switch to the sparse Jacobian.
  const Case cases[] = {{2, 40, 0, 0.2, 5e-3}, {2, 200, 0, 0.15, 5e-3}, {3, 60, 0, 0.3, 5e-3}, {3, 50, 1, 0.01, 2e-2}};
  for (const auto& c : cases) {
    Points p(c.dim, c.n, [](double s) { return 10 * s; }, [](double s) { return 3 * std::sin(4 * s); },
             [](double s) { return 2 * s * s; });
    const auto before = p.rows;
    FitResult r;
    run(p, c.mode, c.value, r);
    ASSERT_EQ(r.status, 0) << c.n;
    EXPECT_GE(r.count, 4);
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(r.knots[i], r.knots[3]);
      EXPECT_DOUBLE_EQ(r.knots[r.count + 1 + i], r.knots[r.count]);
    }
    for (size_t i = 0; i < before.size(); ++i)
      for (int d = 0; d < c.dim; ++d) EXPECT_NEAR(p.rows[i][d], before[i][d], 1e-9);
    EXPECT_LT(r.worstDistance(p), c.tolerance) << c.n << " points, dim " << c.dim;
  }
}

TEST(CurveFit, PlanarSpatialPointsStayInTheirPlane) {
  Points p(3, 30, [](double s) { return 5 * s; }, [](double s) { return std::cos(3 * s); },
           [](double) { return 7.0; });
  FitResult r;
  run(p, 0, 0.3, r);
  ASSERT_EQ(r.status, 0);
  for (int i = 0; i < r.count; ++i) EXPECT_NEAR(r.coords[2][i], 7.0, 1e-9);
}

TEST(CurveFit, TooFewInterpolationPointsAreRefused) {
  Points p(2, 10, [](double s) { return s; }, [](double s) { return s * s; }, nullptr);
  FitResult r;
  run(p, 0, 0.0, r);
  EXPECT_EQ(r.status, -2);
  EXPECT_EQ(r.coords, nullptr);
  EXPECT_EQ(r.knots, nullptr);
}

TEST(CurveFit, ThinningCarriesOverOnce) {
  fit_options().thinPoints = 1;
  Points p(2, 20, [](double s) { return s; }, [](double s) { return std::sin(s); }, nullptr);
  FitResult r;
  run(p, 0, 0.5, r);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(fit_options().thinPoints, 0);
}

TEST(SectionFit, ClosedRowsGiveAClosedCurveNearThePoints) {
  const int n = 24;
  std::vector<std::vector<double>> rows(n);
  std::vector<double*> ptrs, footPtrs;
  std::vector<std::vector<double>> foot(n, std::vector<double>(3));
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    rows[i] = {3 * std::cos(a) + 1, 2 * std::sin(a), 1.5};
    ptrs.push_back(rows[i].data());
    footPtrs.push_back(foot[i].data());
  }
  const auto before = rows;
  std::vector<double> knots(2 * (n + 10), 0.0);
  std::vector<int> kept(n + 2);
  double normal[3];
  int last = 0, result = 99;
  double *x = nullptr, *y = nullptr, *z = nullptr;
  SectFitArgs a;
  a.count = n;
  a.dim = 3;
  a.points = ptrs.data();
  a.footPoints = footPtrs.data();
  a.mode = 0;
  a.value = 0.5;
  a.knots = knots.data();
  a.keptIndex = kept.data();
  a.normalOut = normal;
  a.lastOut = &last;
  a.xOut = &x;
  a.yOut = &y;
  a.zOut = &z;
  a.resultOut = &result;
  a.closed = 1;
  fit_options().optimiseKnots = 0;
  fit_options().regularise = 0;
  trmin_preset_curve();
  lmstep_preset();
  curvdst_preset(1);
  const double sse = sectfit(a);
  ASSERT_GE(sse, 0);
  ASSERT_GE(last, 5);
  EXPECT_GE(result, 0);
  for (size_t i = 0; i < rows.size(); ++i)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(rows[i][c], before[i][c], 1e-12);   // restored up to rounding
  // The last three control points repeat the first three; the curve stays in z = 1.5.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[last - 2 + i], x[i], 1e-12);
  for (int i = 0; i <= last; ++i) EXPECT_NEAR(z[i], 1.5, 1e-9);
  double worst = 0;
  for (const auto& p : rows) {
    double best = 1e300;
    for (int k = 0; k < 2000; ++k) {
      const double t = knots[3] + (knots[last + 1] - knots[3]) * k / 2000.0;
      double q[2];
      curve_eval_closed(2, last, x, y, nullptr, knots.data(), t, &q[0], &q[1], nullptr);
      best = std::min(best, std::hypot(q[0] - p[0], q[1] - p[1]));
    }
    worst = std::max(worst, best);
  }
  EXPECT_LT(worst, 0.02);
  if (sectfit_release()) std::free(z);
}

TEST(CurveFit, CoincidentPointsDoNotBreakTheFit) {
  Points p(3, 12, [](double) { return 1.0; }, [](double) { return 2.0; }, [](double) { return 3.0; });
  FitResult r;
  run(p, 0, 0.5, r);
  // Either a degenerate curve at the point or a refusal; the caller's points survive.
  if (r.status == 0)
    for (int i = 0; i < r.count; ++i) EXPECT_TRUE(std::isfinite(r.coords[0][i]));
  for (const auto& row : p.rows) EXPECT_NEAR(row[2], 3.0, 1e-9);
}
