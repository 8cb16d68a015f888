#include "geometry/curves/PointLinePlane.h"

#include <cmath>
#include <cstdio>

namespace {

double g_normalScratch[4];
double g_planeA[4], g_planeB[4];
double g_secondPoint[3];

}  // namespace

double pdist3(const double* a, const double* b) {
  const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  return std::sqrt(vdot3(d, d));
}

double* vadd3(double* out, const double* a, const double* b) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] + b[i];
  return out;
}

double* vcross3(double* out, const double* a, const double* b) {
  const double x = a[1] * b[2] - a[2] * b[1], y = a[2] * b[0] - a[0] * b[2], z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
  return out;
}

double vdot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double vlen3(const double* a) { return std::sqrt(vdot3(a, a)); }
double vinvlen3(const double* a) { return 1 / std::sqrt(vdot3(a, a)); }

double* plane_normalise(double* plane) {
  const double len = vlen3(plane);
  if (len < 1e-12) {
    plane[0] = plane[1] = plane[2] = 0;
    return nullptr;
  }
  for (int i = 0; i < 3; ++i) plane[i] /= len;
  return plane;
}

double plane_eval(const double* p, const double* plane) { return vdot3(p, plane) + plane[3]; }

double* lerp3(double* out, const double* a, const double* b, double t) {
  for (int i = 0; i < 3; ++i) out[i] = (1 - t) * a[i] + t * b[i];
  return out;
}

double* int_line_plane(double* out, const double* p0, const double* p1, const double* plane) {
  const double f0 = plane_eval(p0, plane), f1 = plane_eval(p1, plane);
  const double sum = std::fabs(f0) + std::fabs(f1);
  // A line lying in the plane (both values 0) is answered like a parallel one.
  if (sum == 0 || std::fabs((f0 - f1) / sum) < 1e-12) {
    std::fputs("int_line_plane(): no intersection?\n", stderr);
    out[0] = out[1] = out[2] = 0;
    return nullptr;
  }
  const double t = f0 / (f0 - f1);
  for (int i = 0; i < 3; ++i) out[i] = p0[i] * (1 - t) + p1[i] * t;
  return out;
}

double* int_line_dir_plane(double* out, const double* p, const double* v, const double* plane) {
  vadd3(g_secondPoint, p, v);
  return int_line_plane(out, p, g_secondPoint, plane);
}

double* plane_from_dirs(double* plane, const double* u, const double* v, const double* p) {
  vcross3(plane, u, v);
  plane[3] = 0;
  plane_normalise(plane);
  plane[3] = -vdot3(plane, p);
  return plane;
}

int line_line_closest(double* out1, double* out2, const double* p1, const double* d1, const double* p2,
                      const double* d2) {
  vcross3(g_normalScratch, d1, d2);
  g_normalScratch[3] = 0;
  if (!plane_normalise(g_normalScratch)) {
    for (int i = 0; i < 3; ++i) {
      out1[i] = p1[i];
      out2[i] = p2[i];
    }
    return 0;
  }
  plane_from_dirs(g_planeA, g_normalScratch, d1, p1);
  plane_from_dirs(g_planeB, g_normalScratch, d2, p2);
  double q1[3], q2[3];
  vadd3(q1, p1, d1);
  vadd3(q2, p2, d2);
  int_line_plane(out1, p1, q1, g_planeB);
  int_line_plane(out2, p2, q2, g_planeA);
  return pdist3(out1, out2) < 1e-12 ? 1 : 2;
}

int axis_line_closest(const double* axisPoint, const double* axisDir, const double* p, const double* v,
                      double* outAxis, double* outLine, double* dist) {
  const int r = line_line_closest(outAxis, outLine, axisPoint, axisDir, p, v);
  *dist = pdist3(outAxis, outLine);
  return r;
}
