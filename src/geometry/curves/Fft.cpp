#include "geometry/curves/Fft.h"

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Complex = std::complex<double>;

const int kMaxFactors = 11;

// Work storage: the rotation factors of odd radices, the permutation table and the
// line buffers of a transform. Capacities only grow until released.
struct FftWork {
  std::vector<double> scratch[4];
  std::vector<int> perm;
  std::vector<Complex> input, line, out, twiddle, rotor;
} g_work;

// Bluestein's method for one large odd radix p: the length-p transform becomes a
// circular convolution of power-of-two length M >= 2p - 1, so a transform whose
// length has a large prime factor stays O(n log n). A plan keeps the chirp
// w_j = exp(s i pi j^2 / p) and the transform of its conjugate for one p and sign.
struct BluesteinPlan {
  int p = 0, sign = 0, M = 0;
  std::vector<Complex> chirp, filter, buffer, roots;
};
std::vector<BluesteinPlan> g_plans;

// Radices up to this size are combined directly (p^2 per output group).
const int kDirectRadix = 64;

// In-place power-of-two transform, exp(s 2 pi i j k / M), iterative radix 2; roots
// holds exp(-2 pi i k / M) for k < M / 2 (conjugated for s = +1).
void fftPow2(Complex* a, int M, int sign, const Complex* roots) {
  for (int i = 1, j = 0; i < M; ++i) {
    int bit = M >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (int len = 2; len <= M; len <<= 1) {
    const int half = len / 2, stride = M / len;
    for (int i = 0; i < M; i += len)
      for (int k = 0; k < half; ++k) {
        const Complex w = roots[k * stride];
        const double c = w.real(), s = sign > 0 ? -w.imag() : w.imag();
        const Complex u = a[i + k], v = a[i + k + half];
        const Complex t(v.real() * c - v.imag() * s, v.real() * s + v.imag() * c);
        a[i + k] = u + t;
        a[i + k + half] = u - t;
      }
  }
}

BluesteinPlan& bluesteinPlan(int p, int sign) {
  for (BluesteinPlan& plan : g_plans)
    if (plan.p == p && plan.sign == sign) return plan;
  BluesteinPlan plan;
  plan.p = p;
  plan.sign = sign;
  plan.M = 1;
  while (plan.M < 2 * p - 1) plan.M <<= 1;
  plan.chirp.resize(p);
  for (int j = 0; j < p; ++j) {
    // j^2 mod 2p keeps the angle small and exact.
    const long long e = static_cast<long long>(j) * j % (2LL * p);
    const double a = sign * M_PI * static_cast<double>(e) / p;
    plan.chirp[j] = Complex(std::cos(a), std::sin(a));
  }
  plan.roots.resize(plan.M / 2);
  for (int k = 0; k < plan.M / 2; ++k) {
    const double a = -2 * M_PI * k / plan.M;
    plan.roots[k] = Complex(std::cos(a), std::sin(a));
  }
  plan.filter.assign(plan.M, Complex(0, 0));
  plan.filter[0] = std::conj(plan.chirp[0]);
  for (int j = 1; j < p; ++j) plan.filter[j] = plan.filter[plan.M - j] = std::conj(plan.chirp[j]);
  fftPow2(plan.filter.data(), plan.M, -1, plan.roots.data());
  plan.buffer.resize(plan.M);
  g_plans.push_back(std::move(plan));
  return g_plans.back();
}

// x (length p) into its transform in place: X_q = w_q sum_r (x_r w_r) conj(w_(q-r)).
void bluestein(Complex* x, BluesteinPlan& plan) {
  const int p = plan.p, M = plan.M;
  Complex* b = plan.buffer.data();
  for (int r = 0; r < p; ++r) b[r] = x[r] * plan.chirp[r];
  for (int r = p; r < M; ++r) b[r] = Complex(0, 0);
  fftPow2(b, M, -1, plan.roots.data());
  for (int k = 0; k < M; ++k) b[k] *= plan.filter[k];
  fftPow2(b, M, 1, plan.roots.data());
  const double scale = 1.0 / M;
  for (int q = 0; q < p; ++q) x[q] = plan.chirp[q] * b[q] * scale;
}

void memoryMessage() { std::fputs("Error: fftradix() - insufficient memory.\n", stderr); }

bool grow(int maxFactors, int maxPerm) {
  try {
    for (auto& s : g_work.scratch)
      if (static_cast<int>(s.size()) < maxFactors) s.resize(maxFactors);
    if (static_cast<int>(g_work.perm.size()) < maxPerm) g_work.perm.resize(maxPerm);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Decimation in time over the factor table: in has stride `stride`, out is dense.
void transform(const Complex* in, Complex* out, int n, int stride, const int* factors, int level, int total,
               int sign) {
  if (n == 1) {
    out[0] = in[0];
    return;
  }
  const int p = factors[level];
  const int m = n / p;
  for (int r = 0; r < p; ++r)
    transform(in + r * stride, out + r * m, m, stride * p, factors, level + 1, total, sign);
  // Combine the p sub-transforms; twiddle[j] = exp(s 2 pi i j / total).
  const int step = total / n;
  Complex* rot = g_work.rotor.data();
  for (int k = 0; k < m; ++k) {
    // Exponents advance by whole steps and wrap at total, so no division is needed.
    const long kStep = static_cast<long>(k) * step % total;
    long e = 0;
    for (int r = 0; r < p; ++r) {
      const Complex a = out[r * m + k], b = g_work.twiddle[e];
      rot[r] = Complex(a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real());
      e += kStep;
      if (e >= total) e -= total;
    }
    if (p > kDirectRadix) {
      // A large radix: its length-p transform by Bluestein's method.
      bluestein(rot, bluesteinPlan(p, sign));
      for (int q = 0; q < p; ++q) out[q * m + k] = rot[q];
      continue;
    }
    for (int q = 0; q < p; ++q) {
      // Plain products: std::complex's guards against infinities cost a call each.
      double sr = rot[0].real(), si = rot[0].imag();
      const long base = static_cast<long>(q) * m * step % total;   // exponent of W_n^(q m)
      long idx = 0;
      for (int r = 1; r < p; ++r) {
        idx += base;
        if (idx >= total) idx -= total;
        const double ar = rot[r].real(), ai = rot[r].imag();
        const double br = g_work.twiddle[idx].real(), bi = g_work.twiddle[idx].imag();
        sr += ar * br - ai * bi;
        si += ar * bi + ai * br;
      }
      g_work.line[q * m + k] = Complex(sr, si);
    }
    for (int q = 0; q < p; ++q) out[q * m + k] = g_work.line[q * m + k];
  }
}

}  // namespace

int fft_factor(int n, int* factors) {
  int square[kMaxFactors + 2];
  int nSquare = 0, count = 0;
  auto push = [&](int* table, int& c, int f) {
    if (c >= kMaxFactors) return false;
    table[c++] = f;
    return true;
  };
  int sqFree[64];
  int nFree = 0;
  while (n % 16 == 0) {
    if (!push(square, nSquare, 4)) return -1;
    n /= 16;
  }
  for (int j = 3; j * j <= n; j += 2) {
    while (n % (j * j) == 0) {
      if (!push(square, nSquare, j)) return -1;
      n /= j * j;
    }
  }
  int middle = 0;
  if (n <= 4) {
    if (n != 1) middle = n;
  } else {
    if (n % 4 == 0) {
      if (!push(square, nSquare, 2)) return -1;
      n /= 4;
    }
    for (int d = 2; d <= n;) {
      if (n % d == 0) {
        if (nFree >= 63) return -1;
        sqFree[nFree++] = d;
        n /= d;
      } else {
        d = d == 2 ? 3 : (d + 1) / 2 * 2 + 1;
      }
    }
  }
  for (int i = 0; i < nSquare; ++i)
    if (!push(factors, count, square[i])) return -1;
  if (middle && !push(factors, count, middle)) return -1;
  for (int i = 0; i < nFree; ++i)
    if (!push(factors, count, sqFree[i])) return -1;
  for (int i = nSquare - 1; i >= 0; --i)
    if (!push(factors, count, square[i])) return -1;
  return count;
}

int fftradix(double* re, double* im, int nTotal, int nPass, int nSpan, int iSign, int maxFactors, int maxPerm) {
  if (nPass < 2) return 0;
  if (iSign == 0 || nSpan < nPass || nSpan % nPass != 0 || nTotal < nSpan) return -1;
  int factors[kMaxFactors];
  const int nf = fft_factor(nPass, factors);
  if (nf < 0) {
    std::fputs("Error: fftradix()---exceeded number of factors.\n", stderr);
    memoryMessage();
    fft_release();
    return -1;
  }
  int largest = 2;
  for (int i = 0; i < nf; ++i)
    if (factors[i] > largest) largest = factors[i];
  // A factor larger than the caller's maxFactors still gets room.
  if (!grow(maxFactors > largest ? maxFactors : largest, maxPerm > nPass ? maxPerm : nPass)) {
    memoryMessage();
    fft_release();
    return -1;
  }
  try {
    if (static_cast<int>(g_work.line.size()) < nPass) {
      g_work.input.resize(nPass);
      g_work.line.resize(nPass);
      g_work.out.resize(nPass);
    }
    g_work.twiddle.resize(nPass);
    if (static_cast<int>(g_work.rotor.size()) < largest) g_work.rotor.resize(largest);
  } catch (const std::bad_alloc&) {
    memoryMessage();
    fft_release();
    return -1;
  }
  const double sign = iSign > 0 ? 1 : -1;
  for (int j = 0; j < nPass; ++j) {
    const double a = sign * 2 * M_PI * j / nPass;
    g_work.twiddle[j] = Complex(std::cos(a), std::sin(a));
  }
  const int inc = std::abs(iSign);
  const int stride = nSpan / nPass;
  Complex* in = g_work.input.data();
  for (int block = 0; block < nTotal; block += nSpan) {
    for (int j = 0; j < stride; ++j) {
      const long first = block + j;
      for (int k = 0; k < nPass; ++k) {
        const long at = (first + static_cast<long>(k) * stride) * inc;
        in[k] = Complex(re[at], im[at]);
      }
      transform(in, g_work.out.data(), nPass, 1, factors, 0, nPass, iSign > 0 ? 1 : -1);
      for (int k = 0; k < nPass; ++k) {
        const long at = (first + static_cast<long>(k) * stride) * inc;
        re[at] = g_work.out[k].real();
        im[at] = g_work.out[k].imag();
      }
    }
  }
  return 0;
}

int fftn(int ndim, const int* dims, double* re, double* im, int iSign, double scaling) {
  std::vector<int> d;
  if (!dims) {
    if (ndim > 0) d.push_back(ndim);
  } else if (ndim == 0) {
    for (int i = 0; dims[i] != 0; ++i) d.push_back(dims[i]);
  } else {
    d.assign(dims, dims + ndim);
  }
  long total = 1;
  int largest = 1;
  for (int v : d) {
    if (v < 1) {
      std::fputs("Error: fftn() dimension error.\n", stderr);
      fft_release();
      return -1;
    }
    total *= v;
    if (v > largest) largest = v;
  }
  if (d.empty()) {
    std::fputs("Error: fftn() dimension error.\n", stderr);
    fft_release();
    return -1;
  }
  long span = 1;
  for (int v : d) {
    span *= v;
    if (fftradix(re, im, static_cast<int>(total), v, static_cast<int>(span), iSign, largest, largest) != 0)
      return -1;
  }
  double divisor = 1;
  if (scaling < 0)
    divisor = scaling >= -1 ? static_cast<double>(total) : std::sqrt(static_cast<double>(total));
  else if (scaling != 0 && scaling != 1)
    divisor = scaling;
  if (divisor != 1) {
    const int inc = std::abs(iSign);
    for (long i = 0; i < total; ++i) {
      re[i * inc] /= divisor;
      im[i * inc] /= divisor;
    }
  }
  return 0;
}

void fft_release() {
  for (auto& s : g_work.scratch) std::vector<double>().swap(s);
  std::vector<int>().swap(g_work.perm);
  std::vector<Complex>().swap(g_work.input);
  std::vector<Complex>().swap(g_work.line);
  std::vector<Complex>().swap(g_work.out);
  std::vector<Complex>().swap(g_work.twiddle);
  std::vector<Complex>().swap(g_work.rotor);
  std::vector<BluesteinPlan>().swap(g_plans);
}

int fft_size_pow2(int n, int* exponent) {
  *exponent = static_cast<int>(std::ceil(std::log2(static_cast<double>(n)) * std::log10(2.0) * 3.321928094887362));
  return 1 << *exponent;
}
