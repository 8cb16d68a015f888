#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "geometry/curves/Fft.h"

namespace {

std::vector<std::complex<double>> directDft(const std::vector<std::complex<double>>& x, int sign) {
  const int n = static_cast<int>(x.size());
  std::vector<std::complex<double>> X(n);
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      X[k] += x[j] * std::polar(1.0, sign * 2 * M_PI * static_cast<double>(static_cast<long>(j) * k % n) / n);
  return X;
}

void checkAgainstDft(int n, int sign) {
  std::vector<double> re(n), im(n);
  std::vector<std::complex<double>> x(n);
  for (int j = 0; j < n; ++j) {
    re[j] = std::sin(0.37 * j * j + 1) + 0.1 * j;
    im[j] = std::cos(1.3 * j) - 0.5;
    x[j] = {re[j], im[j]};
  }
  ASSERT_EQ(fftradix(re.data(), im.data(), n, n, n, sign, n, n + 1), 0) << n;
  const auto X = directDft(x, sign);
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(re[k], X[k].real(), 1e-9 * n) << "n " << n << " k " << k;
    EXPECT_NEAR(im[k], X[k].imag(), 1e-9 * n) << "n " << n << " k " << k;
  }
}

}  // namespace

TEST(Fft, MatchesDirectTransformOnEveryLengthUpTo64) {
  for (int n = 1; n <= 64; ++n) {
    checkAgainstDft(n, 1);
    checkAgainstDft(n, -1);
  }
}

TEST(Fft, MatchesDirectTransformOnPrimeAndMixedLengths) {
  for (int n : {97, 101, 127, 210, 243, 360, 1000, 1024}) checkAgainstDft(n, 1);
  // Large prime factors (alone, beside small ones, twice over) in both directions.
  for (int n : {4099, 3 * 1031, 4 * 3 * 257, 67 * 71}) {
    checkAgainstDft(n, 1);
    checkAgainstDft(n, -1);
  }
  fft_release();
}

TEST(Fft, ForwardThenBackwardRestoresData) {
  for (int n : {2, 3, 4, 5, 7, 12, 16, 30, 1024}) {
    std::vector<double> re(n), im(n);
    for (int j = 0; j < n; ++j) {
      re[j] = j % 7 - 3.5;
      im[j] = 0.25 * (j % 3);
    }
    const auto re0 = re, im0 = im;
    ASSERT_EQ(fftradix(re.data(), im.data(), n, n, n, 1, n, n + 1), 0);
    ASSERT_EQ(fftradix(re.data(), im.data(), n, n, n, -1, n, n + 1), 0);
    for (int j = 0; j < n; ++j) {
      EXPECT_NEAR(re[j] / n, re0[j], 1e-12) << n;
      EXPECT_NEAR(im[j] / n, im0[j], 1e-12) << n;
    }
  }
  fft_release();
}

TEST(Fft, ImpulsesAndStrides) {
  const int n = 12;
  std::vector<double> re(2 * n, 0.0), im(2 * n, 0.0);
  re[2] = 1;   // impulse at index 1 with a stride of 2
  ASSERT_EQ(fftradix(re.data(), im.data(), n, n, n, 2, n, n + 1), 0);
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(re[2 * k], std::cos(2 * M_PI * k / n), 1e-14);
    EXPECT_NEAR(im[2 * k], std::sin(2 * M_PI * k / n), 1e-14);
    EXPECT_EQ(re[2 * k + 1], 0);   // the interleaved values are not touched
  }
  double one = 5, zero = 0;
  EXPECT_EQ(fftradix(&one, &zero, 1, 1, 1, 1, 1, 2), 0);
  EXPECT_EQ(one, 5);
}

TEST(Fft, FactorTableLimitAndDimensionErrors) {
  int factors[11];
  EXPECT_EQ(fft_factor(1 << 22, factors), 11);
  testing::internal::CaptureStderr();
  std::vector<double> re(1 << 23, 0.0), im(1 << 23, 0.0);
  EXPECT_EQ(fftradix(re.data(), im.data(), 1 << 23, 1 << 23, 1 << 23, 1, 2, 24), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error: fftradix()---exceeded number of factors.\nError: fftradix() - insufficient memory.\n");
  const int dims[] = {0};
  testing::internal::CaptureStderr();
  EXPECT_EQ(fftn(1, dims, re.data(), im.data(), 1, 0), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: fftn() dimension error.\n");
}

TEST(Fft, TwoDimensionalTransformWithScaling) {
  const int dims[] = {4, 6};
  std::vector<double> re(24), im(24, 0.0);
  for (int i = 0; i < 24; ++i) re[i] = std::sin(i * 0.7);
  const auto re0 = re;
  ASSERT_EQ(fftn(2, dims, re.data(), im.data(), 1, 0), 0);
  // DC term is the sum of all values.
  double sum = 0;
  for (double v : re0) sum += v;
  EXPECT_NEAR(re[0], sum, 1e-12);
  ASSERT_EQ(fftn(2, dims, re.data(), im.data(), -1, -1), 0);
  for (int i = 0; i < 24; ++i) EXPECT_NEAR(re[i], re0[i], 1e-12);
  int e = 0;
  EXPECT_EQ(fft_size_pow2(1000, &e), 1024);
  EXPECT_EQ(e, 10);
  fft_release();
}
