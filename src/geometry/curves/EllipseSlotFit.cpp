#include "geometry/curves/EllipseSlotFit.h"

#include <cmath>
#include <vector>

#include "geometry/curves/ElementCallbacks.h"
#include "geometry/curves/ImplicitFoot.h"
#include "geometry/numeric/conic.h"
#include "geometry/numeric/pointset.h"

namespace {

const double kBox = 1e30;

void shiftPoints(int n, double** P, const double* s, double sign) {
  for (int i = 0; i < n; ++i) {
    P[i][0] += sign * s[0];
    P[i][1] += sign * s[1];
  }
}

void centreShift(int n, double** P, const double* params, const int* openFlags, double* shift) {
  shift[0] = shift[1] = 0;
  for (int i = 0; i < n; ++i) {
    shift[0] += P[i][0] / n;
    shift[1] += P[i][1] / n;
  }
  if (openFlags[0] == 0) shift[0] = params[0];
  if (openFlags[1] == 0) shift[1] = params[1];
}

void copyPoints(int n, double** from, double** to) {
  for (int i = 0; i < n; ++i) {
    to[i][0] = from[i][0];
    to[i][1] = from[i][1];
  }
}

// Direct conic start: (major, minor, angle, centre x, centre y) or false.
bool conicStart(int n, double** P, double* e, bool* notEllipse) {
  *notEllipse = false;
  const bool own = !conic_work_allocated();
  if (own) alloc_conic_work();
  double c[6];
  bool ok = fit_conic(n, P, c) >= 0;
  if (ok && conic_to_ellipse(c) != 0) {
    *notEllipse = true;
    ok = false;
  }
  if (own) free_conic_work();
  if (!ok) return false;
  for (int i = 0; i < 5; ++i) e[i] = c[i];
  return true;
}

}  // namespace

double ellipse_implicit(const double* p, const double* q) {
  double g[2];
  return ellipse_gradient(p, q, g);
}

double ellipse_gradient(const double* p, const double* q, double* g) {
  const double c = std::cos(q[2]), s = std::sin(q[2]);
  const double dx = p[0] - q[0], dy = p[1] - q[1];
  const double u = c * dx + s * dy, v = -s * dx + c * dy;
  const double a2 = q[3] * q[3], b2 = q[4] * q[4];
  g[0] = b2 * u * c - a2 * v * s;
  g[1] = b2 * u * s + a2 * v * c;
  return 0.5 * (b2 * u * u + a2 * v * v - a2 * b2);
}

double ellipse_distance(int, const double* params, const double* point, const double* startFoot, double* foot) {
  foot[0] = startFoot[0];
  foot[1] = startFoot[1];
  const double lo[2] = {-kBox, -kBox}, hi[2] = {kBox, kBox};
  return footpoint_implicit(2, point, foot, params, lo, hi);
}

double ellipse_derivative(int, int, const double* point, const double* q, const double* params, double* row) {
  const double c = std::cos(params[2]), s = std::sin(params[2]);
  const double a = params[3], b = params[4];
  const double dx = q[0] - params[0], dy = q[1] - params[1];
  const double u = c * dx + s * dy, v = -s * dx + c * dy;
  double grad[2];
  ellipse_gradient(q, params, grad);
  double g = std::hypot(grad[0], grad[1]);
  if (g == 0) g = 1e-6;
  row[0] = -(c * b * b * u - s * a * a * v) / g;
  row[1] = -(s * b * b * u + c * a * a * v) / g;
  row[2] = u * v * (b * b - a * a) / g;
  row[3] = a * (v * v - b * b) / g;
  row[4] = b * (u * u - a * a) / g;
  return ((point[0] - q[0]) * grad[0] + (point[1] - q[1]) * grad[1]) / g;
}

