#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "geometry/curves/CurveKnots.h"
#include "geometry/curves/SplineCurve.h"

namespace {

// An open planar or spatial curve with the given interior knots (clamped ends on [0, 1]).
SplineCurve* makeOpen(int dim, const std::vector<double>& interior) {
  const int n = static_cast<int>(interior.size()) + 3;
  SplineCurve* c = curve_new(dim, n, nullptr);
  for (int i = 0; i < 4; ++i) {
    c->knots[i] = 0;
    c->knots[n + 1 + i] = 1;
  }
  for (size_t i = 0; i < interior.size(); ++i) c->knots[4 + i] = interior[i];
  for (int i = 0; i <= n; ++i) {
    c->x[i] = i + 0.3 * std::sin(1.7 * i);
    c->y[i] = std::cos(0.9 * i) * 2;
    if (dim == 3) c->z[i] = 0.5 * i * i - i;
  }
  return c;
}

// A closed curve over m distinct control points with uniform knots.
SplineCurve* makeClosed(int m) {
  const int n = m + 2;
  SplineCurve* c = curve_new(2, n, nullptr);
  for (int i = 3; i <= n + 1; ++i) c->knots[i] = i - 3;
  curve_periodic_end_knots(c->knots, n);
  for (int i = 0; i < m; ++i) {
    c->x[i] = std::cos(2 * M_PI * i / m) * (1 + 0.1 * i);
    c->y[i] = std::sin(2 * M_PI * i / m);
  }
  for (int i = 0; i < 3; ++i) {
    c->x[m + i] = c->x[i];
    c->y[m + i] = c->y[i];
  }
  c->closed = 1;
  return c;
}

double maxDeviation(const SplineCurve* a, const SplineCurve* b, double t0, double t1, double shift = 0) {
  double worst = 0;
  for (int i = 0; i <= 50; ++i) {
    const double t = t0 + (t1 - t0) * i / 50;
    double p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    curve_eval(a, t, p);
    curve_eval(b, t + shift, q);
    worst = std::max(worst, std::hypot(std::hypot(p[0] - q[0], p[1] - q[1]), p[2] - q[2]));
  }
  return worst;
}

}  // namespace

TEST(SplineCurve, EvaluatesEndsAndBezierMidpoint) {
  SplineCurve* c = makeOpen(3, {});
  double p[3];
  curve_eval(c, -0.5, p);
  EXPECT_DOUBLE_EQ(p[0], c->x[0]);
  curve_eval(c, 2, p);
  EXPECT_DOUBLE_EQ(p[2], c->z[3]);
  curve_eval(c, 0.5, p);
  EXPECT_NEAR(p[0], (c->x[0] + 3 * c->x[1] + 3 * c->x[2] + c->x[3]) / 8, 1e-14);
  double d[3];
  curve_tangent(c, 0, d);
  EXPECT_NEAR(d[1], 3 * (c->y[1] - c->y[0]), 1e-12);
  curve_free(c);
}

TEST(SplineCurve, ClosedCurveIsPeriodic) {
  SplineCurve* c = makeClosed(6);
  const double period = c->knots[c->lastIndex + 1] - c->knots[3];
  for (double t : {0.1, 1.7, 3.2, 5.9}) {
    double p[3], q[3];
    curve_eval(c, t, p);
    curve_eval(c, t + period, q);
    EXPECT_NEAR(p[0], q[0], 1e-12);
    EXPECT_NEAR(p[1], q[1], 1e-12);
  }
  double a[3], b[3];
  curve_eval(c, c->knots[c->lastIndex + 1], a);
  curve_eval(c, c->knots[3], b);
  EXPECT_NEAR(a[0], b[0], 1e-12);
  curve_free(c);
}

TEST(SplineCurve, ListOwnsAndReleasesCurves) {
  CurveList* list = curve_list_new();
  SplineCurve* a = curve_new(2, 4, list);
  curve_new(3, 5, list);
  EXPECT_EQ(list->count, 2);
  SplineCurve* stranger = curve_new(2, 3, nullptr);
  curve_list_remove(stranger, list);
  EXPECT_EQ(list->count, 2);
  curve_list_remove(a, list);
  EXPECT_EQ(list->count, 1);
  curve_list_free(list);
  curve_free(stranger);
}

