// Two-dimensional min-max (Chebyshev) fit of the best-fit engine.

#include "geometry/numeric/minmaxfit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geometry/numeric/bestfit_workspace.h"
#include "geometry/numeric/kernels.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kGuard = 10000;   // bound on inner loops that converge in a few steps

struct MinmaxState {
  std::vector<double> delta, rho;
  std::vector<int> active;
  double centroid[2] = {0, 0};
};

MinmaxState& state() {
  static MinmaxState s;
  return s;
}

BestFitWorkspace& W() { return bf_workspace(); }

double cross2(const double* a, const double* b) { return a[0] * b[1] - a[1] * b[0]; }
double dot2(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1]; }
double norm2(const double* a) { return std::hypot(a[0], a[1]); }
int sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
int sgnTol(double x) { return x > 1e-12 ? 1 : (x < -1e-12 ? -1 : 0); }

// Signed angle from a to b (arc cosine of the normalised dot, negative when a x b < 0).
double signedAngle(const double* a, const double* b) {
  const double na = norm2(a), nb = norm2(b);
  if (na == 0 || nb == 0) return 0;
  double c = dot2(a, b) / (na * nb);
  c = std::clamp(c, -1.0, 1.0);
  const double t = std::acos(c);
  return cross2(a, b) < 0 ? -t : t;
}

void ensureState(int m) {
  MinmaxState& s = state();
  if (static_cast<int>(s.delta.size()) < m) {
    s.delta.resize(m);
    s.rho.resize(m);
    s.active.resize(m);
  }
}

void deviations() {
  BestFitWorkspace& ws = W();
  for (int i = 0; i < ws.m; ++i)
    for (int j = 0; j < 2; ++j) ws.E.p[i][j] = ws.X.p[i][j] - ws.T.p[i][j];
}

void measuredCentroidAndExtent() {
  BestFitWorkspace& ws = W();
  MinmaxState& s = state();
  double cx = 0, cy = 0;
  for (int i = 0; i < ws.m; ++i) {
    cx += ws.X.p[i][0];
    cy += ws.X.p[i][1];
  }
  cx /= ws.m;
  cy /= ws.m;
  double e = 0;
  for (int i = 0; i < ws.m; ++i) e = std::max({e, std::fabs(ws.X.p[i][0] - cx), std::fabs(ws.X.p[i][1] - cy)});
  s.centroid[0] = cx;
  s.centroid[1] = cy;
  ws.extent = e;
}

// sigma_i(c): rate of change of item i's weighted deviation under a small rotation about c.
double sigmaAt(const double* T, const double* D, const double* c) {
  return (T[1] - c[1]) * D[0] - (T[0] - c[0]) * D[1];
}

struct ActiveSet {
  std::vector<const double*> T;
  std::vector<std::array<double, 2>> D;
};

bool agreeAt(const ActiveSet& a, const double* c) {
  int ref = 0;
  for (size_t i = 0; i < a.T.size(); ++i) {
    const int s = sgnTol(sigmaAt(a.T[i], a.D[i].data(), c));
    if (s == 0) continue;
    if (ref == 0) ref = s;
    else if (s != ref) return false;
  }
  return true;
}

bool lineIntersection(const double* p1, const double* d1, const double* p2, const double* d2, double* out) {
  const double den = cross2(d1, d2);
  if (std::fabs(den) < 1e-7) return false;
  const double diff[2] = {p2[0] - p1[0], p2[1] - p1[1]};
  const double t = cross2(diff, d2) / den;
  out[0] = p1[0] + t * d1[0];
  out[1] = p1[1] + t * d1[1];
  const MinmaxState& s = state();
  return std::hypot(out[0] - s.centroid[0], out[1] - s.centroid[1]) <= 2.5 * W().extent;
}

