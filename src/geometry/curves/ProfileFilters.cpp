#include "geometry/curves/ProfileFilters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "geometry/curves/Fft.h"
#include "geometry/curves/KernelSmoothing.h"
#include "geometry/numeric/circlefit.h"
#include "geometry/numeric/conic.h"
#include "geometry/numeric/pointfit.h"
#include "geometry/numeric/pointset.h"
#include "geometry/numeric/smoothspline.h"

namespace {

// Rows of three doubles owned together.
struct Rows {
  std::vector<double> block;
  std::vector<double*> rows;
  explicit Rows(int n) : block(3 * static_cast<size_t>(n > 0 ? n : 1), 0.0), rows(n > 0 ? n : 1) {
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = block.data() + 3 * i;
  }
  void copyFrom(int n, double** src) {
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < 3; ++c) rows[i][c] = src[i][c];
  }
};

void copyRows(int n, double** src, double** dst) {
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 3; ++c) dst[i][c] = src[i][c];
}

double mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / v.size();
}

// Circle in x-y: centre into c, radius returned; rms of the residuals into *rms.
double fitCircle(int count, double** pts, double* c, double* rms) {
  double R = circle_start_estimate(count, 2, pts, c);
  int iterations = 0;
  const double r = fit_circle_sphere(count, 2, pts, c, &R, &iterations);
  *rms = r < 0 ? 0 : r;
  return R;
}

}  // namespace

int gauss_fft_filter(int n, const double* values, double spacing, double cutoff, double* out, double** weights,
                     int powerOfTwo, int periodic, int halfWidth) {
  *weights = nullptr;
  if (cutoff < 2 * spacing) {
    halfWidth = 1;
    cutoff = 2 * spacing;
  } else if (halfWidth == 0) {
    const double h = std::ceil(cutoff / spacing * 0.6183878292669);
    halfWidth = h >= 1073741824.0 ? 1073741824 : static_cast<int>(h);
  }
  long M = periodic ? static_cast<long>(n) + 2L * halfWidth : n;
  const long result = periodic ? n : static_cast<long>(n) - 2L * halfWidth;
  int maxFactors, maxPerm;
  if (halfWidth >= 1073741824 || M > (1L << 24)) {
    M = -1;
  } else if (powerOfTwo) {
    int exponent = 0;
    M = fft_size_pow2(static_cast<int>(M), &exponent);
    maxFactors = 2;
    maxPerm = exponent + 1;
  } else {
    maxFactors = static_cast<int>(M);
    maxPerm = static_cast<int>(M) + 1;
  }
  if (M < 2L * halfWidth + 1 || result <= 0) {
    std::fputs("Error: filter width too large.\n", stderr);
    return 0;
  }
  std::vector<double> re(M, 0.0), im(M, 0.0), wre(M, 0.0), wim(M, 0.0);
  if (periodic) {
    // Indices wrap so that a reach longer than the profile still reads inside it.
    for (long k = 0; k < halfWidth; ++k) re[k] = values[((n - halfWidth + k) % n + n) % n];
    for (int i = 0; i < n; ++i) re[halfWidth + i] = values[i];
    for (long k = 0; k < halfWidth; ++k) re[halfWidth + n + k] = values[k % n];
  } else {
    for (int i = 0; i < n; ++i) re[i] = values[i];
  }
  const double o = M_PI * spacing / cutoff;
  const double w0 = o * 0.6776607516029239;
  double sum = w0;
  wre[0] = w0;
  for (long j = 1; j <= halfWidth; ++j) {
    const double w = w0 * std::exp(-(o * j) * (o * j) / std::log(2.0));
    wre[j] = w;
    wre[M - j] = w;
    sum += 2 * w;
  }
  for (double& w : wre) w /= sum;
  double* wcopy = static_cast<double*>(std::malloc(M * sizeof(double)));
  for (long i = 0; i < M; ++i) wcopy[i] = wre[i];
  *weights = wcopy;
  const int m = static_cast<int>(M);
  if (fftradix(wre.data(), wim.data(), m, m, m, 1, maxFactors, maxPerm) != 0 ||
      fftradix(re.data(), im.data(), m, m, m, 1, maxFactors, maxPerm) != 0)
    return 0;
  for (long i = 0; i < M; ++i) {
    re[i] *= wre[i];
    im[i] *= wre[i];
  }
  if (fftradix(re.data(), im.data(), m, m, m, -1, maxFactors, maxPerm) != 0) return 0;
  for (long i = 0; i < result; ++i) out[i] = re[halfWidth + i] / M;
  return static_cast<int>(result);
}

