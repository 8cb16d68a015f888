#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/KernelSmoothing.h"
#include "geometry/curves/ProfileFilters.h"

namespace {

struct Profile {
  std::vector<std::vector<double>> rows;
  std::vector<double*> ptrs;
  void finish() {
    ptrs.clear();
    for (auto& r : rows) ptrs.push_back(r.data());
  }
  // Open: heights over x with the given spacing.
  static Profile line(int n, double spacing, double (*h)(double)) {
    Profile p;
    for (int i = 0; i < n; ++i) p.rows.push_back({i * spacing, 0, h(i * spacing)});
    p.finish();
    return p;
  }
  // Closed: radius over the angle about (cx, cy).
  static Profile circle(int n, double cx, double cy, double (*r)(double)) {
    Profile p;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      p.rows.push_back({cx + r(a) * std::cos(a), cy + r(a) * std::sin(a), 0.5});
    }
    p.finish();
    return p;
  }
};

double amplitude(const std::vector<double>& v) {
  double lo = 1e300, hi = -1e300;
  for (double x : v) {
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return (hi - lo) / 2;
}

}  // namespace

TEST(ProfileFilters, GaussianFilterTransmitsSinesAsItsCutoffSays) {
  // Transmission of the Gaussian profile filter: exp(-pi (alpha lc / lambda)^2),
  // alpha = sqrt(ln 2 / pi); 50 % at the cutoff.
  const double lc = 0.8;
  struct Case {
    double lambda;
  };
  for (const Case c : {Case{0.8}, Case{4.0}, Case{0.4}, Case{0.2667}}) {
    static double wavelength;
    wavelength = c.lambda;
    Profile p = Profile::line(4000, 0.005, [](double x) { return std::sin(2 * M_PI * x / wavelength); });
    Profile out = Profile::line(4000, 0.005, [](double) { return 0.0; });
    int halfWidth = 0, countOut = 0;
    double width = lc;
    ASSERT_EQ(profile_gauss(4000, &halfWidth, 0, &width, p.ptrs.data(), &countOut, out.ptrs.data(), 0), 0);
    EXPECT_EQ(countOut, 4000 - 2 * halfWidth);
    EXPECT_EQ(halfWidth, static_cast<int>(std::ceil(lc / 0.005 * 0.618389062926624)));
    std::vector<double> z;
    for (int i = 400; i < countOut - 400; ++i) z.push_back(out.rows[i][2]);
    const double alpha = std::sqrt(std::log(2.0) / M_PI);
    const double expected = std::exp(-M_PI * std::pow(alpha * lc / c.lambda, 2));
    EXPECT_NEAR(amplitude(z), expected, 0.01) << "wavelength " << c.lambda;
  }
}

TEST(ProfileFilters, ConstantProfilesPassUnchanged) {
  Profile p = Profile::line(200, 0.1, [](double) { return 2.5; });
  Profile out = Profile::line(200, 0.1, [](double) { return 0.0; });
  int halfWidth = 5, countOut = 0;
  double width = 0;
  ASSERT_EQ(profile_gauss(200, &halfWidth, 0, &width, p.ptrs.data(), &countOut, out.ptrs.data(), 0), 0);
  EXPECT_NEAR(width, 0.1 * 5 * 1.6171049262536143, 1e-12);
  EXPECT_EQ(countOut, 190);
  for (int i = 0; i < countOut; ++i) {
    EXPECT_NEAR(out.rows[i][2], 2.5, 1e-12);
    EXPECT_DOUBLE_EQ(out.rows[i][0], p.rows[i + 5][0]);
  }
}

TEST(ProfileFilters, ClosedProfilesKeepTheirPointsAndArcsLoseTheEnds) {
  Profile p = Profile::circle(360, 3, -2, [](double a) { return 10 + 0.05 * std::cos(150 * a) + 0.2 * std::cos(3 * a); });
  int count = 360, halfWidth = 0;
  double width = 2 * M_PI / 50;
  ASSERT_EQ(filter_circle_gauss(&count, &halfWidth, 0, &width, p.ptrs.data()), 1);
  EXPECT_EQ(count, 360);
  // The high undulation is gone, the low one stays, the centre is kept.
  std::vector<double> r;
  for (auto& row : p.rows) r.push_back(std::hypot(row[0] - 3, row[1] + 2));
  EXPECT_NEAR(amplitude(r), 0.2, 0.01);
  EXPECT_DOUBLE_EQ(p.rows[0][2], 0.5);

  Profile arc = Profile::circle(360, 0, 0, [](double) { return 4.0; });
  arc.rows.resize(180);
  arc.finish();
  count = 180;
  halfWidth = 0;
  width = 2 * M_PI / 50;
  ASSERT_EQ(filter_arc_gauss(&count, &halfWidth, 0, &width, arc.ptrs.data()), 1);
  EXPECT_EQ(count, 180 - 2 * halfWidth);
}

TEST(ProfileFilters, PolarAnglesUnwrapAcrossZero) {
  // The first point lies just below angle 0: the profile still runs forwards.
  Profile p;
  for (int i = 0; i < 8; ++i) {
    const double a = -0.01 + 0.5 * i;
    p.rows.push_back({std::cos(a), std::sin(a), 0});
  }
  p.finish();
  std::vector<double> r(8), a(8);
  EXPECT_EQ(polar_profile(8, p.ptrs.data(), r.data(), a.data()), 0);
  for (int i = 1; i < 8; ++i) EXPECT_NEAR(a[i] - a[i - 1], 0.5, 1e-12);
}