// The point at which three rates are equal (false when the triple is too flat).
bool triplePoint(const ActiveSet& a, int i0, int i1, int i2, double M, double* c) {
  const double* D0 = a.D[i0].data();
  const double* D1 = a.D[i1].data();
  const double* D2 = a.D[i2].data();
  const double det = (D1[0] - D0[0]) * (D2[1] - D1[1]) - (D2[0] - D1[0]) * (D1[1] - D0[1]);
  if (std::fabs(det) < 0.2 * M * M) return false;
  if (std::fabs(det) <= 1e-8) {
    c[0] = c[1] = 0;
    return true;
  }
  auto K = [&](int i) { return a.T[i][0] * a.D[i][1] - a.D[i][0] * a.T[i][1]; };
  const double K0 = K(i0), K1 = K(i1), K2 = K(i2);
  c[0] = ((D1[0] - D0[0]) * (K2 - K1) - (D2[0] - D1[0]) * (K1 - K0)) / det;
  c[1] = ((D1[1] - D0[1]) * (K2 - K1) - (D2[1] - D1[1]) * (K1 - K0)) / det;
  return true;
}

bool generalCentre(const ActiveSet& a, double M, double* c) {
  const int n = static_cast<int>(a.T.size());
  std::vector<std::array<double, 2>> pairs;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      double p[2];
      if (lineIntersection(a.T[i], a.D[i].data(), a.T[j], a.D[j].data(), p) && agreeAt(a, p))
        pairs.push_back({p[0], p[1]});
    }
  double sum[2] = {0, 0};
  int found = 0;
  for (int i = 0; i < n; ++i) {
    const double Ni[2] = {a.D[i][1], -a.D[i][0]};
    double best = 1e-12, pt[2] = {0, 0};
    bool have = false;
    auto consider = [&](const double* p) {
      const double s = std::fabs(sigmaAt(a.T[i], a.D[i].data(), p));
      if (s > best) {
        best = s;
        pt[0] = p[0];
        pt[1] = p[1];
        have = true;
      }
    };
    for (int step = 1; step < n; ++step) {
      const int j = (i + step) % n;
      double p[2];
      if (lineIntersection(a.T[i], Ni, a.T[j], a.D[j].data(), p) && agreeAt(a, p)) consider(p);
    }
    for (const auto& p : pairs) consider(p.data());
    if (!have) {
      if (pairs.empty()) return false;
      double mean[2] = {0, 0};
      for (const auto& p : pairs) {
        mean[0] += p[0] / pairs.size();
        mean[1] += p[1] / pairs.size();
      }
      double Q[2];
      if (!lineIntersection(mean, Ni, a.T[i], a.D[i].data(), Q)) continue;
      double f = 0.5;
      for (int h = 0; h < 30 && !have; ++h, f /= 2) {
        for (int sign : {1, -1}) {
          const double step = sign * f * (W().extent / M);
          const double p[2] = {Q[0] + step * Ni[0], Q[1] + step * Ni[1]};
          if (agreeAt(a, p)) {
            pt[0] = p[0];
            pt[1] = p[1];
            have = true;
            break;
          }
        }
      }
    }
    if (have) {
      sum[0] += pt[0];
      sum[1] += pt[1];
      ++found;
    }
  }
  if (found == 0) {
    c[0] = c[1] = 0;
  } else {
    c[0] = sum[0] / found;
    c[1] = sum[1] / found;
  }
  return true;
}

// Signed radial deviations of T against X; hi and lo with their items.
void radialDeviations(double** T, double* hi, double* lo, int* ihi, int* ilo) {
  BestFitWorkspace& ws = W();
  MinmaxState& s = state();
  for (int i = 0; i < ws.m; ++i) {
    const double e[2] = {ws.X.p[i][0] - T[i][0], ws.X.p[i][1] - T[i][1]};
    double d = norm2(e) / ws.r.p[i];
    if (cross2(T[i], e) < 0) d = -d;
    s.rho[i] = d;
  }
  *hi = argmax_value(ws.m, s.rho.data(), ihi);
  *lo = argmin_value(ws.m, s.rho.data(), ilo);
}

