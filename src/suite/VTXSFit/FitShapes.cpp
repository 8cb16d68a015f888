#include "suite/VTXSFit/FitShapes.h"

#include <cmath>

namespace sfit {
namespace {

constexpr double kTwoPi = 6.283185307179586;

void Clear(double J[2][kMaxParams], int rows) {
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < kMaxParams; ++k) J[r][k] = 0.0;
}

void Rebuild(double* v, double* u, double* w) {
  Normalize3(v);
  PerpendicularBasis(v, u, w);
}

}  // namespace

// ---- line in the plane ----
void Line2Model::Set(const double* point, double angle) {
  s[0] = point[0];
  s[1] = point[1];
  s[2] = angle;
}

void Line2Model::Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const {
  const double c = std::cos(s[2]), sn = std::sin(s[2]);
  const double dx = p[0] - s[0], dy = p[1] - s[1];
  r[0] = -sn * dx + c * dy - off;
  if (J) {
    Clear(J, 1);
    J[0][0] = -1.0;
    J[0][1] = -(c * dx + sn * dy);
  }
}

void Line2Model::Step(const double* dx) {
  Shift(dx[0]);
  s[2] += dx[1];
}

void Line2Model::Shift(double d) {
  s[0] += -std::sin(s[2]) * d;
  s[1] += std::cos(s[2]) * d;
}

// ---- line in space ----
void Line3Model::Set(const double* point, const double* dir, const double* reference) {
  for (int i = 0; i < 3; ++i) {
    s[i] = point[i];
    s[3 + i] = dir[i];
  }
  double* v = s + 3;
  Normalize3(v);
  double u[3] = {reference[0], reference[1], reference[2]};
  const double along = Dot3(u, v);
  for (int i = 0; i < 3; ++i) u[i] -= along * v[i];
  if (Normalize3(u) < 1e-12) {
    double w[3];
    PerpendicularBasis(v, u, w);
  }
  for (int i = 0; i < 3; ++i) s[6 + i] = u[i];
  Cross3(v, u, s + 9);
}


void Line3Model::Step(const double* dx) {
  double* v = s + 3;
  double* u = s + 6;
  double* w = s + 9;
  for (int i = 0; i < 3; ++i) s[i] += dx[0] * u[i] + dx[1] * w[i];
  for (int i = 0; i < 3; ++i) v[i] += dx[2] * u[i] + dx[3] * w[i];
  Normalize3(v);
  // Keep u on the side it had: it carries the offset.
  const double along = Dot3(u, v);
  for (int i = 0; i < 3; ++i) u[i] -= along * v[i];
  if (Normalize3(u) < 1e-12) PerpendicularBasis(v, u, w);
  Cross3(v, u, w);
}

void Line3Model::Shift(double d) {
  for (int i = 0; i < 3; ++i) s[i] += d * s[6 + i];
}

// ---- plane ----
void PlaneModel::Set(const double* point, const double* normal) {
  for (int i = 0; i < 3; ++i) {
    s[i] = point[i];
    s[3 + i] = normal[i];
  }
  Rebuild(s + 3, s + 6, s + 9);
}


void PlaneModel::Step(const double* dx) {
  Shift(dx[0]);
  for (int i = 0; i < 3; ++i) s[3 + i] += dx[1] * s[6 + i] + dx[2] * s[9 + i];
  Rebuild(s + 3, s + 6, s + 9);
}

void PlaneModel::Shift(double d) {
  for (int i = 0; i < 3; ++i) s[i] += d * s[3 + i];
}

// ---- circle ----
void CircleModel::SetPlane(const double* origin, const double* u, const double* w) {
  planar = false;
  for (int i = 0; i < 3; ++i) {
    s[3 + i] = origin[i];
    s[6 + i] = u[i];
    s[9 + i] = w[i];
  }
}

void CircleModel::SetPlanar() { planar = true; }



void CircleModel::Step(const double* dx) {
  for (int i = 0; i < 3; ++i) s[i] += dx[i];
}

// ---- sphere ----

// ---- cylinder and cone ----
void AxialModel::Set(const double* point, const double* axis, double radius, double angle) {
  for (int i = 0; i < 3; ++i) {
    s[i] = point[i];
    s[3 + i] = axis[i];
  }
  Rebuild(s + 3, s + 6, s + 9);
  s[12] = radius;
  s[13] = m_cone ? angle : 0.0;
}


void AxialModel::Step(const double* dx) {
  double* v = s + 3;
  const double* u = s + 6;
  const double* w = s + 9;
  for (int i = 0; i < 3; ++i) s[i] += dx[0] * u[i] + dx[1] * w[i];
  double nv[3];
  for (int i = 0; i < 3; ++i) nv[i] = v[i] + dx[2] * u[i] + dx[3] * w[i];
  for (int i = 0; i < 3; ++i) v[i] = nv[i];
  Rebuild(s + 3, s + 6, s + 9);
  s[12] += dx[4];
  if (m_cone) s[13] += dx[5];
}

void AxialModel::Recentre(const double* q) {
  const double d[3] = {q[0] - s[0], q[1] - s[1], q[2] - s[2]};
  const double h = Dot3(d, s + 3);
  for (int i = 0; i < 3; ++i) s[i] += h * s[3 + i];
  s[12] += h * std::tan(s[13]);
}