double slot_distance(int, const double* q, const double* p, const double*, double* foot, int flag) {
  const double c = std::cos(q[2]), s = std::sin(q[2]), L = q[3], r = q[4];
  const double h = c * (p[0] - q[0]) + s * (p[1] - q[1]);
  const double hc = h < -L ? -L : (h > L ? L : h);
  const double S[2] = {q[0] + hc * c, q[1] + hc * s};
  const double u = std::fabs(h) < L ? std::fabs(c * (p[1] - q[1]) - s * (p[0] - q[0]))
                                    : std::hypot(p[0] - S[0], p[1] - S[1]);
  if (flag) {
    if (u == 0) return -1;
    foot[0] = S[0] + (p[0] - S[0]) * (r / u);
    foot[1] = S[1] + (p[1] - S[1]) * (r / u);
  }
  return std::fabs(u - r);
}

double slot_derivative(int, int, const double* p, const double* f, const double* q, double* row) {
  const double r = q[4];
  if (r == 0) {
    for (int i = 0; i < 5; ++i) row[i] = 0;
    return 0;
  }
  const double c = std::cos(q[2]), s = std::sin(q[2]), L = q[3];
  const double o = c * (f[0] - q[0]) + s * (f[1] - q[1]);
  const double g = o < -L ? -L : (o > L ? L : o);
  const double S[2] = {q[0] + g * c, q[1] + g * s};
  const double e[2] = {(S[0] - f[0]) / r, (S[1] - f[1]) / r};
  row[0] = e[0];
  row[1] = e[1];
  row[2] = -g * (c * (f[1] - q[1]) - s * (f[0] - q[0])) / r;
  row[3] = -std::fabs(o - g) / r;
  row[4] = -1;
  return -((p[0] - f[0]) * (S[0] - f[0]) + (p[1] - f[1]) * (S[1] - f[1])) / r;
}

void slot_normalise(double* q) {
  while (q[2] < 0) q[2] += 2 * M_PI;
  while (q[2] >= 2 * M_PI) q[2] -= 2 * M_PI;
  q[3] = std::fabs(q[3]);
  q[4] = std::fabs(q[4]);
}

void ellipse_moment_start(int n, double** P, double* a, double* b, double* theta, const int* openFlags) {
  if (openFlags[2]) {
    double Sd = 0, Sxy = 0;
    for (int i = 0; i < n; ++i) {
      Sd += P[i][0] * P[i][0] - P[i][1] * P[i][1];
      Sxy += P[i][0] * P[i][1];
    }
    const double phi = Sd == 0 ? M_PI / 2 : 0.5 * std::atan(2 * Sxy / Sd);
    auto spread = [&](double alpha) {
      double s = 0;
      for (int i = 0; i < n; ++i) {
        const double v = std::sin(alpha) * P[i][0] - std::cos(alpha) * P[i][1];
        s += v * v;
      }
      return s;
    };
    *theta = spread(phi + M_PI / 2) < spread(phi) ? phi + M_PI / 2 : phi;
  }
  if (openFlags[3] || openFlags[4]) {
    double lo1 = 1e300, hi1 = -1e300, lo2 = 1e300, hi2 = -1e300;
    const double c = std::cos(*theta), s = std::sin(*theta);
    for (int i = 0; i < n; ++i) {
      const double along = c * P[i][0] + s * P[i][1], across = s * P[i][0] - c * P[i][1];
      lo1 = std::fmin(lo1, along);
      hi1 = std::fmax(hi1, along);
      lo2 = std::fmin(lo2, across);
      hi2 = std::fmax(hi2, across);
    }
    if (openFlags[3]) *a = (hi1 - lo1) / 2;
    if (openFlags[4]) *b = (hi2 - lo2) / 2;
  }
}