// Smallest reach angle of the items at one extreme; the sign of the group decides
// the fallback when an item sits at the rotation centre.
double reachAngle(double extreme, double other, double start) {
  BestFitWorkspace& ws = W();
  MinmaxState& s = state();
  double best = start;
  for (int i = 0; i < ws.m; ++i) {
    if (std::fabs(s.rho[i] - extreme) * ws.S >= 1e-7) continue;
    if (norm2(ws.T.p[i]) * norm2(ws.X.p[i]) < 1e-12)
      return std::fabs(extreme) > std::fabs(other) ? 0 : (extreme < 0 ? -kPi / 2 : kPi / 2);
    const double th = signedAngle(ws.T.p[i], ws.X.p[i]);
    if (std::fabs(th) < std::fabs(best)) best = th;
  }
  return best;
}

struct EqualDeviation {
  int i1, i2;
};

double deviationDifference(double theta, void* context) {
  const auto* e = static_cast<const EqualDeviation*>(context);
  BestFitWorkspace& ws = W();
  const double c = std::cos(theta), s = std::sin(theta);
  auto dev = [&](int i) {
    const double* t = ws.T.p[i];
    const double rx = c * t[0] - s * t[1], ry = s * t[0] + c * t[1];
    return std::hypot(ws.X.p[i][0] - rx, ws.X.p[i][1] - ry) / ws.r.p[i];
  };
  return dev(e->i1) - dev(e->i2);
}

// Largest weighted squared deviation after turning the start images by theta
// about the measured centre (constraint 1).
struct RotationOnly {
  double cM[2];
  std::vector<double> start;   // 2m start images
};

double largestDeviationAfter(double theta, void* context) {
  const auto* ro = static_cast<const RotationOnly*>(context);
  BestFitWorkspace& ws = W();
  const double c = std::cos(theta), s = std::sin(theta);
  double worst = 0;
  for (int i = 0; i < ws.m; ++i) {
    const double x = ro->start[2 * i] - ro->cM[0], y = ro->start[2 * i + 1] - ro->cM[1];
    const double tx = ro->cM[0] + c * x - s * y, ty = ro->cM[1] + s * x + c * y;
    const double dx = ws.X.p[i][0] - tx, dy = ws.X.p[i][1] - ty;
    worst = std::max(worst, ws.w.p[i] * (dx * dx + dy * dy));
  }
  return worst;
}

void minmaxRotationOnly() {
  BestFitWorkspace& ws = W();
  RotationOnly ro;
  ro.cM[0] = ws.centreGiven ? ws.centre.p[3] : 0;
  ro.cM[1] = ws.centreGiven ? ws.centre.p[4] : 0;
  ro.start.resize(2 * static_cast<size_t>(ws.m));
  for (int i = 0; i < ws.m; ++i) {
    ro.start[2 * i] = ws.T.p[i][0];
    ro.start[2 * i + 1] = ws.T.p[i][1];
  }
  double best = 0, bestValue = largestDeviationAfter(0, &ro);
  auto keep = [&](double th) {
    const double v = largestDeviationAfter(th, &ro);
    if (v < bestValue) {
      bestValue = v;
      best = th;
    }
  };
  const double th = brent_zero(-0.1, 0.1, largestDeviationAfter, &ro, 1e-12);
  keep(th);
  keep(brent_zero(th - 0.01, th, largestDeviationAfter, &ro, 1e-12));
  keep(brent_zero(th, th + 0.01, largestDeviationAfter, &ro, 1e-12));
  const double c = std::cos(best), s = std::sin(best);
  for (int i = 0; i < ws.m; ++i) {
    const double x = ro.start[2 * i] - ro.cM[0], y = ro.start[2 * i + 1] - ro.cM[1];
    ws.T.p[i][0] = ro.cM[0] + c * x - s * y;
    ws.T.p[i][1] = ro.cM[1] + s * x + c * y;
  }
  deviations();
}

}  // namespace

