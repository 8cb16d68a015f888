#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "geometry/curves/SurfaceFit.h"
#include "geometry/numeric/bspline.h"

namespace {

struct RowPoints {
  std::vector<std::vector<double>> rows;
  std::vector<double*> ptrs;
  std::vector<int> sizes;
  RowPoints(int rowCount, int perRow, double (*height)(double, double)) {
    for (int r = 0; r < rowCount; ++r) {
      for (int k = 0; k < perRow; ++k) {
        const double x = 10.0 * k / (perRow - 1), y = 6.0 * r / (rowCount - 1);
        rows.push_back({x, y, height(x, y)});
      }
      sizes.push_back(perRow);
    }
    for (auto& p : rows) ptrs.push_back(p.data());
  }
};

struct SurfaceResult {
  int status = 0, uCount = 0, vCount = 0;
  double **x = nullptr, **y = nullptr, **z = nullptr;
  double *u = nullptr, *v = nullptr;
  ~SurfaceResult() {
    for (double** net : {x, y, z}) {
      if (!net) continue;
      for (int i = 0; i < uCount; ++i) std::free(net[i]);
      std::free(net);
    }
    std::free(u);
    std::free(v);
  }
  // Largest height error of the points: the surface is a graph over x-y, so each
  // point's (u, v) is found by Newton steps on x and y from the nearest sample.
  double worstHeightError(const RowPoints& p) const {
    const int nu = uCount - 1, nv = vCount - 1;
    auto eval = [&](double a, double b, double* s) {
      bspline_surf_eval3(nu, nv, x, y, z, u, v, &a, &b, &s[0], &s[1], &s[2], 0);
    };
    double worst = 0;
    for (const auto& q : p.rows) {
      double bestA = u[3], bestB = v[3], best = 1e300;
      for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j) {
          const double a = u[3] + (u[nu + 1] - u[3]) * i / 40, b = v[3] + (v[nv + 1] - v[3]) * j / 40;
          double s[3];
          eval(a, b, s);
          const double d = std::hypot(s[0] - q[0], s[1] - q[1]);
          if (d < best) {
            best = d;
            bestA = a;
            bestB = b;
          }
        }
      for (int k = 0; k < 30; ++k) {
        double s[3], d0[2], d1[2], d2[2];
        double* rows[3] = {d0, d1, d2};
        eval(bestA, bestB, s);
        bspline_surf_deriv3(nu, nv, x, y, z, u, v, bestA, bestB, rows, 0);
        const double det = d0[0] * d1[1] - d0[1] * d1[0];
        if (det == 0) break;
        const double ex = q[0] - s[0], ey = q[1] - s[1];
        bestA += (ex * d1[1] - ey * d0[1]) / det;
        bestB += (d0[0] * ey - d1[0] * ex) / det;
      }
      double s[3];
      eval(bestA, bestB, s);
      worst = std::max(worst, std::fabs(s[2] - q[2]));
    }
    return worst;
  }
};

void run(RowPoints& p, unsigned short flags, int mode, double rowParam, double columnParam, SurfaceResult& r) {
  const double reference[3] = {0, 0, 1};
  r.status = surffit(flags, static_cast<unsigned short>(p.rows.size()), p.ptrs.data(), mode, rowParam, columnParam,
                     reference, static_cast<unsigned short>(p.sizes.size()), p.sizes.data(), &r.uCount, &r.vCount,
                     &r.x, &r.y, &r.z, &r.u, &r.v);
}

}  // namespace

TEST(SurfaceFit, PlanarPointsGiveAPlanarNetInTheCallersFrame) {
  RowPoints p(5, 12, [](double, double) { return 4.0; });
  const auto before = p.rows;
  SurfaceResult r;
  run(p, 0, 0, 0.5, 0.5, r);
  ASSERT_EQ(r.status, 60);
  ASSERT_GE(r.uCount, 4);
  ASSERT_GE(r.vCount, 4);
  for (int i = 0; i < r.uCount; ++i)
    for (int j = 0; j < r.vCount; ++j) EXPECT_NEAR(r.z[i][j], 4.0, 1e-6);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(r.u[i], r.u[3]);
    EXPECT_DOUBLE_EQ(r.v[r.vCount + 1 + i], r.v[r.vCount]);
  }
  EXPECT_EQ(p.rows, before);
}

TEST(SurfaceFit, CurvedSurfaceIsApproximatedClosely) {
  struct Case {
    unsigned short flags;
    double tolerance;
  };
  for (const Case c : {Case{0, 0.03}, Case{3, 0.03}}) {
    RowPoints p(7, 15, [](double x, double y) { return 0.5 * std::sin(0.4 * x) * std::cos(0.3 * y); });
    SurfaceResult r;
    run(p, c.flags, 0, 0.6, 0.8, r);
    ASSERT_EQ(r.status, 105) << c.flags;
    EXPECT_LT(r.worstHeightError(p), c.tolerance) << c.flags;
  }
}

TEST(SurfaceFit, TooFewRowsAreRefused) {
  RowPoints p(1, 10, [](double, double) { return 0.0; });
  SurfaceResult r;
  run(p, 0, 0, 0.5, 0.5, r);
  EXPECT_EQ(r.status, -2);
  EXPECT_EQ(r.x, nullptr);
}

TEST(SurfaceFit, ThinningAndCornerOptionsKeepTheCallersData) {
  struct Case {
    unsigned short flags;
  };
  for (const Case c : {Case{4}, Case{8}, Case{15}}) {
    RowPoints p(4, 12, [](double x, double y) { return 0.2 * x + 0.1 * y; });
    // A back-turn in the second row: its fourth point steps back behind the third.
    p.rows[12 + 3][0] = p.rows[12 + 2][0] - 0.3;
    p.ptrs.clear();
    for (auto& q : p.rows) p.ptrs.push_back(q.data());
    const auto before = p.rows;
    const auto sizes = p.sizes;
    SurfaceResult r;
    run(p, c.flags, 0, 0.5, 0.5, r);
    ASSERT_GT(r.status, 0) << c.flags;
    EXPECT_LE(r.status, 48);
    if (c.flags & 8) EXPECT_LT(r.status, 48) << c.flags;
    EXPECT_EQ(p.rows, before);
    EXPECT_EQ(p.sizes, sizes);
    for (int i = 0; i < r.uCount; ++i)
      for (int j = 0; j < r.vCount; ++j) EXPECT_TRUE(std::isfinite(r.z[i][j]));
  }
}
