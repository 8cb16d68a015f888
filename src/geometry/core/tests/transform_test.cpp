#include "geometry/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

void ExpectNear(const double* a, const double* b, double tol) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tol) << "component " << i;
}

// Origin (10, 0, 0); X axis (0, 1, 0), Y axis (-1, 0, 0), Z axis (0, 0, 1).
CTransform QuarterTurn() {
  const double rec[12] = {10, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 1};
  return CTransform(rec);
}

// A general frame: levelled to a skew direction, turned and moved.
CTransform Skew() {
  double dir[3] = {0.3, -0.4, 0.85};
  const double origin[3] = {12.5, -3.25, 40.0};
  CTransform t;
  t.LevelToVector(dir, origin, 0);
  t.RotateAboutAxis(0.7, 0);
  return t;
}

TEST(Transform, DefaultIsIdentity) {
  const CTransform t;
  EXPECT_TRUE(t.IsIdentity());
  const double p[3] = {1, -2, 3};
  double q[3];
  for (int kind : {0, 1, 2, 3}) {
    t.go_trans(kind, p, q, 0);
    ExpectNear(q, p, 0);
    t.out_trans(kind, p, q, 0);
    ExpectNear(q, p, 0);
  }
}

TEST(Transform, ComparisonToleranceFollowsUnits) {
  // Millimetre program: 0.001 mm on the origin, 1e-6 on the matrix.
  CTransform::SetUnitsFactorSource([] { return 25.4; });
  CTransform t;
  t.m_origin[0] = 0.0009;
  EXPECT_TRUE(t.IsIdentity());
  t.m_origin[0] = 0.0011;
  EXPECT_FALSE(t.IsIdentity());
  EXPECT_TRUE(t != CTransform());
  t.SetIdentity();
  t.m_matrix[1][2] = 0.9e-6;
  EXPECT_TRUE(t == CTransform());
  t.m_matrix[1][2] = 1.1e-6;
  EXPECT_FALSE(t == CTransform());
  // Inch program: 0.001 mm is 0.0000394 in.
  CTransform::SetUnitsFactorSource([] { return 1.0; });
  t.SetIdentity();
  t.m_origin[2] = 0.00003;
  EXPECT_TRUE(t.IsIdentity());
  t.m_origin[2] = 0.00005;
  EXPECT_FALSE(t.IsIdentity());
  CTransform::SetUnitsFactorSource(nullptr);
}

