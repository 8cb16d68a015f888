// The vector (method 1) and min-max (method 2) fits of the best-fit engine, and
// the rigid Levenberg-Marquardt fit under the vector method.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/numeric/bestfit.h"
#include "geometry/numeric/bestfit_workspace.h"
#include "geometry/numeric/vectorfit.h"
#include "geometry/numeric/rigidfit.h"
#include "geometry/numeric/tests/bestfit_test_items.h"
#include "geometry/numeric/tests/numeric_test_util.h"

namespace {

class VectorFit : public BestFitAlign {
 protected:
  // Surface points of a box-like part with their normals, measured = R nominal + t.
  void makeSurfaceItems(const Motion& mo) {
    const double pts[][6] = {{0, 0, 0, 0, 0, 1},   {10, 0, 0, 0, 0, 1},  {0, 10, 0, 0, 0, 1},
                             {10, 10, 0, 0, 0, 1}, {0, 5, 3, -1, 0, 0},  {0, 2, 6, -1, 0, 0},
                             {5, 0, 4, 0, -1, 0},  {8, 0, 1, 0, -1, 0},  {10, 6, 2, 1, 0, 0},
                             {3, 10, 5, 0, 1, 0},  {6, 4, 7, 0, 0, 1}};
    items.assign(std::size(pts), CBFItem{});
    pointers.clear();
    for (size_t i = 0; i < std::size(pts); ++i) {
      CBFItem& it = items[i];
      for (int k = 0; k < 3; ++k) {
        it.nominal[k] = pts[i][k];
        it.vec[k] = pts[i][3 + k];
      }
      for (int r = 0; r < 3; ++r) {
        double v = 0;
        for (int c = 0; c < 3; ++c) v += mo.R[r][c] * pts[i][c];
        it.measured[r] = v + mo.t[r];
      }
      pointers.push_back(&it);
    }
  }
};

TEST_F(VectorFit, TranslationAlongIndependentVectors) {
  const double vecs[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  items.assign(3, CBFItem{});
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) {
      items[i].vec[k] = vecs[i][k];
      items[i].nominal[k] = i + k;
    }
    const double shift[3] = {0.3, -0.2, 0.7};
    for (int k = 0; k < 3; ++k) items[i].measured[k] = items[i].nominal[k] + shift[k];
    pointers.push_back(&items[i]);
  }
  double out[12];
  testing::internal::CaptureStdout();
  EXPECT_EQ(align(1, 1, 2, out), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  expectMotion(out, rotationZ(0, 0.3, -0.2, 0.7), 1e-12);
}

TEST_F(VectorFit, ParallelVectorsLeaveUnseenDirectionsAlone) {
  items.assign(4, CBFItem{});
  for (int i = 0; i < 4; ++i) {
    items[i].nominal[0] = i;
    items[i].nominal[1] = i * i;
    for (int k = 0; k < 3; ++k) items[i].measured[k] = items[i].nominal[k] + (k == 2 ? 0.1 : 0.5);
    pointers.push_back(&items[i]);
  }
  double out[12];
  testing::internal::CaptureStdout();
  EXPECT_EQ(align(1, 1, 2, out), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("rank = 1"), std::string::npos);
  expectMotion(out, rotationZ(0, 0, 0, 0.1), 1e-12);
}

TEST_F(VectorFit, RotationAndTranslationRecovered) {
  const Motion mo = rotationZ(3, 0.4, -0.3, 0.2);
  makeSurfaceItems(mo);
  double out[12];
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(align(1, 1, 0, out), 1);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  expectMotion(out, mo, 1e-7);
}

TEST_F(VectorFit, OneItemCannotRotate) {
  makeSurfaceItems(rotationZ(0, 0, 0, 0));
  pointers.resize(1);
  double out[12];
  EXPECT_EQ(align(1, 1, 0, out), 0);
}

TEST_F(VectorFit, RotationAboutCentreWithPureShift) {
  makeSurfaceItems(rotationZ(0, 5, 0, 0));
  const double centre[6] = {0, 0, 0, 5, 0, 0};
  double out[12];
  EXPECT_EQ(align(1, 1, 1, out, nullptr, nullptr, centre), 1);
  expectMotion(out, rotationZ(0, 5, 0, 0), 1e-12);
}

TEST_F(VectorFit, RotationAboutCentreFindsTurn) {
  // A turn of 2 degrees about (5, 5, 0), seen only along the surface normals.
  const double a = 2 * M_PI / 180, c = std::cos(a), s = std::sin(a);
  const Motion mo{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}, {5 - (c * 5 - s * 5), 5 - (s * 5 + c * 5), 0}};
  makeSurfaceItems(mo);
  const double centre[6] = {5, 5, 0, 5, 5, 0};
  double out[12];
  EXPECT_EQ(align(1, 1, 1, out, nullptr, nullptr, centre), 1);
  expectMotion(out, mo, 1e-8);
}