TEST(SplineCurve, CopyResizesAndSetStartShiftsOpenCurves) {
  SplineCurve* src = makeOpen(2, {0.3, 0.6});
  SplineCurve* dst = curve_new(2, 3, nullptr);
  curve_copy(src, dst);
  EXPECT_EQ(dst->lastIndex, src->lastIndex);
  curve_set_start(dst, 2.5);
  EXPECT_DOUBLE_EQ(dst->knots[3], 2.5);
  EXPECT_LT(maxDeviation(src, dst, 0, 1, 2.5), 1e-12);
  curve_reverse(dst);
  EXPECT_DOUBLE_EQ(dst->x[0], src->x[src->lastIndex]);
  curve_free(src);
  curve_free(dst);
}

TEST(CurveKnots, InsertionKeepsTheShape) {
  struct Case {
    double u;
    int r;
    int expectedAdded;
  };
  const Case cases[] = {{0.45, 1, 1}, {0.45, 3, 3}, {0.3, 3, 2}, {0.8, 2, 2}};
  for (const auto& k : cases) {
    SplineCurve* c = makeOpen(3, {0.3, 0.6});
    SplineCurve* before = makeOpen(3, {0.3, 0.6});
    const int n0 = c->lastIndex;
    curve_insert_knot(c, k.u, k.r);
    EXPECT_EQ(c->lastIndex, n0 + k.expectedAdded) << k.u;
    EXPECT_LT(maxDeviation(before, c, 0, 1), 1e-12) << k.u;
    curve_free(c);
    curve_free(before);
  }
}

TEST(CurveKnots, EndpointInsertionWarnsAndChangesNothing) {
  SplineCurve* c = makeOpen(2, {0.5});
  testing::internal::CaptureStderr();
  curve_insert_knot(c, 1.0, 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Endpoint knot already has maximal multiplicity.\n");
  EXPECT_EQ(c->lastIndex, 4);
  curve_free(c);
}

TEST(CurveKnots, SplitAndJoinRestoreTheCurve) {
  struct Case {
    double u;
    int firstLast;
  };
  // Span of 0.45 is 4 (knots 0.3 .. 0.6); 0.6 is the knot at index 5.
  const Case cases[] = {{0.45, 4}, {0.6, 4}};
  for (const auto& k : cases) {
    SplineCurve* c = makeOpen(2, {0.3, 0.6});
    SplineCurve* orig = makeOpen(2, {0.3, 0.6});
    const int n = c->lastIndex;
    SplineCurve* second = curve_split(c, k.u, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(c->lastIndex, k.firstLast) << k.u;
    EXPECT_LT(maxDeviation(orig, c, 0, k.u), 1e-12);
    EXPECT_LT(maxDeviation(orig, second, k.u, 1), 1e-12);
    curve_join(c, second);
    EXPECT_LT(maxDeviation(orig, c, 0, 1), 1e-9);
    // Inside a polynomial piece all three joint copies go; at an old knot two.
    EXPECT_EQ(c->lastIndex, n) << k.u;
    curve_free(second);
    curve_free(c);
    curve_free(orig);
  }
}

TEST(CurveKnots, JoinOfCurvesThatDoNotMeetUsesTheMidpoint) {
  SplineCurve* a = makeOpen(2, {});
  SplineCurve* b = makeOpen(2, {});
  for (int i = 0; i <= 3; ++i) b->x[i] += 10;
  const double mid = 0.5 * (a->x[3] + b->x[0]);
  curve_join(a, b);
  EXPECT_EQ(a->lastIndex, 6);
  EXPECT_DOUBLE_EQ(a->x[3], mid);
  curve_free(a);
  curve_free(b);
}

TEST(CurveKnots, RefusalsLeaveCurvesAlone) {
  SplineCurve* closed = makeClosed(5);
  SplineCurve* open = makeOpen(2, {0.5});
  SplineCurve* space = makeOpen(3, {0.5});
  struct Case {
    const char* message;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"Can't split closed curves.\n", [&] { EXPECT_EQ(curve_split(closed, 1.5, nullptr), nullptr); }},
      {"Can't join closed curves.\n", [&] { curve_join(open, closed); }},
      {"Can't join curves of different dimensions.\n", [&] { curve_join(open, space); }},
      {"Can't chain closed curves.\n", [&] { curve_chain(closed, open); }},
      {"Can't chain curves of different dimensions.\n", [&] { curve_chain(space, open); }},
      {"Warning: Curve is already open.\n", [&] { curve_open(open); }},
      {"Warning: Curve is already closed.\n", [&] { curve_close(closed); }},
  };
  for (const auto& k : cases) {
    testing::internal::CaptureStderr();
    k.run();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), k.message);
  }
  EXPECT_EQ(open->lastIndex, 4);
  curve_free(closed);
  curve_free(open);
  curve_free(space);
}