int profile_gauss(int count, int* halfWidth, double spacing, double* width, double** pointsIn, int* countOut,
                  double** pointsOut, int mode) {
  *countOut = 0;
  if (count < 2) return 1;
  std::vector<double> values(count), pos(count), out(count);
  Rows in(count);
  in.copyFrom(count, pointsIn);
  if (mode == 1 || mode == 2) {
    if (polar_profile(count, in.rows.data(), values.data(), pos.data())) return 1;
    if (spacing != 0)
      spacing = values[0] != 0 ? spacing / values[0] : 0;
    else
      spacing = mode == 1 ? 2 * M_PI / count : std::fabs(pos[count - 1] - pos[0]) / (count - 1);
  } else {
    chord_params(count, 2, in.rows.data(), pos.data());
    for (int i = 0; i < count; ++i) values[i] = in.rows[i][2];
    if (spacing == 0) spacing = std::fabs(pos[count - 1] - pos[0]) / (count - 1);
  }
  if (spacing < 1e-8) return 1;
  const double m = mean(values);
  for (double& v : values) v -= m;
  if (*width != 0) {
    const double h = std::ceil(*width / spacing * 0.618389062926624);
    *halfWidth = h > 1073741824.0 ? 1073741824 : static_cast<int>(h);
  } else {
    *width = spacing * *halfWidth * 1.6171049262536143;
  }
  if (*halfWidth < 0) return 1;
  double* weights = nullptr;
  const int n = gauss_fft_filter(count, values.data(), spacing, *width, out.data(), &weights, 1, mode == 1,
                                 *halfWidth);
  std::free(weights);
  if (n < 1) return 1;
  const int offset = mode == 1 ? 0 : *halfWidth;
  for (int l = 0; l < n; ++l) {
    const double f = out[l] + m;
    const int k = l + offset;
    if (mode == 1 || mode == 2) {
      pointsOut[l][0] = f * std::cos(pos[k]);
      pointsOut[l][1] = f * std::sin(pos[k]);
      pointsOut[l][2] = in.rows[k][2];
    } else {
      pointsOut[l][0] = in.rows[k][0];
      pointsOut[l][1] = in.rows[k][1];
      pointsOut[l][2] = f;
    }
  }
  *countOut = n;
  return 0;
}

double circle_peak_valley(int count, double** P, double cx, double cy, double radius, int* peak, int* valley) {
  const double circle[3] = {cx, cy, radius};
  double hi = 0, lo = 0;
  *peak = *valley = 0;
  for (int i = 0; i < count; ++i) {
    const double d = circle_sphere_distance(0, 2, circle, P[i], 0, nullptr, 0);
    if (i == 0 || d > hi) {
      hi = d;
      *peak = i;
    }
    if (i == 0 || d < lo) {
      lo = d;
      *valley = i;
    }
  }
  return hi - lo;
}

double line_peak_valley(int count, double** P, int* peak, int* valley, double* sumSquares) {
  double hi = 0, lo = 0, s = 0;
  *peak = *valley = 0;
  for (int i = 0; i < count; ++i) {
    const double z = P[i][2];
    s += z * z;
    if (i == 0 || z > hi) {
      hi = z;
      *peak = i;
    }
    if (i == 0 || z < lo) {
      lo = z;
      *valley = i;
    }
  }
  *sumSquares = s;
  return std::fmax(0, hi) - std::fmin(0, lo);
}