TEST_F(VectorFit, WorkplaneRotation) {
  const Motion mo = rotationZ(-4, 0.2, 0.1, 0);
  makeSurfaceItems(mo);
  for (auto& it : items)
    if (it.vec[2] != 0) it.vec[0] = 1, it.vec[2] = 0;   // in-plane vectors only
  double out[12];
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(align(0, 1, 0, out), 1);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(out[i], -mo.t[i], 1e-7);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(out[3 + 3 * i + j], mo.R[i][j], 1e-7);
}

TEST(RigidFitLevmq, MirroredTargetsGiveProperRotation) {
  const int n = 6;
  TestMatrix A(n, 3), Out(n, 3), B(n, 3), N(n, 3), A0(n, 3), B0(n, 3), Nmat(n, 3), R(3, 3);
  const double pts[n][3] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {1, 1, 0}, {0, 1, 1}, {2, 0, 1}};
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      A[i][k] = pts[i][k];
      B[i][k] = k == 0 ? -pts[i][k] : pts[i][k];
      N[i][k] = (i + k) % 3 == 0 ? 1 : 0.3;
    }
  const std::vector<double> w(n, 1.0 / n);
  double q[3], T[n], g, rms;
  rigid_fit_set_sizes(n, 3, 3);
  rigid_fit_alloc();
  rigid_fit_set_data(A.p(), Out.p(), B.p(), N.p(), A0.p(), B0.p(), Nmat.p(), R.p());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  fit_rigid_levmq(w.data(), q, T, nullptr, &g, &rms);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  const double det = R[0][0] * (R[1][1] * R[2][2] - R[1][2] * R[2][1]) -
                     R[0][1] * (R[1][0] * R[2][2] - R[1][2] * R[2][0]) +
                     R[0][2] * (R[1][0] * R[2][1] - R[1][1] * R[2][0]);
  EXPECT_NEAR(det, 1, 1e-12);
}

TEST(RigidFitLevmq, CoincidentSetsStopAtOnce) {
  const int n = 4;
  TestMatrix A(n, 3), Out(n, 3), B(n, 3), N(n, 3), A0(n, 3), B0(n, 3), Nmat(n, 3), R(3, 3);
  const double pts[n][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      A[i][k] = B[i][k] = pts[i][k];
      N[i][k] = k == i % 3 ? 1 : 0;
    }
  const std::vector<double> w(n, 0.25);
  double q[3], T[n], g, rms;
  rigid_fit_set_sizes(n, 3, 3);
  rigid_fit_alloc();
  rigid_fit_set_data(A.p(), Out.p(), B.p(), N.p(), A0.p(), B0.p(), Nmat.p(), R.p());
  testing::internal::CaptureStdout();
  EXPECT_EQ(fit_rigid_levmq(w.data(), q, T, nullptr, &g, &rms), 1);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("epsilon = 1.000000e-07"), std::string::npos);
  EXPECT_LT(rms, 1e-14);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(T[i], 0, 1e-14);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(R[i][j], i == j ? 1 : 0, 1e-14);
  }
}

TEST(VectorCentre, ShiftsBothSetsAlongTheVectors) {
  bf_alloc_workspace(3);
  BestFitWorkspace& ws = bf_workspace();
  ws.m = 3;
  for (int k = 0; k < 3; ++k) {
    ws.V.p[k][2] = 1;
    ws.Y.p[k][0] = k;
    ws.Y.p[k][2] = 1 + k;     // mean height 2 along the vectors
    ws.X.p[k][2] = 5 + k;     // mean height 6
  }
  testing::internal::CaptureStdout();
  EXPECT_EQ(vector_centre_positions(3), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "T does not have full rank\n");
  EXPECT_NEAR(ws.Y.p[0][2], -1, 1e-12);
  EXPECT_NEAR(ws.X.p[2][2], 1, 1e-12);
  EXPECT_EQ(ws.Y.p[1][0], 1);   // no motion across the vectors
  bf_free_workspace();
}

// Min-max fit in the workplane.
class MinmaxFit : public BestFitAlign {
 protected:
  void add(double nx, double ny, double mx, double my, double weight = 1) {
    CBFItem it;
    it.nominal[0] = nx;
    it.nominal[1] = ny;
    it.measured[0] = mx;
    it.measured[1] = my;
    it.weight = weight;
    items.push_back(it);
  }
  void point() {
    pointers.clear();
    for (auto& it : items) pointers.push_back(&it);
  }
  // Largest weighted deviation of the result over the items.
  double largestDeviation(const double* out) {
    double worst = 0, wmax = 0;
    for (auto& it : items) wmax = std::max(wmax, it.weight * it.weight);
    for (auto& it : items) {
      const double x = out[3] * it.nominal[0] + out[4] * it.nominal[1] - out[0];
      const double y = out[6] * it.nominal[0] + out[7] * it.nominal[1] - out[1];
      worst = std::max(worst, std::hypot(it.measured[0] - x, it.measured[1] - y) * it.weight / std::sqrt(wmax));
    }
    return worst;
  }
};

