#include "suite/VTXSFit/VTXSFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/numeric/circlefit.h"
#include "geometry/numeric/pointfit.h"
#include "platform/crt/Rand.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Rows of doubles with the row pointers the library takes.
struct Rows {
  std::vector<std::vector<double>> data;
  std::vector<double*> ptrs;
  Rows() = default;
  explicit Rows(std::vector<std::vector<double>> d) : data(std::move(d)) { Bind(); }
  void Add(std::vector<double> r) {
    data.push_back(std::move(r));
    Bind();
  }
  void Bind() {
    ptrs.clear();
    for (auto& r : data) ptrs.push_back(r.data());
  }
  int n() const { return static_cast<int>(data.size()); }
  double** get() { return ptrs.data(); }
};

double Noise(double amplitude) { return amplitude * (2.0 * crt_rand() / CRT_RAND_MAX - 1.0); }

int Fit(int approximation, int kind, Rows& pts, Rows* vec, CDSFitVals& vals, double* radii = nullptr,
        int* constraints = nullptr, int dim = 3, CDSFitOptions opt = CDSFitOptions()) {
  opt.flags[CDSFitOptions::ALWAYS_13] = opt.flags[CDSFitOptions::ALWAYS_16] = 1;
  return DSFit(approximation, kind, opt, pts.n(), dim, pts.get(), vec ? vec->get() : nullptr, vals, radii, constraints,
               nullptr);
}

// Points of a circle of radius r about (cx, cy) from angle a0 over span, in the plane z.
Rows CirclePoints(double cx, double cy, double r, int n, double a0 = 0.0, double span = 2 * kPi, double noise = 0.0) {
  Rows p;
  for (int i = 0; i < n; ++i) {
    const double a = a0 + span * i / (span >= 2 * kPi ? n : n - 1);
    const double rr = r + Noise(noise);
    p.Add({cx + rr * std::cos(a), cy + rr * std::sin(a), 0.0});
  }
  return p;
}

TEST(VTXSFit, CircleByEveryCriterionOnExactPoints) {
  for (int approximation : {DSFIT_LEAST_SQUARES, DSFIT_MIN_SEPARATION, DSFIT_MIN_CIRCUMSCRIBED}) {
    Rows pts = CirclePoints(3, -4, 7.5, 9, 0.3);
    CDSFitVals vals;
    ASSERT_EQ(Fit(approximation, DSFIT_CIRCLE, pts, nullptr, vals, nullptr, nullptr, 2), 0) << approximation;
    EXPECT_NEAR(vals.m_point[0], 3, 1e-9) << approximation;
    EXPECT_NEAR(vals.m_point[1], -4, 1e-9) << approximation;
    EXPECT_NEAR(vals.m_radius1, 7.5, 1e-9) << approximation;
    EXPECT_NEAR(vals.m_form, 0, 1e-9) << approximation;
  }
}

TEST(VTXSFit, CompensatedCircleInnerAndOuter) {
  struct Case { bool inner; double centreRadius; double probe; };
  const Case cases[] = {{false, 11, 1}, {true, 9, -1}};
  for (const auto& c : cases) {
    Rows pts = CirclePoints(3, 4, c.centreRadius, 8), vec;
    for (int i = 0; i < 8; ++i) {
      const double a = 2 * kPi * i / 8, s = c.inner ? -1 : 1;
      vec.Add({s * std::cos(a), s * std::sin(a), 0});
    }
    std::vector<double> radii(8, c.probe);
    CDSFitOptions opt;
    opt.flags[CDSFitOptions::COMPENSATE] = 1;
    CDSFitVals vals;
    ASSERT_EQ(Fit(0, DSFIT_CIRCLE, pts, &vec, vals, radii.data(), nullptr, 3, opt), 0);
    EXPECT_NEAR(vals.m_point[0], 3, 1e-9);
    EXPECT_NEAR(vals.m_point[1], 4, 1e-9);
    EXPECT_NEAR(vals.m_radius1, 10, 1e-9);
    EXPECT_NEAR(vals.m_vector[2], 1, 1e-12);
    EXPECT_EQ(IN_OUT(8, 3, pts.get(), vec.get(), nullptr), c.inner ? 1 : 0);
  }
}