TEST(CurveKnots, OpeningAndClosingKeepTheShape) {
  SplineCurve* c = makeClosed(7);
  SplineCurve* orig = makeClosed(7);
  const double t0 = c->knots[3], t1 = c->knots[c->lastIndex + 1];
  curve_open(c);
  EXPECT_EQ(c->closed, 0);
  EXPECT_EQ(c->lastIndex, orig->lastIndex);
  EXPECT_LT(maxDeviation(orig, c, t0, t1 - 1e-9), 1e-10);
  curve_close(c);
  EXPECT_LT(maxDeviation(orig, c, t0, t1), 1e-9);
  curve_free(c);
  curve_free(orig);
}

TEST(CurveKnots, ClosedSeamMovesToAnyParameter) {
  for (double u : {2.0, 2.4}) {
    SplineCurve* c = makeClosed(6);
    SplineCurve* orig = makeClosed(6);
    curve_set_start(c, u);
    EXPECT_NEAR(c->knots[3], u, 1e-12);
    EXPECT_EQ(c->closed, 1);
    EXPECT_LT(maxDeviation(orig, c, u, u + 5.9), 1e-9) << u;
    curve_free(c);
    curve_free(orig);
  }
}

TEST(CurveKnots, RemovalKeepsOrForcesTheShape) {
  SplineCurve* c = makeOpen(2, {0.3, 0.6});
  SplineCurve* orig = makeOpen(2, {0.3, 0.6});
  curve_insert_knot(c, 0.45, 1);
  EXPECT_EQ(curve_remove_knots(c, 1, 5, 1), 1);
  EXPECT_EQ(c->lastIndex, orig->lastIndex);
  EXPECT_LT(maxDeviation(orig, c, 0, 1), 1e-10);
  // A knot that shapes the curve stays unless forced.
  EXPECT_EQ(curve_remove_knots(c, 1, 4, 1), 0);
  EXPECT_EQ(curve_remove_knots(c, 1, -4, 1), 1);
  EXPECT_EQ(c->lastIndex, orig->lastIndex - 1);
  curve_free(c);
  curve_free(orig);
}

TEST(CurveKnots, SegmentAndSpliceReplaceARange) {
  SplineCurve* c = makeOpen(3, {0.25, 0.5, 0.75});
  SplineCurve* seg = curve_segment(c, 0.3, 0.7, nullptr);
  EXPECT_DOUBLE_EQ(seg->knots[3], 0.3);
  EXPECT_DOUBLE_EQ(seg->knots[seg->lastIndex + 1], 0.7);
  EXPECT_LT(maxDeviation(c, seg, 0.3, 0.7), 1e-12);
  SplineCurve* target = makeOpen(3, {0.25, 0.5, 0.75});
  int first = 0, last = 0;
  curve_splice(seg, target, 0.3, 0.7, &first, &last);
  EXPECT_LT(maxDeviation(c, target, 0, 1), 1e-9);
  EXPECT_GT(last, first);
  curve_free(c);
  curve_free(seg);
  curve_free(target);
}

TEST(CurveKnots, SingleRemovalUndoesAnInsertion) {
  SplineCurve* c = makeOpen(3, {0.3, 0.6});
  SplineCurve* orig = makeOpen(3, {0.3, 0.6});
  curve_insert_knot(c, 0.45, 1);
  ASSERT_EQ(c->lastIndex, orig->lastIndex + 1);
  EXPECT_EQ(curve_remove_knot_once(c, 5), 1);
  EXPECT_EQ(c->lastIndex, orig->lastIndex);
  EXPECT_LT(maxDeviation(orig, c, 0, 1), 1e-10);
  // A shaping knot stays unless forced.
  EXPECT_EQ(curve_remove_knot_once(c, 4), 0);
  EXPECT_EQ(curve_remove_knot_once(c, -4), 1);
  EXPECT_EQ(c->lastIndex, orig->lastIndex - 1);
  curve_free(c);
  curve_free(orig);
}

TEST(CurveKnots, SplicingIntoAClosedCurveAcrossItsSeam) {
  SplineCurve* target = makeClosed(8);
  const double d = target->knots[target->lastIndex + 1] - target->knots[3];
  // The piece replaces [6.5, end) and [start, 1.5) of the target: a > b.
  SplineCurve* piece = curve_segment(target, 1.5, 6.5, nullptr);
  curve_open(piece);   // warns: the segment is open already
  int first = 0, last = 0;
  testing::internal::CaptureStderr();
  curve_splice(piece, target, 6.5, 1.5, &first, &last);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(target->closed, 1);
  EXPECT_EQ(last, 3);
  EXPECT_GT(first, 0);
  EXPECT_GT(d, 0);
  curve_free(piece);
  curve_free(target);
}