TEST_F(MinmaxFit, OpposedDeviationsStayPut) {
  add(0, 0, 1, 0);
  add(10, 0, 9, 0);
  point();
  double out[12];
  EXPECT_EQ(align(0, 2, 2, out), 1);
  EXPECT_NEAR(largestDeviation(out), 1, 1e-9);
}

TEST_F(MinmaxFit, PureRotationIsRecovered) {
  const double a = 0.05, c = std::cos(a), s = std::sin(a);
  const double nom[4][2] = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
  for (auto& p : nom) {
    const double x = p[0] - 5, y = p[1] - 3;
    add(p[0], p[1], 5 + c * x - s * y, 3 + s * x + c * y);
  }
  point();
  double out[12];
  EXPECT_EQ(align(0, 2, 0, out), 1);
  EXPECT_NEAR(largestDeviation(out), 0, 1e-9);
  EXPECT_NEAR(out[3], c, 1e-9);
  EXPECT_NEAR(out[6], s, 1e-9);
}

TEST_F(MinmaxFit, NoWorseThanLeastSquares) {
  const double nom[5][2] = {{0, 0}, {10, 0}, {10, 6}, {0, 6}, {5, 9}};
  const double err[5][2] = {{0.02, -0.01}, {-0.03, 0.015}, {0.01, 0.04}, {-0.02, -0.02}, {0.05, 0}};
  for (int i = 0; i < 5; ++i) add(nom[i][0], nom[i][1], nom[i][0] + 1 + err[i][0], nom[i][1] - 2 + err[i][1]);
  point();
  double ls[12], mm[12];
  ASSERT_EQ(align(0, 0, 0, ls), 1);
  ASSERT_EQ(align(0, 2, 0, mm), 1);
  EXPECT_LE(largestDeviation(mm), largestDeviation(ls) + 1e-12);
}

TEST_F(MinmaxFit, TriangleEndsWithSharedLargestDeviation) {
  const double nom[3][2] = {{0, 0}, {10, 0}, {4, 8}};
  const double err[3][2] = {{0.03, -0.01}, {-0.01, 0.02}, {0.0, -0.04}};
  for (int i = 0; i < 3; ++i) add(nom[i][0], nom[i][1], nom[i][0] + 2 + err[i][0], nom[i][1] + 1 + err[i][1]);
  point();
  double ls[12], mm[12];
  ASSERT_EQ(align(0, 0, 0, ls), 1);
  ASSERT_EQ(align(0, 2, 0, mm), 1);
  std::vector<double> dev;
  for (auto& it : items) {
    const double x = mm[3] * it.nominal[0] + mm[4] * it.nominal[1] - mm[0];
    const double y = mm[6] * it.nominal[0] + mm[7] * it.nominal[1] - mm[1];
    dev.push_back(std::hypot(it.measured[0] - x, it.measured[1] - y));
  }
  std::sort(dev.begin(), dev.end());
  EXPECT_NEAR(dev[2], dev[1], 1e-7);
  EXPECT_LE(dev[2], largestDeviation(ls) + 1e-12);
}

TEST_F(MinmaxFit, WeightsCountAndSingleItemShifts) {
  add(0, 0, 1, 0, 2);   // weight 2: its deviation counts twice
  add(10, 0, 9, 0, 1);
  point();
  double out[12];
  ASSERT_EQ(align(0, 2, 2, out), 1);
  // The translation t balances 2 |1 - t| = |1 + t|: t = 1/3 along x.
  EXPECT_NEAR(-out[0], 1.0 / 3, 1e-9);
  items.clear();
  add(2, 3, 5, 7);
  point();
  for (int constraint : {0, 2, 3}) {
    ASSERT_EQ(align(0, 2, constraint, out), 1);
    EXPECT_NEAR(-out[0], 3, 1e-12);
    EXPECT_NEAR(-out[1], 4, 1e-12);
    EXPECT_NEAR(out[3], 1, 1e-12);
  }
}

TEST_F(MinmaxFit, ThreeDimensionsRunsLeastSquares) {
  const Motion mo = rotationZ(12, 1, 2, 3);
  makeItems(mo);
  double a[12], b[12];
  ASSERT_EQ(align(1, 2, 0, a), 1);
  ASSERT_EQ(align(1, 0, 0, b), 1);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(a[i], b[i], 1e-12);
}

}  // namespace