// The least-squares circle and sphere agree with the numeric library's independent
// geometric fits on noisy points; the minimum zone is never wider than the
// least-squares zone and the circumscribed circle holds every point.
TEST(VTXSFit, NoisyCircleAndSphereAgreeWithIndependentFits) {
  crt_srand(7);
  Rows pts = CirclePoints(1, 2, 20, 200, 0.0, 2 * kPi, 0.05);
  CDSFitVals ls;
  ASSERT_EQ(Fit(0, DSFIT_CIRCLE, pts, nullptr, ls, nullptr, nullptr, 2), 0);
  // The fit takes its centre and radius in as start values.
  double c[2];
  double R = circle_start_estimate(pts.n(), 2, pts.get(), c);
  int it;
  ASSERT_GE(fit_circle_sphere(pts.n(), 2, pts.get(), c, &R, &it), 0.0);
  EXPECT_NEAR(ls.m_point[0], c[0], 1e-9);
  EXPECT_NEAR(ls.m_point[1], c[1], 1e-9);
  EXPECT_NEAR(ls.m_radius1, R, 1e-9);

  CDSFitVals mz, mc;
  ASSERT_EQ(Fit(DSFIT_MIN_SEPARATION, DSFIT_CIRCLE, pts, nullptr, mz, nullptr, nullptr, 2), 0);
  EXPECT_LE(mz.m_form, ls.m_maxDeviation - ls.m_minDeviation + 1e-12);
  EXPECT_NEAR(mz.m_maxDeviation, -mz.m_minDeviation, 1e-9);
  // An independent pattern search over the centre finds no narrower zone.
  auto zone = [&](double cx, double cy) {
    double lo = 1e300, hi = -1e300;
    for (auto& q : pts.data) {
      const double r = std::hypot(q[0] - cx, q[1] - cy);
      lo = std::fmin(lo, r);
      hi = std::fmax(hi, r);
    }
    return hi - lo;
  };
  double bx = ls.m_point[0], by = ls.m_point[1], best = zone(bx, by);
  for (double step = 0.05; step > 1e-10; step /= 2)
    for (bool moved = true; moved;) {
      moved = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const double z = zone(bx + dx * step, by + dy * step);
          if (z < best - 1e-15) {
            best = z;
            bx += dx * step;
            by += dy * step;
            moved = true;
          }
        }
    }
  EXPECT_NEAR(mz.m_form, best, 1e-9);
  EXPECT_NEAR(mz.m_point[0], bx, 1e-6);
  ASSERT_EQ(Fit(DSFIT_MIN_CIRCUMSCRIBED, DSFIT_CIRCLE, pts, nullptr, mc, nullptr, nullptr, 2), 0);
  for (int i = 0; i < pts.n(); ++i) {
    const double dc = std::hypot(pts.data[i][0] - mc.m_point[0], pts.data[i][1] - mc.m_point[1]);
    EXPECT_LE(dc, mc.m_radius1 + 1e-9);
  }
  EXPECT_GT(mc.m_radius1, ls.m_radius1);

  Rows sp;
  for (int i = 0; i < 100; ++i) {
    const double u = -0.9 + 1.8 * (i % 10) / 9.0, a = 2 * kPi * (i / 10) / 10.0 + 0.1 * i;
    const double rr = 5 + Noise(0.02), s = std::sqrt(1 - u * u);
    sp.Add({1 + rr * s * std::cos(a), 2 + rr * s * std::sin(a), 3 + rr * u});
  }
  CDSFitVals sv;
  ASSERT_EQ(Fit(0, DSFIT_SPHERE, sp, nullptr, sv), 0);
  double sc[3];
  double sr = circle_start_estimate(sp.n(), 3, sp.get(), sc);
  ASSERT_GE(fit_circle_sphere(sp.n(), 3, sp.get(), sc, &sr, &it), 0.0);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(sv.m_point[k], sc[k], 1e-9);
  EXPECT_NEAR(sv.m_radius1, sr, 1e-9);
}