TEST(ProfileFilters, CutoffLimits) {
  // A cutoff below twice the spacing is raised to it with a reach of one sample.
  std::vector<double> v(16, 1.0), out(16);
  double* weights = nullptr;
  EXPECT_EQ(gauss_fft_filter(16, v.data(), 1, 0.5, out.data(), &weights, 1, 0, 0), 14);
  std::free(weights);
  // A reach longer than the transform fails with the message.
  testing::internal::CaptureStderr();
  EXPECT_EQ(gauss_fft_filter(16, v.data(), 1, 100, out.data(), &weights, 1, 0, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: filter width too large.\n");
  std::free(weights);
  Profile p = Profile::line(50, 0.1, [](double x) { return x; });
  int count = 50, halfWidth = 0;
  double width = 1000;
  const auto before = p.rows;
  testing::internal::CaptureStderr();
  EXPECT_EQ(filter_line_gauss(&count, &halfWidth, 0, &width, p.ptrs.data()), -4);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(count, 50);
  EXPECT_EQ(p.rows, before);
}

TEST(KernelSmoothing, UniformKernelIsAMovingAverage) {
  std::vector<double> x(21), y(21), grid(21), f(21);
  for (int i = 0; i <= 20; ++i) {
    x[i] = i;
    y[i] = (i % 2) ? 1.0 : 0.0;
  }
  int halfWidth = 0;
  kernel_smooth(21, x.data(), y.data(), 0, 1.0, 0, 20, 21, grid.data(), f.data(), &halfWidth);
  // Window [i-1, i+1]: three samples, two or one of them ones.
  EXPECT_NEAR(f[10], 2.0 / 3, 1e-12);
  EXPECT_NEAR(f[11], 1.0 / 3, 1e-12);
  EXPECT_EQ(halfWidth, 1);
  // A grid point without any sample in reach gets 0.
  std::vector<double> xs = {0, 10}, ys = {1, 1}, g(11), v(11);
  kernel_smooth(2, xs.data(), ys.data(), 2, 1.0, 0, 10, 11, g.data(), v.data(), &halfWidth);
  EXPECT_EQ(v[5], 0);
  EXPECT_NEAR(v[0], 1, 1e-12);
}

TEST(KernelSmoothing, ProfilesKeepOrLoseTheirEnds) {
  Profile p = Profile::line(101, 0.1, [](double x) { return std::sin(x); });
  Profile out = Profile::line(101, 0.1, [](double) { return 0.0; });
  double width = 0.5;
  int halfWidth = 0;
  const int n = profile_kernel(101, p.ptrs.data(), &width, &halfWidth, 0, out.ptrs.data(), 3, 0);
  EXPECT_EQ(halfWidth, 5);
  EXPECT_EQ(n, 101 - 10);
  EXPECT_NEAR(out.rows[45][2], std::sin(5.0), 0.02);
  // Twice the width beyond the profile's range filters nothing.
  width = 6;
  EXPECT_EQ(profile_kernel(101, p.ptrs.data(), &width, &halfWidth, 0, out.ptrs.data(), 3, 0), 0);
  int count = 101;
  width = 6;
  EXPECT_EQ(filter_kernel(&count, &halfWidth, 0, &width, p.ptrs.data(), 1, 0), -4);
  Profile c = Profile::circle(120, 1, 1, [](double a) { return 5 + 0.01 * std::cos(40 * a); });
  count = 120;
  width = 0.2;
  EXPECT_EQ(filter_kernel(&count, &halfWidth, 0, &width, c.ptrs.data(), 1, 1), 1);
  EXPECT_EQ(count, 120);
}

TEST(ProfileFilters, SmoothingSplineChoosesOrUsesItsExponent) {
  Profile p = Profile::line(40, 0.1, [](double x) { return std::sin(x) + 0.01 * std::cos(37 * x); });
  double exponent = 0;
  EXPECT_EQ(filter_smoothing_spline(40, p.ptrs.data(), &exponent), 1);
  EXPECT_NE(exponent, 0);
  double fixed = 3;
  EXPECT_EQ(filter_smoothing_spline(40, p.ptrs.data(), &fixed), 1);
  EXPECT_NEAR(fixed, 3, 1e-9);
  EXPECT_EQ(filter_smoothing_spline(3, p.ptrs.data(), &fixed), 0);
  EXPECT_EQ(filter_smoothing_spline(3, nullptr, &fixed), 1);
}

TEST(ProfileFilters, NormalisedPointsGoBackWhereTheyCameFrom) {
  for (int dim : {2, 3}) {
    Profile p = Profile::circle(30, 40, -7, [](double a) { return 9 + std::sin(2 * a); });
    std::vector<std::vector<double>> before = p.rows;
    double centroid[3], scale = 1, rows[3][3];
    double* R[3] = {rows[0], rows[1], rows[2]};
    normalise_points(30, dim, p.ptrs.data(), centroid, R, &scale);
    EXPECT_GT(scale, 1) << dim;
    for (auto& row : p.rows)
      for (int c = 0; c < dim; ++c) EXPECT_LE(std::fabs(row[c]), 2 + 1e-12);
    denormalise_points(30, dim, p.ptrs.data(), centroid, R, scale);
    for (size_t i = 0; i < before.size(); ++i)
      for (int c = 0; c < dim; ++c) EXPECT_NEAR(p.rows[i][c], before[i][c], 1e-8) << dim;
  }
}