double argmax_value(int n, const double* x, int* index) {
  int k = 0;
  for (int i = 1; i < n; ++i)
    if (x[i] > x[k]) k = i;
  *index = k;
  return n > 0 ? x[k] : 0;
}

double argmin_value(int n, const double* x, int* index) {
  int k = 0;
  for (int i = 1; i < n; ++i)
    if (x[i] < x[k]) k = i;
  *index = k;
  return n > 0 ? x[k] : 0;
}

double brent_zero(double a, double b, double (*f)(double, void*), void* context, double tol) {
  constexpr double kEps = 1e-12;
  double fa = f(a, context), fb = f(b, context);
  double c = a, fc = fa, d = b - a, e = d;
  for (int it = 0; it < 200; ++it) {
    if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol1 = 2 * kEps * std::fabs(b) + 0.5 * tol;
    const double xm = 0.5 * (c - b);
    if (std::fabs(xm) <= tol1 || fb == 0) return b;
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      double p, q, r;
      const double s = fb / fa;
      if (a == c) {
        p = 2 * xm * s;
        q = 1 - s;
      } else {
        q = fa / fc;
        r = fb / fc;
        p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
        q = (q - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) q = -q;
      p = std::fabs(p);
      if (2 * p < std::min(3 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol1 ? d : (xm > 0 ? tol1 : -tol1);
    fb = f(b, context);
  }
  return b;
}

void rotate_points_2d(double angle, double** src, double** dst) {
  const double c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < W().m; ++i) {
    const double x = src[i][0], y = src[i][1];
    dst[i][0] = c * x - s * y;
    dst[i][1] = (s + c) * (x + y) - x * c - y * s;
  }
}

double minmax_active(double* delta, int* k, int* active, int* count) {
  BestFitWorkspace& ws = W();
  double M = 0;
  *k = 0;
  for (int i = 0; i < ws.m; ++i) {
    delta[i] = norm2(ws.E.p[i]) / ws.r.p[i];
    if (delta[i] > M + 1e-12) {
      M = delta[i];
      *k = i;
    }
  }
  if (M <= 1e-12) M = 0;
  int c = 0;
  for (int i = 0; i < ws.m; ++i) {
    active[i] = std::fabs(delta[i] - M) * ws.S < 1e-7 ? 1 : 0;
    c += active[i];
  }
  *count = c;
  return M;
}

double minmax_spread(int k, const int* active, int* lo, int* hi) {
  BestFitWorkspace& ws = W();
  double thLo = 0, thHi = 0;
  *lo = *hi = k;
  for (int i = 0; i < ws.m; ++i) {
    if (!active[i] || i == k) continue;
    const double th = signedAngle(ws.E.p[k], ws.E.p[i]);
    if (th < thLo - 0.5e-12) {
      thLo = th;
      *lo = i;
    }
    if (th > thHi + 0.5e-12) {
      thHi = th;
      *hi = i;
    }
  }
  return thHi - thLo;
}

double minmax_step(const double* u) {
  BestFitWorkspace& ws = W();
  MinmaxState& s = state();
  int k = 0, count = 0;
  minmax_active(s.delta.data(), &k, s.active.data(), &count);
  const double uu = dot2(u, u);
  std::vector<double> P(ws.m);
  for (int i = 0; i < ws.m; ++i) P[i] = ws.w.p[i] * dot2(ws.E.p[i], u);
  int g = k;
  for (int i = k + 1; i < ws.m; ++i)
    if (s.active[i] && P[i] < P[g]) g = i;
  double tau = 0;
  for (int guard = 0; guard < kGuard; ++guard) {
    const double tauMax = std::min(1.0, P[g] / (ws.w.p[g] * uu));
    if (tau >= tauMax - 1e-12) return tau;
    double best = tauMax;
    int cand = -1;
    for (int j = 0; j < ws.m; ++j) {
      if (j == g) continue;
      const double G = (ws.w.p[j] - ws.w.p[g]) * uu;
      const double F = 2 * (P[g] - P[j]);
      const double H = s.delta[j] * s.delta[j] - s.delta[g] * s.delta[g];
      const double disc = F * F - 4 * G * H;
      if (disc < 0) continue;
      const double q = -(F + sgn(F) * std::sqrt(disc)) / 2;
      const double x1 = q != 0 ? H / q : tau;
      const double x2 = G != 0 ? q / G : tau;
      auto overtakes = [&](double x) { return uu * x * (ws.w.p[j] - ws.w.p[g]) > P[j] - P[g]; };
      double x;
      if (overtakes(x1)) x = x1;
      else if (overtakes(x2)) x = x2;
      else continue;
      if (tau + 1e-12 < x && x < best - 1e-12) {
        best = x;
        cand = j;
      } else if (x == best && cand >= 0 && uu * x * (ws.w.p[j] - ws.w.p[cand]) > P[j] - P[cand]) {
        cand = j;
      }
    }
    tau = best;
    if (cand < 0) return tau;
    g = cand;
  }
  return tau;
}

double minmax_translate() {
  BestFitWorkspace& ws = W();
  MinmaxState& s = state();
  double M = 0;
  for (int guard = 0; guard < kGuard; ++guard) {
    int k = 0, count = 0;
    M = minmax_active(s.delta.data(), &k, s.active.data(), &count);
    if (M < 1e-12) break;
    int lo = k, hi = k;
    if (minmax_spread(k, s.active.data(), &lo, &hi) > kPi - 1e-12) break;
    const double rl = ws.r.p[lo], rh = ws.r.p[hi];
    const double u[2] = {(rl * ws.E.p[hi][0] + rh * ws.E.p[lo][0]) / (rl + rh),
                         (rl * ws.E.p[hi][1] + rh * ws.E.p[lo][1]) / (rl + rh)};
    if (norm2(u) < 1e-12) break;
    const double tau = minmax_step(u);
    if (tau == 0) break;
    for (int i = 0; i < ws.m; ++i) {
      ws.E.p[i][0] -= tau * u[0];
      ws.E.p[i][1] -= tau * u[1];
    }
  }
  for (int i = 0; i < ws.m; ++i)
    for (int j = 0; j < 2; ++j) ws.T.p[i][j] = ws.X.p[i][j] - ws.E.p[i][j];
  return M * ws.S;
}

void minmax_rotation_centre(double* cx, double* cy) {
  BestFitWorkspace& ws = W();
  MinmaxState& s = state();
  if (ws.extent == 0) measuredCentroidAndExtent();
  int k = 0, count = 0;
  const double M = minmax_active(s.delta.data(), &k, s.active.data(), &count);
  ActiveSet a;
  double sx = 0, sy = 0, sw = 0;
  for (int i = 0; i < ws.m; ++i) {
    if (std::fabs(s.delta[i] - M) * ws.S >= 1e-6) continue;
    sx += ws.T.p[i][0] / ws.r.p[i];
    sy += ws.T.p[i][1] / ws.r.p[i];
    sw += 1 / ws.r.p[i];
    a.T.push_back(ws.T.p[i]);
    a.D.push_back({ws.w.p[i] * ws.E.p[i][0], ws.w.p[i] * ws.E.p[i][1]});
  }
  const int n = static_cast<int>(a.T.size());
  *cx = sw != 0 ? sx / sw : 0;
  *cy = sw != 0 ? sy / sw : 0;
  if (n < 3 || n > 5) return;
  double c[2] = {*cx, *cy};
  if (n == 3 && triplePoint(a, 0, 1, 2, M, c)) {
    *cx = c[0];
    *cy = c[1];
    return;
  }
  if (n == 4) {
    for (int j = 0; j < 4; ++j) {
      const int j1 = (j + 1) % 4, j2 = (j + 2) % 4, j3 = (j + 3) % 4;
      double lo = 0, hi = 0;
      for (int i : {j1, j2}) {
        const double th = signedAngle(a.D[j].data(), a.D[i].data());
        if (th < lo - 0.5e-12) lo = th;
        if (th > hi + 0.5e-12) hi = th;
      }
      if (hi - lo <= kPi) continue;
      triplePoint(a, j, j1, j2, M, c);   // keeps the previous point when too flat
      const double sj = sigmaAt(a.T[j], a.D[j].data(), c);
      const double s3 = sigmaAt(a.T[j3], a.D[j3].data(), c);
      if (sgnTol(sj) == sgnTol(s3) && std::fabs(sj) <= std::fabs(s3)) {
        *cx = c[0];
        *cy = c[1];
        return;
      }
    }
  }
  if (generalCentre(a, M, c)) {
    *cx = c[0];
    *cy = c[1];
  }
}

double equal_deviation_angle(double a, double b, int i1, int i2) {
  EqualDeviation e{i1, i2};
  return brent_zero(a, b, deviationDifference, &e, 1e-12);
}

double minmax_rotate() {
  BestFitWorkspace& ws = W();
  double cx = 0, cy = 0;
  minmax_rotation_centre(&cx, &cy);
  for (int i = 0; i < ws.m; ++i) {
    ws.T.p[i][0] -= cx;
    ws.T.p[i][1] -= cy;
    ws.X.p[i][0] -= cx;
    ws.X.p[i][1] -= cy;
  }
  double hi = 0, lo = 0;
  int ihi = 0, ilo = 0;
  radialDeviations(ws.T.p, &hi, &lo, &ihi, &ilo);
  double** Tp = ws.rotated.p;
  for (int pass = 0; pass < 21 && std::fabs(hi + lo) * ws.S >= 1e-7; ++pass) {
    const double o = std::max(std::fabs(hi), std::fabs(lo));
    const double thHi = reachAngle(hi, lo, kPi);
    const double thLo = reachAngle(lo, hi, -kPi);
    if ((std::fabs(thHi) < 1e-7 * ws.S && std::fabs(hi) == o) || (std::fabs(thLo) < 1e-7 * ws.S && std::fabs(lo) == o))
      break;
    if (std::fabs(thHi - thLo) < 1e-12) {
      rotate_points_2d(thHi, ws.T.p, ws.T.p);
      radialDeviations(ws.T.p, &hi, &lo, &ihi, &ilo);
      break;
    }
    if (sgn(hi) + sgn(lo) == 0) {
      double beta;
      int i1, i2;
      if (hi + lo < 0) {
        beta = thLo + 1e-13;
        i1 = ilo;
        i2 = ihi;
      } else {
        beta = thHi - 1e-13;
        i1 = ihi;
        i2 = ilo;
      }
      const double c = std::cos(beta), s = std::sin(beta);
      const double* t2 = ws.T.p[i2];
      const double r2[2] = {c * t2[0] - s * t2[1], s * t2[0] + c * t2[1]};
      const double reach1 = std::fabs(norm2(ws.T.p[i1]) - norm2(ws.X.p[i1])) / ws.r.p[i1];
      const double dev2 = std::hypot(ws.X.p[i2][0] - r2[0], ws.X.p[i2][1] - r2[1]) / ws.r.p[i2];
      if (reach1 < dev2) beta = equal_deviation_angle(0, beta, i1, i2);
      double nhi = hi, nlo = lo;
      for (int h = 0; h < 30; ++h) {
        rotate_points_2d(beta, ws.T.p, Tp);
        radialDeviations(Tp, &nhi, &nlo, &ihi, &ilo);
        if (nhi * nlo < 0 && std::max(std::fabs(nhi), std::fabs(nlo)) < o) break;
        beta /= 2;
      }
      copy_Dmatrix(ws.m, 2, Tp, ws.T.p);
      hi = nhi;
      lo = nlo;
    } else {
      const double beta = lo < 0 ? std::max(thLo, thHi) - 1e-12 : std::min(thLo, thHi) + 1e-12;
      rotate_points_2d(beta, ws.T.p, ws.T.p);
      radialDeviations(ws.T.p, &hi, &lo, &ihi, &ilo);
    }
  }
  for (int i = 0; i < ws.m; ++i) {
    ws.T.p[i][0] += cx;
    ws.T.p[i][1] += cy;
    ws.X.p[i][0] += cx;
    ws.X.p[i][1] += cy;
  }
  deviations();
  return std::max(std::fabs(hi), std::fabs(lo)) * ws.S;
}

int minmax_fit_2d() {
  BestFitWorkspace& ws = W();
  if (!fit_closed_form()) return 0;
  ensureState(ws.m);
  deviations();
  ws.extent = 0;
  MinmaxState& s = state();
  int k = 0, count = 0;
  double c = ws.S * minmax_active(s.delta.data(), &k, s.active.data(), &count);
  if (ws.constraint == 2) {
    minmax_translate();
  } else if (ws.constraint == 1) {
    minmaxRotationOnly();
  } else {
    for (int cycle = 0; cycle < 40; ++cycle) {
      minmax_translate();
      const double e = minmax_rotate();
      if (std::fabs(e - c) < 1e-7) break;
      c = e;
    }
  }
  return 1;
}

void minmax_parameters(double* tx, double* ty, double* angle) {
  BestFitWorkspace& ws = W();
  const int m = ws.m;
  auto rotate = [](double a, const double* p, double* out) {
    out[0] = std::cos(a) * p[0] - std::sin(a) * p[1];
    out[1] = std::sin(a) * p[0] + std::cos(a) * p[1];
  };
  if (m == 1) {
    *angle = 0;
    *tx = ws.T.p[0][0] - ws.Y.p[0][0];
    *ty = ws.T.p[0][1] - ws.Y.p[0][1];
    if (ws.constraint == 1) {
      const double cN[2] = {ws.centreGiven ? ws.centre.p[0] : 0, ws.centreGiven ? ws.centre.p[1] : 0};
      const double cM[2] = {ws.centreGiven ? ws.centre.p[3] : 0, ws.centreGiven ? ws.centre.p[4] : 0};
      const double a[2] = {ws.Y.p[0][0] - cN[0], ws.Y.p[0][1] - cN[1]};
      const double b[2] = {ws.T.p[0][0] - cM[0], ws.T.p[0][1] - cM[1]};
      *angle = std::atan2(cross2(a, b), dot2(a, b));
      double r[2];
      rotate(*angle, cN, r);
      *tx = cM[0] - r[0];
      *ty = cM[1] - r[1];
    }
    return;
  }
  double cT[2] = {0, 0}, cY[2] = {0, 0};
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < 2; ++j) {
      cT[j] += ws.T.p[i][j] / m;
      cY[j] += ws.Y.p[i][j] / m;
    }
  int k = 0;
  double far = -1;
  for (int i = 0; i < m; ++i) {
    const double d = std::hypot(ws.Y.p[i][0] - cY[0], ws.Y.p[i][1] - cY[1]);
    if (d > far) {
      far = d;
      k = i;
    }
  }
  *angle = 0;
  if (far > 0) {
    const double a[2] = {ws.Y.p[k][0] - cY[0], ws.Y.p[k][1] - cY[1]};
    const double b[2] = {ws.T.p[k][0] - cT[0], ws.T.p[k][1] - cT[1]};
    *angle = std::atan2(cross2(a, b), dot2(a, b));
  }
  double r[2];
  rotate(*angle, cY, r);
  *tx = cT[0] - r[0];
  *ty = cT[1] - r[1];
}
