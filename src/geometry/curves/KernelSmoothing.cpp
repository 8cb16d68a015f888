#include "geometry/curves/KernelSmoothing.h"

#include <algorithm>
#include <cmath>
#include <vector>

double kernel_uniform(double) { return 0.5; }
double kernel_triangular(double u) { return 1 - std::fabs(u); }
double kernel_epanechnikov(double u) { return 0.75 * (1 - u * u); }
double kernel_quartic(double u) { return 0.9375 * (1 - u * u) * (1 - u * u); }
double kernel_triweight(double u) { return 1.09375 * (1 - u * u) * (1 - u * u) * (1 - u * u); }
double kernel_gaussian(double u) { return 0.15915494309189535 * std::exp(-u * u / 2); }
double kernel_cosine(double u) { return 0.785398163397448279 * std::cos(1.5707963267948966 * u); }

const KernelFunction kKernelTable[7] = {kernel_uniform,   kernel_triangular, kernel_epanechnikov, kernel_quartic,
                                        kernel_triweight, kernel_gaussian,   kernel_cosine};

namespace {

const int kGaussian = 5;

double safeHypot(double a, double b) {
  a = std::fabs(a);
  b = std::fabs(b);
  const double mx = std::max(a, b), mn = std::min(a, b);
  if (mx == 0) return 0;
  const double q = mn / mx;
  return mx * std::sqrt(1 + q * q);
}

}  // namespace

int chord_params(int count, int dim, double** P, double* out) {
  out[0] = 0;
  for (int i = 1; i < count; ++i) {
    double s = 0;
    for (int c = 0; c < dim; ++c) s += (P[i][c] - P[i - 1][c]) * (P[i][c] - P[i - 1][c]);
    out[i] = out[i - 1] + std::sqrt(s);
  }
  return count > 0 && out[count - 1] != 0 ? 1 : 0;
}

int polar_profile(int count, double** P, double* r, double* a) {
  for (int i = 0; i < count; ++i) {
    r[i] = safeHypot(P[i][0], P[i][1]);
    double t = std::atan2(P[i][1], P[i][0]);
    if (t < 0) t += 2 * M_PI;
    a[i] = t;
  }
  if (count < 2) return 0;
  // The direction comes from the step between the first two angles taken the short
  // way round, so that a profile starting just below angle 0 (stored near 2 pi) is
  // not read as running backwards.
  double first = a[1] - a[0];
  if (first > M_PI) first -= 2 * M_PI;
  if (first < -M_PI) first += 2 * M_PI;
  const bool up = first > 0;
  for (int i = 1; i < count; ++i) {
    while (up ? a[i] <= a[i - 1] : a[i] >= a[i - 1]) {
      const double step = up ? 2 * M_PI : -2 * M_PI;
      for (int k = i; k < count; ++k) a[k] += step;
    }
  }
  const double turn = a[count - 1] - a[0];
  return (up ? turn > 2 * M_PI : turn < -2 * M_PI) ? 1 : 0;
}

