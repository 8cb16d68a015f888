#include "geometry/numeric/bspline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/SplineCurve.h"
#include "geometry/numeric/bspline_poly.h"
#include "geometry/numeric/bspline_surface.h"
#include "geometry/numeric/curve_ops.h"
#include "geometry/numeric/tests/numeric_test_util.h"

namespace {

const double kBezierKnots[8] = {0, 0, 0, 0, 1, 1, 1, 1};

// A cubic with two spans: knots 0,0,0,0,1,2,2,2,2 and five control points.
struct TwoSpan {
  double u[9] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  double x[5] = {0, 1, 3, 4, 6};
  double y[5] = {0, 2, -1, 2, 0};
  double z[5] = {1, 0, 2, -1, 1};
};

TEST(BSplineCurve, EndsMidpointAndDerivative) {
  const double x[4] = {0, 1, 3, 4}, y[4] = {0, 2, 2, 0};
  double t = -0.5, px, py;
  bspline_eval2(3, x, y, kBezierKnots, &t, &px, &py, 0);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(px, 0);
  t = 1;
  bspline_eval2(3, x, y, kBezierKnots, &t, &px, &py, 0);
  EXPECT_EQ(px, 4);
  t = 0.5;
  bspline_eval2(3, x, y, kBezierKnots, &t, &px, &py, 0);
  EXPECT_NEAR(px, (0 + 3 * 1 + 3 * 3 + 4) / 8.0, 1e-15);
  EXPECT_NEAR(py, (0 + 3 * 2 + 3 * 2 + 0) / 8.0, 1e-15);
  // Bezier derivative at 0.5: 3/4 (P1 - P0) + 3/2 (P2 - P1) + 3/4 (P3 - P2).
  double d[2];
  bspline_deriv2(x, y, 3, kBezierKnots, 0.5, d);
  EXPECT_NEAR(d[0], 0.75 * 1 + 1.5 * 2 + 0.75 * 1, 1e-14);
  EXPECT_NEAR(d[1], 0.75 * 2 + 0 - 0.75 * 2, 1e-14);
}

TEST(BSplineCurve, LengthAndParameterAtLength) {
  const double x[4] = {0, 1, 2, 3}, y[4] = {0, 0, 0, 0};
  EXPECT_NEAR(bspline_length(3, 2, x, y, nullptr, kBezierKnots, 0, 1), 3, 1e-14);
  EXPECT_NEAR(bspline_param_at_length(3, 2, x, y, nullptr, kBezierKnots, 1.5, 0.2), 0.5, 1e-9);
  EXPECT_EQ(bspline_length_span(3, 2, x, y, nullptr, kBezierKnots, 0.4, 0.4), 0);
}

TEST(BSplineCurve, SpansPeriodicAndPackedForms) {
  TwoSpan c;
  EXPECT_EQ(find_span(c.u, 1.0, 3, 5), 4);   // an interior knot starts its span
  EXPECT_EQ(find_span(c.u, 2.0, 3, 5), 4);
  EXPECT_EQ(find_span(c.u, -1.0, 3, 5), 3);
  double t = 0.7 + 2, p1[3], p2[3];
  bspline_eval3(4, c.x, c.y, c.z, c.u, &t, &p1[0], &p1[1], &p1[2], 1);
  EXPECT_NEAR(t, 0.7, 1e-15);
  t = 0.7;
  bspline_eval3(4, c.x, c.y, c.z, c.u, &t, &p2[0], &p2[1], &p2[2], 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(p1[i], p2[i], 1e-15);
  std::vector<double> P;
  P.insert(P.end(), c.x, c.x + 5);
  P.insert(P.end(), c.y, c.y + 5);
  P.insert(P.end(), c.z, c.z + 5);
  double q[3], dq[3], d3[3];
  t = 1.3;
  bspline_eval(3, P.data(), 4, c.u, &t, q, 0);
  bspline_deriv(3, P.data(), 4, c.u, 1.3, dq);
  bspline_deriv3(c.x, c.y, c.z, 4, c.u, 1.3, d3);
  double e[3];
  bspline_eval3(4, c.x, c.y, c.z, c.u, &t, &e[0], &e[1], &e[2], 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(q[i], e[i]);
    EXPECT_EQ(dq[i], d3[i]);
  }
}

TEST(BSplineCurve, SpanPolynomialMatchesEvaluation) {
  TwoSpan c;
  for (int k : {3, 4}) {
    double poly[4];
    bspline_span_poly(c.u, c.y, k, poly);
    for (double t : {c.u[k] + 0.1, c.u[k] + 0.5, c.u[k] + 0.9}) {
      const double f = ((poly[0] * t + poly[1]) * t + poly[2]) * t + poly[3];
      EXPECT_NEAR(f, bspline_eval1(4, c.y, c.u, t, 0), 1e-13) << k << " " << t;
    }
  }
}

TEST(BSplineCurve, SignChangesAndRoots) {
  const double v[5] = {1, 0, 0, -2, 3};
  EXPECT_EQ(sign_changes(5, v), 2);
  const double positive[4] = {1, 2, 3, 4};
  double roots[8];
  EXPECT_EQ(bspline_roots1(3, kBezierKnots, positive, roots), 0);
  TwoSpan c;
  const int found = bspline_roots1(4, c.u, c.y, roots);
  ASSERT_GE(found, 2);
  for (int i = 0; i < found; ++i) EXPECT_NEAR(bspline_eval1(4, c.y, c.u, roots[i], 0), 0, 1e-12);
  for (int i = 1; i < found; ++i) EXPECT_LT(roots[i - 1], roots[i]);
}

TEST(BSplineCurve, KnotInsertionKeepsTheCurve) {
  TwoSpan c;
  double u[10], x[6], y[6], z[6];
  std::copy(c.u, c.u + 9, u);
  std::copy(c.x, c.x + 5, x);
  std::copy(c.y, c.y + 5, y);
  std::copy(c.z, c.z + 5, z);
  int n = 4;
  bspline_insert_knot(&n, 3, u, 0.6, x, y, z);
  EXPECT_EQ(n, 5);
  for (double t : {0.1, 0.6, 0.9, 1.4, 1.95}) {
    double a[3], b[3], ta = t, tb = t;
    bspline_eval3(4, c.x, c.y, c.z, c.u, &ta, &a[0], &a[1], &a[2], 0);
    bspline_eval3(5, x, y, z, u, &tb, &b[0], &b[1], &b[2], 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-13) << t;
  }
}

TEST(BSplineCurve, TrimmingKeepsThePointsOfTheRest) {
  TwoSpan c;
  double u[9], x[5], y[5], z[5];
  std::copy(c.u, c.u + 9, u);
  std::copy(c.x, c.x + 5, x);
  std::copy(c.y, c.y + 5, y);
  std::copy(c.z, c.z + 5, z);
  trim_curve_start(3, u, 0.4, x, y, z);
  trim_curve_end(3, 4, u, 1.7, x, y, z);
  EXPECT_EQ(u[0], 0.4);
  EXPECT_EQ(u[8], 1.7);
  for (double t : {0.4, 0.8, 1.0, 1.3, 1.7}) {
    double a[3], b[3], ta = t, tb = t;
    bspline_eval3(4, c.x, c.y, c.z, c.u, &ta, &a[0], &a[1], &a[2], 0);
    bspline_eval3(4, x, y, z, u, &tb, &b[0], &b[1], &b[2], 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-13) << t;
  }
  double before = x[0];
  trim_curve_start(3, u, 0.4, x, y, z);   // t on the start of the range: nothing changes
  EXPECT_EQ(x[0], before);
}

TEST(BSplineCurve, LineCurveCrossingsAndClipping) {
  CurveList* list = curve_list_new();
  const double a[2] = {0, 0}, b[2] = {3, 0};
  SplineCurve* line = line_curve(2, a, b, list);
  double p[3];
  curve_eval(line, 0.5, p);
  EXPECT_NEAR(p[0], 1.5, 1e-15);
  const double normal[2] = {1, 0}, point[2] = {1, 0};
  double dist[4], roots[4];
  ASSERT_EQ(curve_plane_crossings_rec(normal, point, line, dist, roots), 1);
  EXPECT_NEAR(roots[0], 1.0 / 3, 1e-14);
  SplineCurve* pieces[5];
  const double lo[2] = {1, -1}, hi[2] = {2, 1};
  ASSERT_EQ(clip_curve_box(lo, hi, line, list, pieces), 1);
  curve_eval(pieces[0], pieces[0]->knots[3], p);
  EXPECT_NEAR(p[0], 1, 1e-12);
  const double bigLo[2] = {-1, -1}, bigHi[2] = {5, 1};
  EXPECT_EQ(clip_curve_box(bigLo, bigHi, line, list, pieces), 1);
  const double farLo[2] = {10, 10}, farHi[2] = {11, 11};
  EXPECT_EQ(clip_curve_box(farLo, farHi, line, list, pieces), 0);
  curve_list_free(list);
}

TEST(BSplineCurve, SpanTableGivesTheDeBoorTriangle) {
  TwoSpan c;
  double ox[6], oy[6], oz[6];
  span_table_values3(4, c.u, 1.4, 4, c.x, c.y, c.z, ox, oy, oz);
  double t = 1.4, p[3], tangent[3], q[3];
  bspline_eval3(4, c.x, c.y, c.z, c.u, &t, &p[0], &p[1], &p[2], 0);
  EXPECT_NEAR(ox[5], p[0], 1e-14);
  EXPECT_NEAR(oz[5], p[2], 1e-14);
  // The second level gives the tangent: 3 (L1 - L0) / (u[k+1] - u[k]).
  bspline_point_tangent3(c.u, c.x, c.y, c.z, 1.4, 4, tangent, q);
  EXPECT_NEAR(tangent[1], 3 * (oy[4] - oy[3]) / (c.u[5] - c.u[4]), 1e-13);
  EXPECT_NEAR(q[1], p[1], 1e-14);
  free_span_table();
}

TEST(BSplineSurface, BilinearNetAndDerivatives) {
  // Corners (0,0,0), (0,3,1), (2,0,2), (2,3,5): a bilinear patch raised to bicubic.
  TestMatrix X(4, 4), Y(4, 4), Z(4, 4);
  const double c00[3] = {0, 0, 0}, c01[3] = {0, 3, 1}, c10[3] = {2, 0, 2}, c11[3] = {2, 3, 5};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double s = i / 3.0, r = j / 3.0;
      double v[3];
      for (int k = 0; k < 3; ++k)
        v[k] = (1 - s) * (1 - r) * c00[k] + (1 - s) * r * c01[k] + s * (1 - r) * c10[k] + s * r * c11[k];
      X[i][j] = v[0];
      Y[i][j] = v[1];
      Z[i][j] = v[2];
    }
  double u = 0.5, v = 0.5, o[3];
  bspline_surf_eval3(3, 3, X.p(), Y.p(), Z.p(), kBezierKnots, kBezierKnots, &u, &v, &o[0], &o[1], &o[2], 0);
  EXPECT_NEAR(o[0], 1, 1e-14);
  EXPECT_NEAR(o[1], 1.5, 1e-14);
  EXPECT_NEAR(o[2], 2, 1e-14);
  double du[3], dv[3], pt[3];
  bspline_surf_point_derivs(kBezierKnots, kBezierKnots, X.p(), Y.p(), Z.p(), 0.5, 0.5, 3, 3, du, dv, pt);
  EXPECT_NEAR(pt[2], 2, 1e-14);
  EXPECT_NEAR(du[0], 2, 1e-13);    // dX/du
  EXPECT_NEAR(dv[1], 3, 1e-13);    // dY/dv
  EXPECT_NEAR(du[2], 3, 1e-13);    // dZ/du = (2 - 0) + 0.5 ((5 - 1) - (2 - 0))
  double dz[2];
  bspline_surf_deriv1(3, 3, Z.p(), kBezierKnots, kBezierKnots, 0.5, 0.5, dz, 0);
  EXPECT_NEAR(dz[0], 3, 1e-13);
  EXPECT_NEAR(dz[1], 2, 1e-13);    // dZ/dv = 1 + 0.5 ((5 - 2) - (1 - 0))
  u = -1;
  v = 0.25;
  double x2, y2;
  bspline_surf_eval2(3, 3, X.p(), Y.p(), kBezierKnots, kBezierKnots, &u, &v, &x2, &y2, 0);
  EXPECT_EQ(u, 0);
  EXPECT_NEAR(x2, 0, 1e-15);
  EXPECT_NEAR(y2, 0.75, 1e-14);
  u = 0.5;
  v = 3;
  const double zc = bspline_surf_eval1(3, 3, Z.p(), kBezierKnots, kBezierKnots, &u, &v, 0);
  EXPECT_EQ(v, 1);
  EXPECT_NEAR(zc, 3, 1e-14);
}

}  // namespace
