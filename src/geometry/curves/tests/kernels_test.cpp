#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/CurveDistance.h"
#include "geometry/curves/CurveObjective.h"
#include "geometry/curves/CurveRegularise.h"
#include "geometry/curves/DenseKernels.h"
#include "geometry/curves/EndTrim.h"
#include "geometry/curves/FitFrame.h"
#include "geometry/curves/FitOptions.h"
#include "geometry/curves/LmStep.h"
#include "geometry/curves/PointReduction.h"
#include "geometry/curves/SpanEval.h"
#include "geometry/curves/SparseMatrix.h"
#include "geometry/curves/TrustRegion.h"
#include "geometry/curves/VectorKernels.h"
#include "geometry/numeric/bspline.h"

namespace {

struct Matrix {
  std::vector<double> block;
  std::vector<double*> rows;
  Matrix(int m, int n, std::initializer_list<double> values = {}) : block(m * n, 0.0), rows(m) {
    int k = 0;
    for (double v : values) block[k++] = v;
    for (int i = 0; i < m; ++i) rows[i] = block.data() + i * n;
  }
  double** p() { return rows.data(); }
};

}  // namespace

TEST(VectorKernels, NormsNeitherOverflowNorUnderflow) {
  struct Case {
    std::vector<double> x;
    double expected;
  };
  const Case cases[] = {{{0, 0, 0}, 0},
                        {{3, 4}, 5},
                        {{1e200, 1e200, 1e200}, std::sqrt(3.0) * 1e200},
                        {{1e-200, 1e-200, 1e-200}, std::sqrt(3.0) * 1e-200},
                        {{0, 1e-100, 3, 4, 1e30}, 1e30},
                        {{2, 3, 6}, 7}};
  for (const auto& c : cases) {
    const double n = vnorm(static_cast<int>(c.x.size()), c.x.data());
    EXPECT_NEAR(n / (c.expected == 0 ? 1 : c.expected), c.expected == 0 ? 0 : 1, 1e-14);
  }
  const double a[3] = {1, 2, 3}, b[3] = {1, 2, 3}, d[3] = {4, 6, 3};
  EXPECT_EQ(vdist(3, a, b), 0);
  EXPECT_NEAR(vdist2(2, a, d), 25, 1e-12);
  EXPECT_NEAR(vnorm3(d), std::sqrt(61.0), 1e-14);
  double u[2] = {0, 1}, z[2] = {0, 0};
  EXPECT_EQ(vunit2(u), 1);
  EXPECT_EQ(vunit2(z), 0);
  const double v[3] = {-3, 3, 1};
  int idx = -1;
  EXPECT_EQ(vmaxabs(3, v, &idx), 3);
  EXPECT_EQ(idx, 0);
  double p0[2] = {1, 0}, p1[2] = {0, 1}, p2[2] = {0, -1};
  double* pts[3] = {p0, p1, p2};
  double lo, hi;
  EXPECT_EQ(angle_range2(3, pts, &lo, &hi), 0);
  EXPECT_NEAR(lo, -M_PI / 2, 1e-14);
  EXPECT_NEAR(hi, M_PI, 1e-14);
}

TEST(DenseKernels, PivotedQrFindsTheRankAndSolves) {
  Matrix A(3, 3, {1, 1, 2, 2, 2, 1, 3, 3, 0});
  double b[3] = {4, 5, 6}, rss = -1;
  EXPECT_EQ(lsqr_pivot(3, 3, A.p(), b, 1e-10, &rss), 2);
  // Two equal columns: the dependent one gets 0 and the system is still met.
  EXPECT_TRUE(b[0] == 0 || b[1] == 0);
  EXPECT_NEAR(b[0] + b[1], 2, 1e-12);
  EXPECT_NEAR(b[2], 1, 1e-12);
  Matrix A2(3, 3, {1, 1, 2, 2, 2, 1, 3, 3, 0});
  double b2[3] = {4, 5, 6};
  EXPECT_EQ(lsqr_pivot_full(3, 3, A2.p(), b2, 1e-10, &rss), -1);
  EXPECT_EQ(b2[0], 4);
  Matrix F(3, 2, {1, 0, 0, 1, 1, 1});
  double f1[3] = {1, 1, 3}, f2[3] = {2, 2, 6};
  EXPECT_EQ(lsqr_pivot_reuse(1, 3, 2, F.p(), f1, 1e-10, &rss), 2);
  EXPECT_EQ(lsqr_pivot_reuse(0, 3, 2, F.p(), f2, 1e-10, &rss), 2);   // same factors, doubled data
  EXPECT_NEAR(f2[0], 2 * f1[0], 1e-12);
  double c, s;
  EXPECT_EQ(givens(0, 0, &c, &s), 0);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(s, 0);
  Matrix G(3, 2, {1, 0, 0, 1, 1, 1});
  double gb[3] = {1, 1, 3};
  EXPECT_NEAR(givens_lsq(3, 2, G.p(), gb), 1.0 / 3, 1e-12);
  EXPECT_NEAR(gb[0], 4.0 / 3, 1e-12);
}