TEST(VTXSFit, NoisyPlaneAgreesWithIndependentFit) {
  crt_srand(3);
  Rows pts, up;
  for (int i = 0; i < 50; ++i) {
    const double x = i % 7, y = i / 7;
    pts.Add({x, y, 2 + 0.1 * x - 0.2 * y + Noise(0.01)});
    up.Add({0, 0, 1});
  }
  CDSFitVals vals;
  ASSERT_EQ(Fit(0, DSFIT_PLANE, pts, &up, vals), 0);
  // The independent fit through the centroid.
  Rows centred = pts;
  double m[3] = {0, 0, 0};
  for (auto& r : centred.data)
    for (int k = 0; k < 3; ++k) m[k] += r[k] / pts.n();
  for (auto& r : centred.data)
    for (int k = 0; k < 3; ++k) r[k] -= m[k];
  centred.Bind();
  double n[3];
  ASSERT_GE(fit_plane_points(centred.n(), centred.get(), n), 0.0);
  if (n[2] < 0)
    for (double& x : n) x = -x;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(vals.m_vector[k], n[k], 1e-9);
  const double off = (vals.m_point[0] - m[0]) * n[0] + (vals.m_point[1] - m[1]) * n[1] + (vals.m_point[2] - m[2]) * n[2];
  EXPECT_NEAR(off, 0.0, 1e-9);
  CDSFitVals mz;
  ASSERT_EQ(Fit(DSFIT_MIN_SEPARATION, DSFIT_PLANE, pts, &up, mz), 0);
  EXPECT_LE(mz.m_form, vals.m_maxDeviation - vals.m_minDeviation + 1e-12);
}