void kernel_smooth(int nSamples, const double* xIn, const double* y, int kernel, double h, double gridStart,
                   double gridEnd, int gridCount, double* gridOut, double* valuesOut, int* halfWidth) {
  // Descending positions are mirrored: the kernels only see distances.
  const bool mirror = nSamples > 1 && xIn[nSamples - 1] < xIn[0];
  std::vector<double> x(xIn, xIn + nSamples);
  if (mirror) {
    for (double& v : x) v = -v;
    gridStart = -gridStart;
    gridEnd = -gridEnd;
  }
  const double dg = gridCount > 1 ? (gridEnd - gridStart) / (gridCount - 1) : 0;
  std::vector<double> num(gridCount, 0.0), den(gridCount, 0.0);
  for (int i = 0; i < gridCount; ++i) gridOut[i] = gridStart + i * dg;
  const KernelFunction K = kKernelTable[kernel >= 0 && kernel < 7 ? kernel : 0];
  if (kernel == kGaussian) {
    const double R = std::sqrt(2 * std::log(static_cast<double>(nSamples)) + 27.63102111593);
    int middleCount = 0;
    for (int i = 0; i < gridCount; ++i) {
      const double g = gridOut[i];
      const int first = static_cast<int>(std::lower_bound(x.begin(), x.end(), g) - x.begin());
      int within = 0;
      for (int j = first; j < nSamples && std::fabs(g - x[j]) / h <= R; ++j, ++within) {
        const double w = K(std::fabs(g - x[j]) / h);
        num[i] += w * y[j];
        den[i] += w;
      }
      for (int j = first - 1; j >= 0 && std::fabs(g - x[j]) / h <= R; --j, ++within) {
        const double w = K(std::fabs(g - x[j]) / h);
        num[i] += w * y[j];
        den[i] += w;
      }
      if (i == gridCount / 2) middleCount = within;
    }
    *halfWidth = static_cast<int>(std::ceil((middleCount - 1) / 2.0));
  } else {
    int widest = 0;
    for (int j = 0; j < nSamples; ++j) {
      if (dg == 0) break;
      const int lo = std::max(0, static_cast<int>(std::ceil((x[j] - gridStart - h) / dg)));
      const int hi = std::min(gridCount - 1, static_cast<int>(std::floor((x[j] - gridStart + h) / dg)));
      if (hi - lo > widest) widest = hi - lo;
      for (int i = lo; i <= hi; ++i) {
        const double w = K((gridOut[i] - x[j]) / h);
        num[i] += w * y[j];
        den[i] += w;
      }
    }
    *halfWidth = static_cast<int>(std::ceil(widest / 2.0));
  }
  for (int i = 0; i < gridCount; ++i) {
    valuesOut[i] = den[i] != 0 ? num[i] / den[i] : 0;
    if (mirror) gridOut[i] = -gridOut[i];
  }
}

int profile_kernel(int count, double** in, double* width, int* halfWidth, double spacing, double** out, int kernel,
                   int closed) {
  if (count < 2) return 0;
  std::vector<double> pos(count), val(count);
  if (closed) {
    if (polar_profile(count, in, val.data(), pos.data())) return 0;
  } else {
    chord_params(count, 2, in, pos.data());
    for (int i = 0; i < count; ++i) val[i] = in[i][2];
  }
  const double range = pos[count - 1] - pos[0];
  if (spacing == 0) spacing = std::fabs(range) / (count - 1);
  if (spacing > 0) {
    if (*width != 0)
      *halfWidth = static_cast<int>(*width / spacing);
    else
      *width = spacing * *halfWidth;
  }
  const int hw = *halfWidth;
  if (spacing == 0 || count < 2 * hw + 1 || 2 * *width > std::fabs(range)) return 0;
  double mean = 0;
  for (double v : val) mean += v;
  mean /= count;
  for (double& v : val) v -= mean;
  const int ext = count + 2 * hw;
  std::vector<double> ex(ext), ey(ext);
  for (int k = 0; k < hw; ++k) {
    const int src = count - 1 - hw + k;
    ex[k] = pos[src] - range;
    ey[k] = val[src];
  }
  for (int i = 0; i < count; ++i) {
    ex[hw + i] = pos[i];
    ey[hw + i] = val[i];
  }
  for (int k = 0; k < hw; ++k) {
    ex[hw + count + k] = pos[1 + k] + range;
    ey[hw + count + k] = val[1 + k];
  }
  std::vector<double> grid(count), f(count);
  int reach = hw;
  kernel_smooth(ext, ex.data(), ey.data(), kernel, *width, pos[0], pos[count - 1], count, grid.data(), f.data(),
                &reach);
  for (double& v : f) v += mean;
  if (closed) {
    std::vector<double> z(count);
    for (int i = 0; i < count; ++i) z[i] = in[i][2];
    for (int i = 0; i < count; ++i) {
      out[i][0] = f[i] * std::cos(grid[i]);
      out[i][1] = f[i] * std::sin(grid[i]);
      out[i][2] = z[i];
    }
    return count;
  }
  const int n = count - 2 * hw;
  std::vector<double> xy(2 * count);
  for (int i = 0; i < count; ++i) {
    xy[2 * i] = in[i][0];
    xy[2 * i + 1] = in[i][1];
  }
  for (int i = 0; i < n; ++i) {
    out[i][0] = xy[2 * (hw + i)];
    out[i][1] = xy[2 * (hw + i) + 1];
    out[i][2] = f[hw + i];
  }
  return n;
}