TEST(Transform, MapsPointsVectorsAndAngles) {
  const CTransform t = QuarterTurn();
  struct Case { int kind; double in[3]; double go[3]; };
  const Case cases[] = {
      {0, {10, 1, 0}, {1, 0, 0}},
      {1, {0, 1, 0}, {1, 0, 0}},
      {2, {10, 0, 1}, {-0.0, 1, 0}},  // frame (0, 0, 1) then workplane YPLUS (-x, z, y)
      {3, {0, 0, 1}, {-0.0, 1, 0}},  // vector (0, 0, 1) in the frame, YPLUS gives (0, 1, 0)
  };
  for (const auto& c : cases) {
    double w[3], back[3];
    const int wp = c.kind >= 2 ? 2 : 0;
    t.go_trans(c.kind, c.in, w, wp);
    ExpectNear(w, c.go, 1e-15);
    t.out_trans(c.kind, w, back, wp);
    ExpectNear(back, c.in, 1e-15);
  }
  double angle[3] = {0, 0, 0};
  double w[3] = {0, 0, 0};
  t.go_trans(16, angle, w, 0);
  EXPECT_NEAR(w[0], 90, 1e-12);
  t.out_trans(16, angle, w, 0);
  EXPECT_NEAR(w[0], -90, 1e-12);
  EXPECT_EQ(w[1], 0);  // kind 16 writes only the first value

  const float fin[3] = {10, 1, 0};
  float fout[3];
  t.go_trans(0, fin, fout, 0);
  EXPECT_FLOAT_EQ(fout[0], 1);
  const CPoint3 p = t.out_trans(CPoint3(1, 0, 0));
  EXPECT_NEAR(p.x, 10, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  // In and out may share the array.
  double same[3] = {10, 1, 0};
  t.go_trans(0, same, same, 0);
  EXPECT_NEAR(same[0], 1, 1e-15);
  EXPECT_NEAR(same[1], 0, 1e-15);
}

TEST(Transform, RoundTripsThroughGeneralFrame) {
  const CTransform t = Skew();
  const double pts[][3] = {{0, 0, 0}, {1, 2, 3}, {-100, 55.5, 0.001}, {1e4, -1e4, 3}};
  for (const auto& p : pts) {
    for (int kind : {0, 1, 2, 3}) {
      for (int wp = 0; wp < 6; ++wp) {
        double w[3], back[3];
        t.go_trans(kind, p, w, wp);
        t.out_trans(kind, w, back, wp);
        ExpectNear(back, p, 1e-9);
      }
    }
  }
  // Plane angles invert for frames turned about Z only.
  CTransform turned;
  turned.RotateAboutAxis(2.1, 0);
  turned.SetOrigin(CPoint3(4, 5, 6));
  double angle[3] = {37.5, 0, 0}, w[3], back[3];
  turned.go_trans(16, angle, w, 0);
  turned.out_trans(16, w, back, 0);
  EXPECT_NEAR(back[0], 37.5, 1e-9);
}

TEST(Transform, InverseAndCombination) {
  const CTransform a = Skew();
  CTransform b = QuarterTurn();
  b.RotateAboutAxis(-0.3, 1);
  EXPECT_TRUE(a.Combine(a.Inverse()).IsIdentity());
  EXPECT_TRUE(a.Inverse().Combine(a).IsIdentity());
  EXPECT_TRUE(a.CombineInverse(a).IsIdentity());

  // Mapping into Combine(a, b) is mapping into a and then into b.
  const CTransform c = a.Combine(b);
  const double p[3] = {3, -7, 11};
  double viaA[3], viaAB[3], direct[3];
  a.go_trans(0, p, viaA, 0);
  b.go_trans(0, viaA, viaAB, 0);
  c.go_trans(0, p, direct, 0);
  ExpectNear(direct, viaAB, 1e-9);

  CTransform d = a;
  d.CombineWith(b);
  EXPECT_TRUE(d == c);
  d.CombineInverseWith(b);
  EXPECT_TRUE(d == a);
}

TEST(Transform, LevelToVector) {
  CTransform t;
  double v[3] = {0, 0, 5};
  t.LevelToVector(v, nullptr, 0);
  EXPECT_TRUE(t.IsIdentity());
  EXPECT_EQ(v[2], 1);  // the caller's vector is normalised

  double y[3] = {0, 1, 0};
  const double origin[3] = {1, 2, 3};
  t.LevelToVector(y, origin, 0);
  const double rows[3][3] = {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  for (int r = 0; r < 3; ++r) ExpectNear(t.m_matrix[r], rows[r], 1e-15);
  ExpectNear(t.m_origin, origin, 0);

  double d[3] = {0.2, 0.3, 0.9};
  for (int wp = 0; wp < 8; ++wp) {
    double copy[3] = {d[0], d[1], d[2]};
    CTransform f;
    f.LevelToVector(copy, nullptr, wp);
    const int n = (wp % 3 + 2) % 3;
    const double sign = wp >= 3 && wp <= 5 ? -1 : 1;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(f.m_matrix[n][i], sign * copy[i], 1e-12) << wp;
    // Rows stay orthonormal and right-handed.
    CPoint3 x(f.m_matrix[0]), yy(f.m_matrix[1]), z(f.m_matrix[2]);
    EXPECT_NEAR(x * yy, 0, 1e-12);
    EXPECT_NEAR(x.Cross(yy) * z, 1, 1e-12);
  }
  double zero[3] = {0, 0, 0};
  t.LevelToVector(zero, nullptr, 0);
  EXPECT_EQ(zero[2], 1);
  t.LevelToVector(nullptr, origin, 0);  // nothing happens
}

TEST(Transform, RotationsAndAngles) {
  CTransform t;
  t.RotateAboutAxis(0.0, 0.0, 0);
  EXPECT_TRUE(t.IsIdentity());
  t.RotateAboutAxis(kPi / 2, 0);
  EXPECT_NEAR(t.m_matrix[0][1], 1, 1e-15);
  t.SetIdentity();
  t.RotateToVector(CPoint3(1, 1, 0), 0);
  EXPECT_NEAR(t.m_matrix[0][0], std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(t.GetPointAngle(CPoint3(0, 1, 7)), 45, 1e-9);
  EXPECT_NEAR(t.GetPointAngle(CPoint3(1, 0, 7)), 315, 1e-9);

  // R = Rz(g) Ry(b) Rx(a) recovered.
  const double a = 0.3, b = -0.2, g = 1.1;
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cg = std::cos(g),
               sg = std::sin(g);
  CTransform r;
  const double m[3][3] = {{cg * cb, cg * sb * sa - sg * ca, cg * sb * ca + sg * sa},
                          {sg * cb, sg * sb * sa + cg * ca, sg * sb * ca - cg * sa},
                          {-sb, cb * sa, cb * ca}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m_matrix[i][j] = m[i][j];
  const CPoint3 angles = r.GetRotationAngles();
  EXPECT_NEAR(angles.x, a, 1e-12);
  EXPECT_NEAR(angles.y, b, 1e-12);
  EXPECT_NEAR(angles.z, g, 1e-12);

  CTransform id;
  // Seen from below, the X axis is reversed: a plane angle a becomes 180 - a.
  EXPECT_NEAR(id.GetPlaneAngle(30), 150, 1e-9);
  EXPECT_NEAR(id.GetPlaneAngle(0), 180, 1e-9);
  EXPECT_NEAR(id.GetPlaneAngle(180), 0, 1e-9);
}

TEST(Transform, Orthonormalize) {
  CTransform zero;
  for (auto& row : zero.m_matrix)
    for (double& e : row) e = 0;
  zero.Orthonormalize(1);
  EXPECT_TRUE(zero.IsIdentity());

  CTransform t = Skew();
  t.m_matrix[0][0] += 0.01;
  t.m_matrix[1][2] -= 0.02;
  const CPoint3 z(t.m_matrix[2]);
  t.Orthonormalize(0);
  CPoint3 x(t.m_matrix[0]), y(t.m_matrix[1]), zz(t.m_matrix[2]);
  EXPECT_NEAR(x.Length(), 1, 1e-12);
  EXPECT_NEAR(x * y, 0, 1e-12);
  EXPECT_NEAR(zz * z, z.Length(), 1e-12);
}

TEST(Transform, OrthonormalizeBySVDFindsNearestRotation) {
  const CTransform exact = Skew();
  CTransform t = exact;
  // A symmetric disturbance: the nearest orthogonal matrix is the original one.
  const double e[3][3] = {{1e-4, 2e-5, -3e-5}, {2e-5, -5e-5, 1e-5}, {-3e-5, 1e-5, 4e-5}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) t.m_matrix[i][j] += e[i][k] * exact.m_matrix[k][j];
  EXPECT_FALSE(t == exact);
  t.OrthonormalizeBySVD();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(t.m_matrix[i][j], exact.m_matrix[i][j], 1e-8);
  ExpectNear(t.m_origin, exact.m_origin, 0);
}

TEST(Transform, IntersectCoordinatePlane) {
  const CTransform t = QuarterTurn();
  CPoint3 q;
  // The frame's Z = 0 plane is the outer z = 0 plane.
  ASSERT_TRUE(t.IntersectCoordinatePlane(CPoint3(1, 2, 5), CPoint3(0, 0, -2), 2, q));
  EXPECT_NEAR(q.x, 1, 1e-12);
  EXPECT_NEAR(q.y, 2, 1e-12);
  EXPECT_NEAR(q.z, 0, 1e-12);
  EXPECT_FALSE(t.IntersectCoordinatePlane(CPoint3(1, 2, 5), CPoint3(1, 0, 0), 2, q));
  EXPECT_FALSE(t.IntersectCoordinatePlane(CPoint3(1, 2, 5), CPoint3(1, 0, 0), 5, q));
}

TEST(Transform, TextForm) {
  EXPECT_EQ(CTransform().ToText(),
            L"TRANSFORM,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,"
            L"0.000000,0.000000,1.000000\n");
  CTransform t = Skew();
  const std::wstring text = L"MPALN," + t.ToText();
  CTransform back = QuarterTurn();
  EXPECT_EQ(back.FromText(text.c_str()), 6);
  EXPECT_TRUE(back == t);  // six decimals are within the tolerances
  CTransform ident = Skew();
  EXPECT_EQ(ident.FromText(CTransform().ToText().c_str()), 0);
  EXPECT_TRUE(ident.IsIdentity());

  CTransform kept = Skew();
  EXPECT_EQ(kept.FromText(L"transform,1,2,3"), -1);
  EXPECT_EQ(kept.FromText(nullptr), -1);
  EXPECT_TRUE(kept == Skew());
  // A short text sets what it could read and keeps the rest.
  EXPECT_EQ(kept.FromText(L"TRANSFORM,1,2,x"), 0);
  EXPECT_EQ(kept.m_origin[0], 1);
  EXPECT_EQ(kept.m_origin[1], 2);
  EXPECT_EQ(kept.m_origin[2], Skew().m_origin[2]);
}

}  // namespace