TEST(VTXSFit, PlaneWithFixedNormalAndCompensation) {
  Rows pts({{0, 0, 3}, {4, 0, 3}, {0, 4, 3}, {4, 4, 3}}), up({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
  std::vector<double> radii(4, 1.0);
  int constraints[10] = {1};
  CDSFitOptions opt;
  opt.flags[CDSFitOptions::COMPENSATE] = 1;
  CDSFitVals vals;
  vals.m_vector[0] = 0;
  vals.m_vector[1] = 0;
  vals.m_vector[2] = 1;
  ASSERT_EQ(Fit(0, DSFIT_PLANE, pts, &up, vals, radii.data(), constraints, 3, opt), 0);
  EXPECT_NEAR(vals.m_point[2], 2, 1e-12);  // ball centres one radius above the surface
  EXPECT_EQ(vals.m_vector[2], 1);
}

TEST(VTXSFit, LinesInThePlaneAndInSpace) {
  Rows pts({{1, 1, 5}, {2, 2, 7}, {4, 4, 9}, {5, 5, 11}});
  CDSFitVals vals;
  ASSERT_EQ(Fit(0, DSFIT_LINE_2D, pts, nullptr, vals, nullptr, nullptr, 2), 0);
  EXPECT_NEAR(vals.m_vector[0], std::sqrt(0.5), 1e-12);  // first hit towards the last
  EXPECT_NEAR(vals.m_vector[1], std::sqrt(0.5), 1e-12);
  EXPECT_EQ(vals.m_vector[2], 0);
  const double len = vals.m_endParameter - vals.m_startParameter;
  EXPECT_NEAR(len, 4 * std::sqrt(2.0), 1e-12);
  const double sx = vals.m_point[0] + vals.m_startParameter * vals.m_vector[0];
  EXPECT_NEAR(sx, 1, 1e-12);

  Rows p3({{0, 0, 0}, {1, 2, 3}, {2, 4, 6}});
  ASSERT_EQ(Fit(0, DSFIT_LINE_3D, p3, nullptr, vals), 0);
  EXPECT_NEAR(vals.m_vector[2], 3 / std::sqrt(14.0), 1e-12);
  EXPECT_NEAR(vals.m_form, 0, 1e-12);
  // The reference vector comes back as the line's normal on its side.
  EXPECT_NEAR(vals.m_referenceVector[0] * vals.m_vector[0] + vals.m_referenceVector[1] * vals.m_vector[1] +
                  vals.m_referenceVector[2] * vals.m_vector[2], 0, 1e-12);
  EXPECT_GT(vals.m_referenceVector[0], 0);
}

// Points on a cylinder of radius 4 about the axis through (1, 2, 3) along a.
Rows CylinderPoints(const double* a, double r, int rings, int perRing, double noise = 0.0) {
  double u[3], w[3];
  // u perpendicular to a, w = a x u.
  u[0] = a[1];
  u[1] = -a[0];
  u[2] = 0;
  double nu = std::sqrt(u[0] * u[0] + u[1] * u[1]);
  if (nu < 1e-9) {
    u[0] = 1;
    u[1] = 0;
    nu = 1;
  }
  for (double& x : u) x /= nu;
  w[0] = a[1] * u[2] - a[2] * u[1];
  w[1] = a[2] * u[0] - a[0] * u[2];
  w[2] = a[0] * u[1] - a[1] * u[0];
  Rows p;
  for (int k = 0; k < rings; ++k)
    for (int i = 0; i < perRing; ++i) {
      const double t = 2 * kPi * i / perRing + 0.2 * k, h = 2.0 * k, rr = r + Noise(noise);
      std::vector<double> q(3);
      for (int j = 0; j < 3; ++j)
        q[j] = (j == 0 ? 1 : j == 1 ? 2 : 3) + h * a[j] + rr * (std::cos(t) * u[j] + std::sin(t) * w[j]);
      p.Add(q);
    }
  return p;
}

TEST(VTXSFit, CylinderExactAndMinimumZone) {
  const double n = std::sqrt(0.04 + 0.09 + 1.0);
  const double a[3] = {0.2 / n, -0.3 / n, 1.0 / n};
  Rows pts = CylinderPoints(a, 4, 3, 6);
  for (int approximation : {DSFIT_LEAST_SQUARES, DSFIT_MIN_SEPARATION}) {
    CDSFitVals vals;
    ASSERT_EQ(Fit(approximation, DSFIT_CYLINDER, pts, nullptr, vals), 0);
    EXPECT_NEAR(vals.m_radius1, 4, 1e-9);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(vals.m_vector[k], a[k], 1e-9);
    EXPECT_NEAR(vals.m_endParameter, 4, 1e-9);  // rings 0 to 2 apart by 2
    // The axis point lies on the axis at the first ring.
    const double d[3] = {vals.m_point[0] - 1, vals.m_point[1] - 2, vals.m_point[2] - 3};
    EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 0, 1e-9);
  }
  crt_srand(1);
  Rows noisy = CylinderPoints(a, 4, 5, 24, 0.01);
  CDSFitVals ls, mz;
  ASSERT_EQ(Fit(0, DSFIT_CYLINDER, noisy, nullptr, ls), 0);
  ASSERT_EQ(Fit(DSFIT_MIN_SEPARATION, DSFIT_CYLINDER, noisy, nullptr, mz), 0);
  EXPECT_NEAR(ls.m_radius1, 4, 0.01);
  EXPECT_LE(mz.m_form, ls.m_maxDeviation - ls.m_minDeviation + 1e-12);
}

// On noisy points the least-squares cylinder is a minimum of the sum of squared
// orthogonal distances computed here independently: no small turn or shift of the
// axis and no change of radius lowers it.
TEST(VTXSFit, NoisyCylinderIsALeastSquaresMinimum) {
  crt_srand(9);
  const double n = std::sqrt(0.01 + 0.04 + 1.0);
  const double a[3] = {0.1 / n, 0.2 / n, 1.0 / n};
  Rows pts = CylinderPoints(a, 4, 6, 20, 0.01);
  CDSFitVals vals;
  ASSERT_EQ(Fit(0, DSFIT_CYLINDER, pts, nullptr, vals), 0);
  auto sse = [&](const double* p, const double* v, double r) {
    double s = 0.0;
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (auto& q : pts.data) {
      const double d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
      const double h = (d[0] * v[0] + d[1] * v[1] + d[2] * v[2]) / len;
      const double rho = std::sqrt(std::fmax(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] - h * h, 0.0));
      s += (rho - r) * (rho - r);
    }
    return s;
  };
  const double base = sse(vals.m_point, vals.m_vector, vals.m_radius1);
  for (int k = 0; k < 7; ++k)
    for (double e : {-1e-4, 1e-4}) {
      double p[3] = {vals.m_point[0], vals.m_point[1], vals.m_point[2]};
      double v[3] = {vals.m_vector[0], vals.m_vector[1], vals.m_vector[2]};
      double r = vals.m_radius1;
      if (k < 3) p[k] += e;
      else if (k < 6) v[k - 3] += e;
      else r += e;
      EXPECT_GE(sse(p, v, r), base * (1 - 1e-12)) << k << " " << e;
    }
}