int ellipse_project_axes(int n, double** P, double a, double b) {
  int moved = 0;
  for (int i = 0; i < n; ++i) {
    const double x = P[i][0], y = P[i][1];
    const double t = std::fabs(x), w = std::fabs(y);
    const double sx = x > 0 ? 1 : (x < 0 ? -1 : 0), sy = y > 0 ? 1 : (y < 0 ? -1 : 0);
    if (t < 1e-8 && w < 1e-8) return -1;
    if (t < 1e-8) {
      P[i][0] = 0;
      P[i][1] = sy * b;
      moved = 1;
      continue;
    }
    if (w < 1e-8) {
      P[i][0] = sx * a;
      P[i][1] = 0;
      moved = 1;
      continue;
    }
    auto G = [&](double phi) {
      return a * t * std::sin(phi) - b * w * std::cos(phi) - (a * a - b * b) * std::sin(phi) * std::cos(phi);
    };
    double lo = 0, hi = M_PI / 2, glo = G(lo);
    for (int k = 0; k < 60; ++k) {
      const double mid = (lo + hi) / 2, gm = G(mid);
      if (std::fabs(gm) < 1e-8) {
        P[i][0] = sx * a * std::cos(mid);
        P[i][1] = sy * b * std::sin(mid);
        moved = 1;
        break;
      }
      if ((gm < 0) == (glo < 0)) {
        lo = mid;
        glo = gm;
      } else {
        hi = mid;
      }
    }
  }
  return moved ? 0 : -1;
}

void ellipse_project_start(int n, double** P, double* a, double* b, double* theta, const int* openFlags, int project) {
  ellipse_moment_start(n, P, a, b, theta, openFlags);
  if (!project) return;
  rotate_points2(n, P, -*theta);
  ellipse_project_axes(n, P, *a, *b);
  rotate_points2(n, P, *theta);
}

int ellipse_fit(int n, double** P, double** foot, double* params, const int* freeFlags, const int* openFlags,
                double* sse, double* second, int startMethod, int footDigit) {
  double shift[2];
  centreShift(n, P, params, openFlags, shift);
  shiftPoints(n, P, shift, -1);
  add_noise(n, P, 2, 1e-10);
  copyPoints(n, P, foot);
  bool direct = false;
  if (startMethod != 0) {
    double e[5];
    bool notEllipse = false;
    if (conicStart(n, P, e, &notEllipse)) {
      direct = true;
      const double values[5] = {e[3], e[4], e[2], e[0], e[1]};
      for (int i = 0; i < 5; ++i)
        if (openFlags[i]) params[i] = values[i];
      if (!openFlags[0]) params[0] = 0;
      if (!openFlags[1]) params[1] = 0;
    } else if (notEllipse) {
      shiftPoints(n, P, shift, 1);
      return -1;
    }
  }
  if (!direct) {
    ellipse_project_start(n, footDigit ? foot : P, &params[3], &params[4], &params[2], openFlags, footDigit);
    params[0] = params[1] = 0;
  }
  int status = 0;
  fit_minimise_masked(n, 5, 2, P, foot, 11, params, nullptr, freeFlags, sse, second, &status);
  shiftPoints(n, P, shift, 1);
  if (footDigit) shiftPoints(n, foot, shift, 1);
  params[0] += shift[0];
  params[1] += shift[1];
  return status;
}

int slot_fit(int n, double** P, double** foot, double* params, const int* freeFlags, const int* openFlags,
             double* sse, double* second, int) {
  add_noise(n, P, 2, 1e-10);
  double shift[2];
  centreShift(n, P, params, openFlags, shift);
  shiftPoints(n, P, shift, -1);
  double e[5];
  bool notEllipse = false;
  if (conicStart(n, P, e, &notEllipse)) {
    const double values[5] = {e[3], e[4], e[2], e[0] - e[1], e[1]};
    for (int i = 0; i < 5; ++i)
      if (openFlags[i]) params[i] = values[i];
    if (!openFlags[0]) params[0] = 0;
    if (!openFlags[1]) params[1] = 0;
  } else {
    params[0] = params[1] = 0;
  }
  copyPoints(n, P, foot);
  int status = 0;
  fit_minimise_masked(n, 5, 2, P, foot, 9, params, nullptr, freeFlags, sse, second, &status);
  shiftPoints(n, P, shift, 1);
  shiftPoints(n, foot, shift, 1);
  params[0] += shift[0];
  params[1] += shift[1];
  return status;
}