TEST(DenseKernels, LdltSolvesAndRefusesSingularMatrices) {
  Matrix A(3, 3, {4, 0, 0, 2, 5, 0, 1, 3, 6});   // lower triangle of a symmetric matrix
  double b[3] = {7, 10, 10};
  ASSERT_EQ(ldlt_dense_solve(3, A.p(), b), 0);
  const double full[3][3] = {{4, 2, 1}, {2, 5, 3}, {1, 3, 6}};
  const double rhs[3] = {7, 10, 10};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(full[i][0] * b[0] + full[i][1] * b[1] + full[i][2] * b[2], rhs[i], 1e-12);
  Matrix S(2, 2, {1, 0, 1, 1});   // [[1, 1], [1, 1]]: last pivot zero
  double sb[2] = {1, 1};
  EXPECT_EQ(ldlt_dense_solve(2, S.p(), sb), 1);
}

TEST(LmStep, GaussNewtonStepOrBandedStep) {
  lmstep_preset();
  Matrix J(3, 2, {1, 0, 0, 1, 1, 1});
  const double g[2] = {0.1, 0.2};
  double s[2], norm = 0, lambda = 1e-10, pred = 0;
  ASSERT_EQ(lmstep(3, 2, J.p(), g, s, nullptr, 10, &norm, &lambda, &pred, 1, 1), 0);
  EXPECT_EQ(lambda, 1e-10);
  EXPECT_LT(pred, 0);
  const double bigG[2] = {100, -50};
  ASSERT_EQ(lmstep(3, 2, J.p(), bigG, s, nullptr, 1, &norm, &lambda, &pred, 1, 1), 1);
  EXPECT_GE(norm, 0.75);
  EXPECT_LE(norm, 1);
  EXPECT_LE(lambda, 10000);
  lmstep_release();
}

TEST(SparseMatrix, ProductsCopiesAndTheDampedStep) {
  // J = [[1, 0], [0, 2], [1, 1]] in compressed columns.
  SparseMatrix* J = sp_new(3, 2, 4, 0);
  const int cs[3] = {0, 2, 4}, ri[4] = {0, 2, 1, 2};
  const double v[4] = {1, 1, 2, 1};
  for (int i = 0; i < 3; ++i) J->colStart[i] = cs[i];
  for (int i = 0; i < 4; ++i) {
    J->rowIndex[i] = ri[i];
    J->values[i] = v[i];
  }
  const double x[2] = {1, 1};
  double y[3], t[2];
  sp_mult(J, x, y, 3);
  EXPECT_EQ(y[1], 2);
  EXPECT_EQ(y[2], 2);
  const double r[3] = {1, 1, 1};
  sp_tmult(J, r, t, 3);
  EXPECT_EQ(t[0], 2);
  EXPECT_EQ(t[1], 3);
  SparseMatrix* H = sp_new(2, 2, 3, 10);
  ata_upper(J, H);
  EXPECT_EQ(H->colStart[2], 3);
  EXPECT_EQ(H->values[0], 2);   // (0, 0)
  EXPECT_EQ(H->values[1], 1);   // (0, 1)
  EXPECT_EQ(H->values[2], 5);   // (1, 1)
  SparseMatrix* other = sp_new(2, 2, 3, 9);
  EXPECT_EQ(spcopy(H, other), 3);
  SparseMatrix* L = sp_new(2, 2, 0, 5);
  double b[2] = {3, 6}, d[2];
  ASSERT_EQ(ldlsolve(2, H, b, L, d), 2);   // [[2, 1], [1, 5]] x = [3, 6]
  EXPECT_NEAR(b[0], 1, 1e-12);
  EXPECT_NEAR(b[1], 1, 1e-12);
  sp_free(&J);
  sp_free(&H);
  sp_free(&other);
  sp_free(&L);
  EXPECT_EQ(J, nullptr);
}