TEST(VTXSFit, ConeExact) {
  // Apex (1, -1, 2), axis +z, half angle 0.5 rad; hits from 1 to 4 below the apex... above.
  Rows pts;
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 5; ++i) {
      const double h = 1.0 + k, r = h * std::tan(0.5), t = 2 * kPi * i / 5 + 0.3 * k;
      pts.Add({1 + r * std::cos(t), -1 + r * std::sin(t), 2 + h});
    }
  CDSFitVals vals;
  ASSERT_EQ(Fit(0, DSFIT_CONE, pts, nullptr, vals), 0);
  EXPECT_NEAR(vals.m_angle, 0.5, 1e-9);
  EXPECT_NEAR(vals.m_point[0], 1, 1e-9);
  EXPECT_NEAR(vals.m_point[1], -1, 1e-9);
  EXPECT_NEAR(vals.m_point[2], 2, 1e-9);
  EXPECT_NEAR(vals.m_vector[2], 1, 1e-9);
  EXPECT_NEAR(vals.m_startParameter, 1, 1e-9);
  EXPECT_NEAR(vals.m_endParameter, 4, 1e-9);
}

TEST(VTXSFit, PlanarShapesExact) {
  // Ellipse: half axes 6 and 2.5, major axis at 30 degrees, centre (2, 1); an arc of 250 degrees.
  Rows ell;
  const double phi = kPi / 6;
  for (int i = 0; i < 12; ++i) {
    const double t = 0.1 + 4.4 * i / 11, x = 6 * std::cos(t), y = 2.5 * std::sin(t);
    ell.Add({2 + std::cos(phi) * x - std::sin(phi) * y, 1 + std::sin(phi) * x + std::cos(phi) * y, 0});
  }
  CDSFitVals e;
  ASSERT_EQ(Fit(0, DSFIT_ELLIPSE, ell, nullptr, e, nullptr, nullptr, 2), 0);
  EXPECT_NEAR(e.m_point[0], 2, 1e-9);
  EXPECT_NEAR(e.m_point[1], 1, 1e-9);
  EXPECT_NEAR(e.m_radius1, 6, 1e-9);
  EXPECT_NEAR(e.m_radius2, 2.5, 1e-9);
  EXPECT_NEAR(e.m_angle, phi, 1e-9);

  // Round slot: end centres 10 apart along 20 degrees, radius 3, centre (5, 5).
  const double a = 20 * kPi / 180, ux = std::cos(a), uy = std::sin(a);
  Rows slot;
  for (int end = -1; end <= 1; end += 2)
    for (int i = 0; i < 4; ++i) {
      const double t = a + (end > 0 ? -kPi / 2 : kPi / 2) + kPi * (i + 0.5) / 4;
      slot.Add({5 + end * 5 * ux + 3 * std::cos(t), 5 + end * 5 * uy + 3 * std::sin(t), 0});
    }
  for (int side = -1; side <= 1; side += 2) slot.Add({5 + side * 3 * -uy, 5 + side * 3 * ux, 0});
  CDSFitVals s;
  ASSERT_EQ(Fit(0, DSFIT_ROUND_SLOT, slot, nullptr, s, nullptr, nullptr, 2), 0);
  EXPECT_NEAR(s.m_point[0], 5, 1e-9);
  EXPECT_NEAR(s.m_point[1], 5, 1e-9);
  EXPECT_NEAR(s.m_radius1, 5, 1e-9);
  EXPECT_NEAR(s.m_radius2, 3, 1e-9);
  EXPECT_NEAR(std::fabs(std::cos(s.m_angle) * ux + std::sin(s.m_angle) * uy), 1, 1e-9);

  // Square slot 16 x 6 about (0, 0) along x.
  Rows sq({{-6, 3}, {0, 3}, {6, 3}, {-6, -3}, {0, -3}, {6, -3}, {8, 1}, {8, -1}, {-8, 1}, {-8, -1}});
  ASSERT_EQ(Fit(0, DSFIT_SQUARE_SLOT, sq, nullptr, s, nullptr, nullptr, 2), 0);
  EXPECT_NEAR(s.m_point[0], 0, 1e-9);
  EXPECT_NEAR(s.m_point[1], 0, 1e-9);
  EXPECT_NEAR(s.m_radius1, 3, 1e-9);
  EXPECT_NEAR(s.m_radius2, 8, 1e-9);
  EXPECT_NEAR(std::fabs(std::cos(s.m_angle)), 1, 1e-9);

  // Hexagon across flats 2 x 5 about (1, 1), first side normal at 10 degrees.
  Rows hex;
  const double a0 = 10 * kPi / 180;
  for (int k = 0; k < 6; ++k)
    for (double t : {-0.5, 0.3}) {
      const double b = a0 + k * kPi / 3, along = t * 5 * std::tan(kPi / 6);
      hex.Add({1 + 5 * std::cos(b) - along * std::sin(b), 1 + 5 * std::sin(b) + along * std::cos(b), 0});
    }
  CDSFitVals h;
  h.m_sides = 6;
  ASSERT_EQ(Fit(0, DSFIT_POLYGON, hex, nullptr, h, nullptr, nullptr, 2), 0);
  EXPECT_NEAR(h.m_point[0], 1, 1e-9);
  EXPECT_NEAR(h.m_point[1], 1, 1e-9);
  EXPECT_NEAR(h.m_radius1, 5, 1e-9);
  EXPECT_NEAR(h.m_angle, a0, 1e-9);
}