int circle_profile_filter(int* count, int dim, double** pointsIn, double** points, double* rmsFactor, int stretch,
                          int type, int* halfWidth, double spacing, double* width, double* rmsOut,
                          double* radiusOut, int kernel, int mode) {
  if (dim != 3) return -3;
  if (type != 1 && type != 4) return -1;
  int n = *count;
  copyRows(n, pointsIn, points);
  double offset[2] = {0, 0};
  if (stretch) {
    // Compress the ellipse of the points to a circle along its major axis.
    double coefficients[6];
    alloc_conic_work();
    if (fit_conic(n, points, coefficients) >= 0 && conic_to_ellipse(coefficients) == 0) {
      const double a = coefficients[0], b = coefficients[1], angle = coefficients[2];
      const double centre[2] = {coefficients[3], coefficients[4]};
      for (int i = 0; i < n; ++i) {
        points[i][0] -= centre[0];
        points[i][1] -= centre[1];
      }
      rotate_points2(n, points, -angle);
      const double ratio = a > b ? b / a : a / b;
      for (int i = 0; i < n; ++i) points[i][0] *= ratio;
      rotate_points2(n, points, angle);
      offset[0] += centre[0];
      offset[1] += centre[1];
    }
  }
  double c[3] = {0, 0, 0}, rms = 0;
  *radiusOut = fitCircle(n, points, c, &rms);
  for (int i = 0; i < n; ++i) {
    points[i][0] -= c[0];
    points[i][1] -= c[1];
  }
  offset[0] += c[0];
  offset[1] += c[1];
  Rows work(n);
  work.copyFrom(n, points);
  if (type == 1) {
    int out = 0;
    if (profile_gauss(n, halfWidth, spacing, width, work.rows.data(), &out, points, mode) != 0) return -4;
    n = out;
  } else {
    const int out = profile_kernel(n, work.rows.data(), width, halfWidth, spacing, points, kernel, 1);
    if (out == 0) return -4;
    n = out;
  }
  *count = n;
  double c2[3] = {0, 0, 0};
  *radiusOut = fitCircle(n, points, c2, &rms);
  *rmsOut = n >= 4 ? rms * *rmsFactor * std::sqrt(static_cast<double>(n) / (n - 3)) : 0;
  int peak = 0, valley = 0;
  circle_peak_valley(n, points, c2[0], c2[1], *radiusOut, &peak, &valley);
  for (int i = 0; i < n; ++i) {
    points[i][0] += offset[0];
    points[i][1] += offset[1];
  }
  return 1;
}

int line_profile_filter(int* count, int dim, double** pointsIn, double** points, double*, int, int type,
                        int* halfWidth, double spacing, double* width, double* rmsOut, int kernel) {
  if (dim != 3) return -3;
  if (type != 1 && type != 4) return -1;
  int n = *count;
  copyRows(n, pointsIn, points);
  Rows work(n);
  work.copyFrom(n, pointsIn);
  if (type == 1) {
    int out = 0;
    if (profile_gauss(n, halfWidth, spacing, width, work.rows.data(), &out, points, 0) != 0) return -4;
    n = out;
  } else {
    const int out = profile_kernel(n, work.rows.data(), width, halfWidth, spacing, points, kernel, 0);
    if (out == 0) return -4;
    n = out;
  }
  *count = n;
  int peak = 0, valley = 0;
  double sum = 0;
  line_peak_valley(n, points, &peak, &valley, &sum);
  *rmsOut = n >= 5 ? std::sqrt(sum / (n - 4)) : 0;
  return 1;
}

namespace {

// Runs a wrapper on a copy and hands the result back only on success.
template <class F>
int onCopy(int* count, double** points, F run) {
  if (!points) return 0;
  Rows work(*count);
  int n = *count;
  const int r = run(&n, work.rows.data());
  if (r == 1) {
    copyRows(n, work.rows.data(), points);
    *count = n;
  }
  return r;
}

int circleGauss(int* count, int* halfWidth, double spacing, double* width, double** points, int mode) {
  const int r = onCopy(count, points, [&](int* n, double** out) {
    double rmsFactor = 1, rms = 0, radius = 0;
    return circle_profile_filter(n, 3, points, out, &rmsFactor, 0, 1, halfWidth, spacing, width, &rms, &radius, 0,
                                 mode);
  });
  filter_release();
  return r;
}

}  // namespace

int filter_circle_gauss(int* count, int* halfWidth, double spacing, double* width, double** points) {
  return circleGauss(count, halfWidth, spacing, width, points, 1);
}