TEST(SpanEval, BezierCoefficientsAndSpanPoints) {
  const double u[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  const double c[4] = {1, 2, 4, 3};
  double out[4];
  EXPECT_EQ(power_coeffs_all(3, u, c, out), 4);
  // Bernstein form expanded: c3 = B3 - 3B2 + 3B1 - B0 etc.
  EXPECT_NEAR(out[0], 3 - 12 + 6 - 1, 1e-12);
  EXPECT_NEAR(out[1], 3 * (1 - 4 + 4), 1e-12);
  EXPECT_NEAR(out[2], 3, 1e-12);
  EXPECT_NEAR(out[3], 1, 1e-12);
  const double y[4] = {0, 1, 1, 0}, z[4] = {0, 0, 0, 0};
  double d[3], p[3];
  span_point_deriv3(u, c, y, z, 0.5, 3, d, p);
  EXPECT_NEAR(p[0], out[0] / 8 + out[1] / 4 + out[2] / 2 + out[3], 1e-12);
  EXPECT_NEAR(d[0], 3 * out[0] / 4 + out[1] + out[2], 1e-12);
}

TEST(EndTrim, TrimmedCurveKeepsItsShape) {
  std::vector<double> u = {0, 0, 0, 0, 0.4, 0.7, 1, 1, 1, 1};
  std::vector<double> x = {0, 1, 3, 4, 6, 7}, y = {0, 2, -1, 1, 0, 2};
  const auto u0 = u, x0 = x, y0 = y;
  trim_start(2, u.data(), 0.2, x.data(), y.data(), nullptr);
  trim_end(2, 5, u.data(), 0.9, x.data(), y.data(), nullptr);
  EXPECT_EQ(u[0], 0.2);
  EXPECT_EQ(u[9], 0.9);
  for (double t : {0.2, 0.35, 0.5, 0.8, 0.9}) {
    double a = t, b = t, p[2], q[2];
    bspline_eval2(5, x0.data(), y0.data(), u0.data(), &a, &p[0], &p[1], 0);
    bspline_eval2(5, x.data(), y.data(), u.data(), &b, &q[0], &q[1], 0);
    EXPECT_NEAR(p[0], q[0], 1e-12) << t;
    EXPECT_NEAR(p[1], q[1], 1e-12) << t;
  }
  // A cut on a knot changes nothing.
  trim_start(2, u.data(), 0.4, x.data(), y.data(), nullptr);
  EXPECT_EQ(u[3], 0.2);
}

TEST(FitFrame, CentresTurnsAndScales) {
  Matrix P(4, 3, {0, 0, 10, 10, 0, 10, 0, 10, 10, 10, 10, 10});
  double centroid[3], normal[3], scale = 0;
  Matrix R(3, 3);
  int orient = 1;
  fit_orient_ref()[0] = 0;
  fit_orient_ref()[1] = 0;
  fit_orient_ref()[2] = 1;
  const double residual = fitnorm(4, 3, P.p(), normal, centroid, R.p(), &orient, &scale);
  EXPECT_NEAR(residual, 0, 1e-20);
  EXPECT_EQ(scale, 2.5);   // centred coordinates reach 5
  EXPECT_NEAR(P.rows[3][0], 2, 1e-12);
  EXPECT_NEAR(P.rows[3][2], 0, 1e-12);
  Matrix Q(2, 3, {-10, 0, 0, 10, 0, 0});
  double c2[3], s2 = 0;
  fitnorm(2, 3, Q.p(), normal, c2, R.p(), &orient, &s2);
  EXPECT_DOUBLE_EQ(s2, 5);
  fitdenorm(2, 3, Q.p(), c2, R.p(), s2);
  EXPECT_NEAR(Q.rows[1][0], 10, 1e-12);
}

TEST(FitFrame, JitterIsTheSameForTheSameData) {
  Matrix a(3, 2, {1, 2, 3, 4, 5, 6}), b(3, 2, {1, 2, 3, 4, 5, 6});
  jitter(3, a.p(), 2, 1);
  jitter(3, b.p(), 2, 1);
  EXPECT_EQ(a.block, b.block);
  EXPECT_NE(a.block[0], 1);
  EXPECT_LE(std::fabs(a.block[0] - 1), 1.0);
  Matrix c(3, 2, {1, 2, 3, 4, 5, 6});
  jitter(3, c.p(), 2, 0);   // about 1e-10
  EXPECT_NEAR(c.block[0], 1, 1e-10);
}

TEST(PointReduction, KeepsBendsAndDropsStraightRuns) {
  fit_options().keepCorners = 0;
  fit_options().dropCorners = 0;
  std::vector<double> x = {0, 1, 2, 3, 4, 5}, y = {0, 0, 0, 0, 0, 0};
  std::vector<int> idx(6);
  EXPECT_EQ(reducetol(6, 2, x.data(), y.data(), nullptr, 0.01, idx.data()), 2);
  EXPECT_EQ(idx[1], 5);
  std::vector<double> zx = {0, 1, 2, 3, 4}, zy = {0, 1, 0, 1, 0};
  EXPECT_EQ(reducetol(5, 2, zx.data(), zy.data(), nullptr, 0.1, idx.data()), 5);
  // Turns of 90 degrees or more are dropped when corners are dropped.
  fit_options().dropCorners = 1;
  std::vector<double> cx = {0, 1, 2, 3, 4}, cy = {0, 1, 0, 1, 0};
  EXPECT_EQ(reducetol(5, 2, cx.data(), cy.data(), nullptr, 0.1, idx.data()), 3);
  fit_options().dropCorners = 0;
  double fraction = 1, tol = 9;
  EXPECT_EQ(reducefrac(6, 2, &fraction, x.data(), y.data(), nullptr, &tol, idx.data()), 6);
  EXPECT_EQ(tol, 0);
  for (double f : {0.0, 1.5}) {
    fraction = f;
    EXPECT_EQ(reducefrac(6, 2, &fraction, x.data(), y.data(), nullptr, &tol, idx.data()), -1);
  }
  // A path that doubles back loses the reversal point.
  Matrix path(4, 2, {0, 0, 2, 0, 1, 0.01, 3, 0.02});
  EXPECT_LT(thinturns(4, 2, path.p()), 4);
  std::vector<double> knots = {0.2, 0.5, 0.3, 0.35};
  monotone_clamp(4, knots.data(), 0.0, 1.0);
  EXPECT_DOUBLE_EQ(knots[0], 0.2);
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(knots[i], (0.5 + 0.3 + 0.35) / 3, 1e-15);
}

TEST(CurveDistance, FootPointsOnAndBeyondTheCurve) {
  // The straight cubic from (0, 0) to (3, 0), control block x then y.
  const double ctrl[8] = {0, 1, 2, 3, 0, 0, 0, 0};
  const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  curvdst_preset(0);
  curvdst_set_range(0, 1, 0.05);
  double F[2], t = -1;
  const double on[2] = {1.5, 0};
  EXPECT_LT(curvdst(ctrl, 3, knots, 2, on, F, 0.5, &t, 0), 2e-15);
  EXPECT_EQ(t, 0.5);
  const double before[2] = {-2, 1};
  EXPECT_NEAR(curvdst(ctrl, 3, knots, 2, before, F, 0.3, &t, 0), std::sqrt(5.0), 1e-9);
  EXPECT_EQ(t, 0);
  const double above[2] = {2.1, 0.7};
  EXPECT_NEAR(curvdst(ctrl, 3, knots, 2, above, F, 0.2, &t, 0), 0.7, 1e-8);
  EXPECT_NEAR(t, 0.7, 1e-6);
}

TEST(CurveRegularise, SmoothingStartsAtItsShareOfTheData) {
  FitOptions& o = fit_options();
  o.lastIndex = 4;
  curvdst_set_closed(0);
  const double x[10] = {0, 1, 3, 4, 7, 0, 2, 1, 0, 1};
  std::vector<double> r(8);
  Matrix J(8, 10);
  const double term = curvreg(0, 2, J.p(), x, r.data(), 2.0, 1, 0);
  EXPECT_NEAR(term, 1.6 * 2.0, 1e-12);
  // The first difference counts twice: its Jacobian entries are twice the middle ones.
  EXPECT_LT(J.rows[0][0], 0);
  EXPECT_NEAR(J.rows[0][0], -2 * J.rows[1][2], 1e-12);
  EXPECT_NEAR(J.rows[0][1], 2 * J.rows[1][2], 1e-12);
}

namespace {

// Linear residuals r = A x - b of a small overdetermined system, dense Jacobian.
const double kA[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
const double kB[4] = {1, 2, 3.5, -0.5};

double linearObjective(int dataCount, int, int, int, double**, double**, int, double*, double* x, double* r,
                       double** J, SparseMatrix*, int mode, int) {
  double sum = 0;
  for (int i = 0; i < dataCount; ++i) {
    r[i] = kA[i][0] * x[0] + kA[i][1] * x[1] - kB[i];
    sum += r[i] * r[i];
    if (mode % 10)
      for (int j = 0; j < 2; ++j) J[i][j] = kA[i][j];
  }
  return sum;
}

}  // namespace

TEST(TrustRegion, MinimisesAndStopsAtAStationaryStart) {
  trmin_preset_plain();
  trmin_set_callbacks(nullptr, trmin_plain_grad, nullptr, linearObjective);
  lmstep_preset();
  // Normal equations: [[3, 0], [0, 3]] x = [4, 6]: x = (4/3, 2).
  double x[2] = {10, -10}, trial[2], sse = 0, lambda = 0, grad = 0;
  const int r = trmin(4, 2, 0, 2, nullptr, nullptr, 2, nullptr, x, trial, &sse, &lambda, &grad, 0);
  EXPECT_GT(r, 0);
  EXPECT_NEAR(x[0], 4.0 / 3, 1e-3);
  EXPECT_NEAR(x[1], 2, 1e-3);
  trmin_preset_plain();
  double start[2] = {4.0 / 3, 2};
  EXPECT_EQ(trmin(4, 2, 0, 2, nullptr, nullptr, 2, nullptr, start, trial, &sse, &lambda, &grad, 0), 0);
  EXPECT_EQ(start[0], 4.0 / 3);
  // The initial radius is at least the RMS residual of the start.
  EXPECT_GE(trmin_settings().delta, std::sqrt(sse / 4) - 1e-15);
  trmin_release(0);
  lmstep_release();
}

TEST(CurveObjective, KnotDerivativesMatchDifferenceQuotients) {
  // Open cubic with interior knots 4..7 (lastIndex 7).
  std::vector<double> knots = {0, 0, 0, 0, 0.2, 0.35, 0.6, 0.8, 1, 1, 1, 1, 1};
  const std::vector<double> cx = {0, 1, 2.5, 3, 4, 5.5, 6, 7}, cy = {0, 1, -1, 2, 0.5, 1, -0.5, 0};
  for (double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
    const int s = find_span(knots.data(), t, 3, 8);
    double dC[6][3];
    bspl_point_knot_derivs2(knots.data(), 7, t, s, cx.data(), cy.data(), dC);
    for (int r = 0; r < 6; ++r) {
      const int index = s - 2 + r;
      if (index < 4 || index > 7) {
        EXPECT_EQ(dC[r][0], 0);
        continue;
      }
      const double h = 1e-7;
      auto point = [&](double shift) {
        std::vector<double> k = knots;
        k[index] += shift;
        double u = t, p[2];
        bspline_eval2(7, cx.data(), cy.data(), k.data(), &u, &p[0], &p[1], 0);
        return std::make_pair(p[0], p[1]);
      };
      const auto a = point(h), b = point(-h);
      EXPECT_NEAR(dC[r][0], (a.first - b.first) / (2 * h), 1e-5) << "t " << t << " knot " << index;
      EXPECT_NEAR(dC[r][1], (a.second - b.second) / (2 * h), 1e-5) << "t " << t << " knot " << index;
    }
  }
}