TEST(VTXSFit, OutlierRejectionFlagsTheWorstPoint) {
  Rows pts = CirclePoints(0, 0, 10, 30);
  pts.data[7][0] *= 1.05;
  pts.Bind();
  std::vector<unsigned char> flags(30, 0);
  CDSFitVals vals;
  vals.m_rejected = flags.data();
  CDSFitOptions opt;
  opt.flags[CDSFitOptions::REJECT_OUTLIERS] = 1;
  ASSERT_EQ(Fit(0, DSFIT_CIRCLE, pts, nullptr, vals, nullptr, nullptr, 2, opt), 0);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(flags[i], i == 7 ? 1 : 0) << i;
}

// Degenerate input fails with an error and leaves the record as it was.
TEST(VTXSFit, DegenerateInputFailsAndKeepsTheValues) {
  Rows line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
  Rows same({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  const double nan = std::nan("");
  Rows bad({{0, 0, 0}, {1, 0, nan}, {0, 1, 0}, {1, 1, 1}, {2, 0, 1}, {0, 2, 2}, {3, 1, 0}});
  struct Case { int approximation; int kind; int n; Rows* pts; int expected; };
  const Case cases[] = {
      {0, DSFIT_CIRCLE, 4, &line, DSFIT_ERR_DEGENERATE},
      {0, DSFIT_PLANE, 4, &line, DSFIT_ERR_DEGENERATE},
      {0, DSFIT_SPHERE, 3, &line, DSFIT_ERR_TOO_FEW},
      {0, DSFIT_SPHERE, 5, &line, DSFIT_ERR_DEGENERATE},
      {0, DSFIT_LINE_3D, 5, &same, DSFIT_ERR_DEGENERATE},
      {0, DSFIT_CYLINDER, 7, &line, DSFIT_ERR_DEGENERATE},
      {0, DSFIT_CONE, 7, &same, DSFIT_ERR_DEGENERATE},
      {0, DSFIT_ELLIPSE, 7, &line, DSFIT_ERR_DEGENERATE},
      {DSFIT_MIN_CIRCUMSCRIBED, DSFIT_PLANE, 4, &line, DSFIT_ERR_UNSUPPORTED},
      {7, DSFIT_CIRCLE, 4, &line, DSFIT_ERR_UNSUPPORTED},
      {0, 99, 4, &line, DSFIT_ERR_UNSUPPORTED},
      {0, DSFIT_CIRCLE, 0, &line, DSFIT_ERR_TOO_FEW},
      {0, DSFIT_PLANE, 7, &bad, DSFIT_ERR_DEGENERATE},
      {0, DSFIT_SPHERE, 7, &bad, DSFIT_ERR_DEGENERATE},
      {0, DSFIT_CYLINDER, 7, &bad, DSFIT_ERR_DEGENERATE},
      {0, DSFIT_CONE, 7, &bad, DSFIT_ERR_DEGENERATE},
      {DSFIT_MIN_SEPARATION, DSFIT_LINE_3D, 7, &bad, DSFIT_ERR_DEGENERATE},
  };
  for (const auto& c : cases) {
    CDSFitVals vals;
    vals.m_radius1 = 42;
    int kind = c.kind;
    const int rc = DSFit(c.approximation, kind, CDSFitOptions(), c.n, 3, c.pts->get(), nullptr, vals, nullptr, nullptr,
                         nullptr);
    EXPECT_EQ(rc, c.expected) << c.kind << " " << c.n;
    EXPECT_EQ(vals.m_radius1, 42);
  }
}

// Random small point sets of every kind, with and without compensation and
// constraints: the library answers a code and, on success, only finite values.
TEST(VTXSFit, RandomInputNeverYieldsNonFiniteResults) {
  crt_srand(21);
  const int kinds[] = {DSFIT_LINE_2D, DSFIT_LINE_3D, DSFIT_CIRCLE, DSFIT_ELLIPSE, DSFIT_PLANE, DSFIT_SPHERE,
                       DSFIT_CYLINDER, DSFIT_CONE, DSFIT_ROUND_SLOT, DSFIT_SQUARE_SLOT, DSFIT_NOTCH, DSFIT_POLYGON};
  for (int round = 0; round < 40; ++round)
    for (int kind : kinds)
      for (int approximation : {DSFIT_LEAST_SQUARES, DSFIT_MIN_SEPARATION}) {
        const int n = 1 + crt_rand() % 9;
        Rows pts, vec;
        std::vector<double> radii;
        for (int i = 0; i < n; ++i) {
          pts.Add({Noise(5), Noise(5), round % 3 ? Noise(5) : 0.0});
          vec.Add({Noise(1), Noise(1), Noise(1)});
          radii.push_back(Noise(1));
        }
        CDSFitOptions opt;
        opt.flags[CDSFitOptions::COMPENSATE] = round % 2;
        opt.flags[CDSFitOptions::START_VALUES] = round % 5 == 0;
        int constraints[10] = {round % 4 == 1 ? 1 : 0, 0, round % 4 == 2 ? 1 : 0};
        CDSFitVals vals;
        vals.m_radius1 = 2.0;
        int k = kind;
        const int rc = DSFit(approximation, k, opt, n, 3, pts.get(), vec.get(), vals, radii.data(), constraints,
                             nullptr);
        ASSERT_TRUE(rc >= 0 && rc <= DSFIT_ERR_DEGENERATE) << kind;
        if (rc) continue;
        for (double v : {vals.m_point[0], vals.m_point[1], vals.m_point[2], vals.m_vector[0], vals.m_vector[1],
                         vals.m_vector[2], vals.m_radius1, vals.m_radius2, vals.m_angle, vals.m_form,
                         vals.m_maxDeviation, vals.m_minDeviation, vals.m_startParameter, vals.m_endParameter})
          ASSERT_TRUE(std::isfinite(v)) << kind << " n=" << n;
      }
}

TEST(VTXSFit, Circle2DAndMatrices) {
  Rows pts({{1, 0}, {0, 1}, {-1, 0}, {0, -1}});
  double c[2], r;
  ASSERT_EQ(Circle2D(4, pts.get(), nullptr, c, &r, 0), 0);
  EXPECT_NEAR(r, 1, 1e-12);
  ASSERT_EQ(Circle2D(4, pts.get(), nullptr, c, &r, DSFIT_MIN_CIRCUMSCRIBED), 0);
  EXPECT_NEAR(r, 1, 1e-12);
  EXPECT_EQ(Circle2D(2, pts.get(), nullptr, c, &r, 0), -1);
  Rows a({{1, 2}, {3, 4}}), b({{0, 0}, {0, 0}});
  Mcopy(2, 2, a.get(), b.get());
  EXPECT_EQ(b.data[1][0], 3);
  Mzero(2, 2, a.get());
  EXPECT_EQ(a.data[1][1], 0);
}

}  // namespace