int filter_arc_gauss(int* count, int* halfWidth, double spacing, double* width, double** points) {
  return circleGauss(count, halfWidth, spacing, width, points, 2);
}

int filter_line_gauss(int* count, int* halfWidth, double spacing, double* width, double** points) {
  const int r = onCopy(count, points, [&](int* n, double** out) {
    double rmsFactor = 1, rms = 0;
    return line_profile_filter(n, 3, points, out, &rmsFactor, 0, 1, halfWidth, spacing, width, &rms, 0);
  });
  filter_release();
  return r;
}

int filter_kernel(int* count, int* halfWidth, double spacing, double* width, double** points, int kernelIndex,
                  int circle) {
  return onCopy(count, points, [&](int* n, double** out) {
    double rmsFactor = 1, rms = 0, radius = 0;
    if (circle)
      return circle_profile_filter(n, 3, points, out, &rmsFactor, 0, 4, halfWidth, spacing, width, &rms, &radius,
                                   kernelIndex, 1);
    return line_profile_filter(n, 3, points, out, &rmsFactor, 0, 4, halfWidth, spacing, width, &rms, kernelIndex);
  });
}

int filter_smoothing_spline(int count, double** points, double* exponent) {
  if (!points) return 1;
  if (count < 4) return 0;
  std::vector<double> t(count);
  if (chord_length_parameters(count, 3, points, t.data()) != 0) return 0;
  Rows g(count), gamma(count);
  double p = std::pow(10.0, -*exponent), sigma = 0, rms = 0, oneMinusTau = 0;
  const int mode = *exponent != 0 ? 2 : 0;
  fit_smoothing_spline(mode, count, 3, t.data(), points, g.rows.data(), gamma.rows.data(), &p, &sigma, &rms,
                       &oneMinusTau);
  if (p > 0) *exponent = -std::log10(p);
  copyRows(count, g.rows.data(), points);
  return 1;
}

double normalise_points(int count, int dim, double** P, double* centroid, double** R, double* scale) {
  add_noise(count, P, dim, 1e-10);
  for (int c = 0; c < dim; ++c) {
    centroid[c] = 0;
    for (int i = 0; i < count; ++i) centroid[c] += P[i][c] / count;
  }
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < dim; ++c) P[i][c] -= centroid[c];
  double M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double residual = 0;
  if (dim == 3) {
    double normal[3] = {0, 0, 1}, axis[3];
    residual = fit_plane_points(count, P, normal);
    axis_angle_matrix(axis, axis_angle_to_z(normal, axis), M);
  } else {
    double angle = 0;
    residual = principal_axis2(count, P, &angle);
    const double c = std::cos(angle), s = std::sin(angle);
    M[0][0] = c;
    M[0][1] = s;
    M[1][0] = -s;
    M[1][1] = c;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) R[i][j] = M[i][j];
  for (int i = 0; i < count; ++i) {
    double q[3] = {0, 0, 0};
    for (int r = 0; r < dim; ++r)
      for (int c = 0; c < dim; ++c) q[r] += M[r][c] * P[i][c];
    for (int r = 0; r < dim; ++r) P[i][r] = q[r];
  }
  double largest = 0;
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < dim; ++c) largest = std::fmax(largest, std::fabs(P[i][c]));
  if (*scale == 1 && largest > 2) {
    *scale = largest / 2;
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < dim; ++c) P[i][c] /= *scale;
    return residual / (*scale * *scale);
  }
  *scale = 1;
  return residual;
}

void denormalise_points(int count, int dim, double** P, const double* centroid, double** R, double scale) {
  for (int i = 0; i < count; ++i) {
    if (scale != 1)
      for (int c = 0; c < dim; ++c) P[i][c] *= scale;
    double q[3] = {0, 0, 0};
    for (int r = 0; r < dim; ++r)
      for (int c = 0; c < dim; ++c) q[r] += R[c][r] * P[i][c];
    for (int r = 0; r < dim; ++r) P[i][r] = q[r] + centroid[r];
  }
}

void filter_release() {
  fft_release();
  free_plane_fit_workspace();
  free_conic_work();
}