// ---- ellipse ----
namespace {

// Parameter t in [0, pi/2] of the point of the ellipse (a cos t, b sin t) nearest
// to (x, y) with x, y >= 0: safeguarded Newton on the foot condition.
double EllipseFoot(double a, double b, double x, double y) {
  auto f = [&](double t) { return (a * a - b * b) * std::sin(t) * std::cos(t) - a * x * std::sin(t) + b * y * std::cos(t); };
  auto fp = [&](double t) {
    return (a * a - b * b) * std::cos(2 * t) - a * x * std::cos(t) - b * y * std::sin(t);
  };
  double lo = 0.0, hi = 1.5707963267948966;
  double t = std::atan2(a * y, b * x);
  for (int it = 0; it < 100; ++it) {
    const double ft = f(t);
    if (ft == 0.0) break;
    if (ft > 0.0) lo = t; else hi = t;
    const double d = fp(t);
    double next = d != 0.0 ? t - ft / d : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - t) < 1e-16 || hi - lo < 1e-16) {
      t = next;
      break;
    }
    t = next;
  }
  return t;
}

}  // namespace

void EllipseModel::Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const {
  const double a = std::fabs(s[2]) > 1e-300 ? std::fabs(s[2]) : 1e-300;
  const double b = std::fabs(s[3]) > 1e-300 ? std::fabs(s[3]) : 1e-300;
  const double c = std::cos(s[4]), sn = std::sin(s[4]);
  const double dx = p[0] - s[0], dy = p[1] - s[1];
  const double X = c * dx + sn * dy, Y = -sn * dx + c * dy;
  const double t = EllipseFoot(a, b, std::fabs(X), std::fabs(Y));
  const double ex = std::copysign(a * std::cos(t), X), ey = std::copysign(b * std::sin(t), Y);
  double nx = ex / (a * a), ny = ey / (b * b);
  const double nn = std::hypot(nx, ny);
  if (nn > 0.0) {
    nx /= nn;
    ny /= nn;
  } else {
    nx = 1.0;
    ny = 0.0;
  }
  r[0] = (X - ex) * nx + (Y - ey) * ny - off;
  if (J) {
    Clear(J, 1);
    J[0][0] = -(c * nx - sn * ny);
    J[0][1] = -(sn * nx + c * ny);
    J[0][2] = -nx * ex / a * (s[2] < 0 ? -1.0 : 1.0);
    J[0][3] = -ny * ey / b * (s[3] < 0 ? -1.0 : 1.0);
    J[0][4] = nx * ey - ny * ex;
  }
}

// ---- slots and notches ----
void SlotModel::Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const {
  const double c = std::cos(s[2]), sn = std::sin(s[2]);
  const double dx = p[0] - s[0], dy = p[1] - s[1];
  const double X = c * dx + sn * dy, Y = -sn * dx + c * dy;
  const double o = s[3], t = s[4];
  if (J) Clear(J, 1);
  if (m_kind == 0) {
    const double xc = X > o ? o : (X < -o ? -o : X);
    const double ex0 = X - xc, ey0 = Y;
    const double dist = std::hypot(ex0, ey0);
    r[0] = dist - t - off;
    if (J) {
      const double ex = dist > 0 ? ex0 / dist : 0.0, ey = dist > 0 ? ey0 / dist : 0.0;
      J[0][0] = -(c * ex - sn * ey);
      J[0][1] = -(sn * ex + c * ey);
      const bool interior = X <= o && X >= -o;
      J[0][2] = ex * (Y - (interior ? Y : 0.0)) + ey * (-X);
      J[0][3] = X > o ? -ex : (X < -o ? ex : 0.0);
      J[0][4] = -1.0;
    }
    return;
  }
  // Walls: 0 at X = +t, 1 at X = -t, 2 at Y = +o, 3 at Y = -o.
  const double dist[4] = {X - t, -X - t, Y - o, -Y - o};
  const bool present[4] = {m_kind != 3, m_kind != 3, true, m_kind != 2};
  int best = -1;
  for (int k = 0; k < 4; ++k)
    if (present[k] && (best < 0 || dist[k] > dist[best])) best = k;
  r[0] = dist[best] - off;
  if (!J) return;
  switch (best) {
    case 0: J[0][0] = -c; J[0][1] = -sn; J[0][2] = Y; J[0][4] = -1.0; break;
    case 1: J[0][0] = c; J[0][1] = sn; J[0][2] = -Y; J[0][4] = -1.0; break;
    case 2: J[0][0] = sn; J[0][1] = -c; J[0][2] = -X; J[0][3] = -1.0; break;
    default: J[0][0] = -sn; J[0][1] = c; J[0][2] = X; J[0][3] = -1.0; break;
  }
}

void SlotModel::Shift(double d) {
  if (m_kind == 0) {
    s[4] += d;
  } else {
    s[3] += d;
    s[4] += d;
  }
}

// ---- regular polygon ----
void PolygonModel::Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const {
  const int sides = static_cast<int>(s[4]);
  const double step = kTwoPi / sides;
  const double dx = p[0] - s[0], dy = p[1] - s[1];
  const double k = std::round((std::atan2(dy, dx) - s[2]) / step);
  const double beta = s[2] + k * step;
  const double nx = std::cos(beta), ny = std::sin(beta);
  r[0] = dx * nx + dy * ny - s[3] - off;
  if (J) {
    Clear(J, 1);
    J[0][0] = -nx;
    J[0][1] = -ny;
    J[0][2] = -dx * ny + dy * nx;
    J[0][3] = -1.0;
  }
}

}  // namespace sfit
