#include "suite/VTXSFit/VTXSFit.h"

#include <cmath>
#include <memory>
#include <new>

#include "geometry/numeric/refcircle.h"
#include "suite/VTXSFit/FitReference.h"
#include "suite/VTXSFit/FitShapes.h"
#include "suite/VTXSFit/FitSolver.h"

using namespace sfit;

namespace {

constexpr double kPi = 3.141592653589793;

// One DSFit call as the shape fits see it.
struct Request {
  int approximation = 0;
  int kind = 0;
  FitData data;
  double** vecs = nullptr;
  int cVector = 0, cPoint = 0, cRadius = 0, cAngle = 0;  // 0 free, -1 start, 1 fixed
  bool startValues = false;                               // option 9: the record holds start values
  bool rejectOutliers = false;                            // option 14
  const CDSFitVals* in = nullptr;
  double* work = nullptr;  // n doubles
  int* order = nullptr;    // n ints

  bool UseVector() const { return cVector != 0 || startValues; }
  bool UsePoint() const { return cPoint != 0 || startValues; }
  bool UseRadius() const { return cRadius != 0 || startValues; }
  bool UseAngle() const { return cAngle != 0 || startValues; }
};

int UsedCount(const FitData& d) {
  if (!d.use) return d.n;
  int c = 0;
  for (int i = 0; i < d.n; ++i) c += d.Used(i) ? 1 : 0;
  return c;
}

void Centroid(const FitData& d, double* c) {
  c[0] = c[1] = c[2] = 0.0;
  int count = 0;
  double p[3];
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    for (int k = 0; k < 3; ++k) c[k] += p[k];
    ++count;
  }
  if (count)
    for (int k = 0; k < 3; ++k) c[k] /= count;
}

// Scatter matrix of the used points about their centroid (eigenvalues ascending,
// vectors in columns), in one pass: the sums are taken about `origin`, any point
// near the points (so a shape far from the origin loses nothing), and moved to the
// centroid at the end. The centroid goes to c when c is given.
void Scatter(const FitData& d, const double* origin, double* c, double values[3], double V[3][3]) {
  const double o[3] = {origin[0], origin[1], origin[2]};
  double sx = 0, sy = 0, sz = 0, xx = 0, xy = 0, xz = 0, yy = 0, yz = 0, zz = 0, p[3];
  int count = 0;
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    const double x = p[0] - o[0], y = p[1] - o[1], z = p[2] - o[2];
    sx += x;
    sy += y;
    sz += z;
    xx += x * x;
    xy += x * y;
    xz += x * z;
    yy += y * y;
    yz += y * z;
    zz += z * z;
    ++count;
  }
  const double m[3] = {count ? sx / count : 0.0, count ? sy / count : 0.0, count ? sz / count : 0.0};
  if (c)
    for (int k = 0; k < 3; ++k) c[k] = o[k] + m[k];
  const double S[3][3] = {{xx - count * m[0] * m[0], xy - count * m[0] * m[1], xz - count * m[0] * m[2]},
                          {xy - count * m[0] * m[1], yy - count * m[1] * m[1], yz - count * m[1] * m[2]},
                          {xz - count * m[0] * m[2], yz - count * m[1] * m[2], zz - count * m[2] * m[2]}};
  SymmetricEigen3(S, values, V);
}

// Scatter about the known centroid c.
void PointScatter(const FitData& d, const double* c, double values[3], double V[3][3]) {
  Scatter(d, c, nullptr, values, V);
}

// Centroid and scatter in one pass, summed about the first used point. The
// directions come out as accurate as from two passes; residuals are always taken
// afresh from the points.
void CentroidAndScatter(const FitData& d, double* c, double values[3], double V[3][3]) {
  double o[3] = {0, 0, 0};
  int first = 0;
  while (first < d.n && !d.Used(first)) ++first;
  if (first < d.n) d.Point(first, o);
  Scatter(d, o, c, values, V);
}

void Column(const double V[3][3], int k, double* out) {
  for (int i = 0; i < 3; ++i) out[i] = V[i][k];
}

// First and last used points: the chord that orients directions.
bool Chord(const FitData& d, double* chord) {
  int first = -1, last = -1;
  for (int i = 0; i < d.n; ++i)
    if (d.Used(i)) {
      if (first < 0) first = i;
      last = i;
    }
  if (first < 0) return false;
  double a[3], b[3];
  d.Point(first, a);
  d.Point(last, b);
  for (int k = 0; k < 3; ++k) chord[k] = b[k] - a[k];
  return true;
}

void FreeMask(const ParamRoles& roles, const Request& q, int np, bool* mask) {
  for (int k = 0; k < kMaxParams; ++k) mask[k] = k < np;
  if (q.cVector == 1)
    for (int k : roles.vector)
      if (k >= 0) mask[k] = false;
  if (q.cPoint == 1)
    for (int k : roles.point)
      if (k >= 0) mask[k] = false;
  if (q.cRadius == 1 && roles.radius >= 0) mask[roles.radius] = false;
  if (q.cAngle == 1 && roles.angle >= 0) mask[roles.angle] = false;
}

// Runs the approximation on a model that holds its start; fills the deviations and
// form of out. Returns 0 or an error code.
// solved: the model already holds the least-squares solution (a closed form).
int Solve(FitModel& m, const Request& q, const bool* mask, CDSFitVals& out, bool solved = false) {
  double result = 0.0;
  if (!solved) result = SolveLeastSquares(m, q.data, mask, nullptr, 200);
  if (result >= 0.0 && q.approximation == DSFIT_MIN_SEPARATION) result = SolveMinimax(m, q.data, mask, q.work);
  if (result < 0.0) return DSFIT_ERR_DEGENERATE;
  const ResidualStats st = Residuals(m, q.data);
  int free = 0;
  for (int k = 0; k < m.ParamCount(); ++k) free += mask[k] ? 1 : 0;
  out.m_maxDeviation = st.largest;
  out.m_minDeviation = st.smallest;
  if (q.approximation == DSFIT_LEAST_SQUARES) {
    const int dof = st.count - free;
    out.m_form = dof > 0 ? std::sqrt(st.sumSquares / dof) : 0.0;
  } else {
    out.m_form = st.largest - st.smallest;
  }
  // Outliers, one per pass: the point farthest from the shape goes when it lies
  // beyond the factor times the standard deviation; the caller refits without it.
  if (q.rejectOutliers && out.m_rejected && out.m_outlierFactor > 0.0 && st.worst >= 0 && st.count > free) {
    const double sigma = std::sqrt(st.sumSquares / (st.count - free));
    const double worst = std::fmax(std::fabs(st.largest), std::fabs(st.smallest));
    if (sigma > 0.0 && worst > out.m_outlierFactor * sigma) out.m_rejected[st.worst] = 1;
  }
  return 0;
}

// Parameters of the used points along dir from origin: smallest and largest.
void Extent(const FitData& d, const double* origin, const double* dir, double* lo, double* hi) {
  double p[3];
  bool first = true;
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    const double t = (p[0] - origin[0]) * dir[0] + (p[1] - origin[1]) * dir[1] + (p[2] - origin[2]) * dir[2];
    if (first || t < *lo) *lo = t;
    if (first || t > *hi) *hi = t;
    first = false;
  }
}

// Algebraic circle through planar points in the model's frame about (ox, oy).
bool KasaCircle(const CircleModel& frame, const FitData& d, double ox, double oy, double* cx, double* cy, double* R) {
  double A[kMaxParams][kMaxParams] = {}, b[kMaxParams] = {};
  double p[3], xy[2];
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    frame.Local(p, xy);
    const double x = xy[0] - ox, y = xy[1] - oy, z = x * x + y * y;
    const double row[3] = {x, y, 1.0};
    for (int a = 0; a < 3; ++a) {
      for (int c = 0; c < 3; ++c) A[a][c] += row[a] * row[c];
      b[a] += row[a] * z;
    }
  }
  if (!SolveDense(3, A, b)) return false;
  *cx = 0.5 * b[0];
  *cy = 0.5 * b[1];
  const double r2 = b[2] + *cx * *cx + *cy * *cy;
  if (!(r2 > 0.0) || !std::isfinite(r2)) return false;
  *cx += ox;
  *cy += oy;
  *R = std::sqrt(r2);
  return true;
}

// Mean offset of the used points (the radius change of a compensated start).
double MeanOffset(const FitData& d) {
  if (!d.off) return 0.0;
  double s = 0.0;
  int c = 0;
  for (int i = 0; i < d.n; ++i)
    if (d.Used(i)) {
      s += d.Offset(i);
      ++c;
    }
  return c ? s / c : 0.0;
}

// Whether every used point has the same offset (none counts as 0): the flat shapes
// then have their least-squares solution in closed form.
bool ConstantOffset(const FitData& d) {
  if (!d.off) return true;
  double first = 0.0;
  bool seen = false;
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    if (seen && d.off[i] != first) return false;
    first = d.off[i];
    seen = true;
  }
  return true;
}

// ---- lines ----
int FitLine(const Request& q, CDSFitVals& out) {
  const FitData& d = q.data;
  if (UsedCount(d) < 2) return DSFIT_ERR_TOO_FEW;
  double c[3], ev[3], V[3][3], dir[3];
  CentroidAndScatter(d, c, ev, V);
  if (!(ev[2] > 0.0)) return DSFIT_ERR_DEGENERATE;  // all points coincide
  Column(V, 2, dir);
  // With equal offsets the principal direction through the centroid, moved by the
  // offset, is the least-squares line (a fixed direction keeps the centroid); only
  // differing offsets or a fixed point need iterating.
  const bool closed = ConstantOffset(d) && q.cPoint != 1;
  if (q.cVector == 1 || (q.UseVector() && !closed)) {
    for (int k = 0; k < 3; ++k) dir[k] = q.in->m_vector[k];
    if (d.dim == 2) dir[2] = 0.0;
    if (Normalize3(dir) <= 0.0) return DSFIT_ERR_DEGENERATE;
  }
  double ref[3] = {q.in->m_referenceVector[0], q.in->m_referenceVector[1], d.dim == 2 ? 0.0 : q.in->m_referenceVector[2]};
  bool mask[kMaxParams];
  double point[3], normal[3];
  const double offset = MeanOffset(d);
  if (d.dim == 2) {
    Line2Model m;
    m.Set(c, std::atan2(dir[1], dir[0]));
    // The offsets lie on the reference side: turn the line so its normal does.
    if (-std::sin(m.s[2]) * ref[0] + std::cos(m.s[2]) * ref[1] < 0.0) m.s[2] += kPi;
    if (closed) m.Shift(-offset);
    FreeMask(Line2Model::Roles(), q, 2, mask);
    if (int rc = Solve(m, q, mask, out, closed)) return rc;
    point[0] = m.s[0];
    point[1] = m.s[1];
    point[2] = 0.0;
    dir[0] = std::cos(m.s[2]);
    dir[1] = std::sin(m.s[2]);
    dir[2] = 0.0;
    normal[0] = -dir[1];
    normal[1] = dir[0];
    normal[2] = 0.0;
  } else {
    Line3Model m;
    m.Set(c, dir, ref);
    if (closed) m.Shift(-offset);
    FreeMask(Line3Model::Roles(), q, 4, mask);
    if (int rc = Solve(m, q, mask, out, closed)) return rc;
    for (int k = 0; k < 3; ++k) {
      point[k] = m.s[k];
      dir[k] = m.s[3 + k];
      normal[k] = m.s[6 + k];
    }
  }
  // Direction: the fixed or start vector's sense, else from the first hit to the last.
  double sense[3];
  if (q.UseVector()) {
    for (int k = 0; k < 3; ++k) sense[k] = q.in->m_vector[k];
  } else {
    Chord(d, sense);
  }
  if (Dot3(dir, sense) < 0.0)
    for (int k = 0; k < 3; ++k) dir[k] = -dir[k];
  double lo = 0, hi = 0;
  Extent(d, point, dir, &lo, &hi);
  for (int k = 0; k < 3; ++k) {
    out.m_point[k] = point[k];
    out.m_vector[k] = dir[k];
    out.m_referenceVector[k] = normal[k];
  }
  out.m_startParameter = lo;
  out.m_endParameter = hi;
  return 0;
}

// ---- plane ----
int FitPlane(const Request& q, const double* hitSum, CDSFitVals& out) {
  const FitData& d = q.data;
  if (UsedCount(d) < 3) return DSFIT_ERR_TOO_FEW;
  double c[3], ev[3], V[3][3], n[3];
  // Two passes: the collinearity test below needs the scatter about the exact centroid.
  Centroid(d, c);
  PointScatter(d, c, ev, V);
  Column(V, 0, n);
  if (q.cVector != 1 && !(ev[1] > 1e-24 * ev[2])) return DSFIT_ERR_DEGENERATE;  // collinear
  // The side of the normal: the vector passed in, or the hits' vectors.
  double side[3] = {q.in->m_vector[0], q.in->m_vector[1], q.in->m_vector[2]};
  if (!q.UseVector() && hitSum && Norm3(hitSum) > 0.0)
    for (int k = 0; k < 3; ++k) side[k] = hitSum[k];
  // With equal offsets the plane through the centroid across the smallest spread
  // (or the fixed normal), moved by the offset, is the least-squares plane.
  const bool closed = ConstantOffset(d) && q.cPoint != 1;
  if (q.cVector == 1 || (q.UseVector() && !closed)) {
    for (int k = 0; k < 3; ++k) n[k] = q.in->m_vector[k];
    if (Normalize3(n) <= 0.0) return DSFIT_ERR_DEGENERATE;
  }
  if (Dot3(n, side) < 0.0)
    for (int k = 0; k < 3; ++k) n[k] = -n[k];
  PlaneModel m;
  m.Set(c, n);
  m.Shift(-MeanOffset(d));
  bool mask[kMaxParams];
  FreeMask(PlaneModel::Roles(), q, 3, mask);
  if (int rc = Solve(m, q, mask, out, closed)) return rc;
  // The point: the centroid's foot on the plane.
  const double h = (c[0] - m.s[0]) * m.s[3] + (c[1] - m.s[1]) * m.s[4] + (c[2] - m.s[2]) * m.s[5];
  for (int k = 0; k < 3; ++k) {
    out.m_point[k] = c[k] - h * m.s[3 + k];
    out.m_vector[k] = m.s[3 + k];
  }
  return 0;
}

// ---- circle ----
int FitCircle(const Request& q, CDSFitVals& out) {
  const FitData& d = q.data;
  if (UsedCount(d) < 3) return DSFIT_ERR_TOO_FEW;
  CircleModel m;
  double c[3], normal[3] = {0, 0, 1};
  Centroid(d, c);
  if (d.dim >= 3) {
    double ev[3], V[3][3], u[3], w[3];
    PointScatter(d, c, ev, V);
    if (!(ev[1] > 1e-24 * ev[2])) return DSFIT_ERR_DEGENERATE;
    Column(V, 0, normal);
    const double side[3] = {q.in->m_vector[0], q.in->m_vector[1], q.in->m_vector[2]};
    if (Dot3(normal, side) < 0.0)
      for (int k = 0; k < 3; ++k) normal[k] = -normal[k];
    PerpendicularBasis(normal, u, w);
    m.SetPlane(c, u, w);
  } else {
    m.SetPlanar();
  }
  double ox = d.dim >= 3 ? 0.0 : c[0], oy = d.dim >= 3 ? 0.0 : c[1];
  if (!KasaCircle(m, d, ox, oy, &m.s[0], &m.s[1], &m.s[2])) return DSFIT_ERR_DEGENERATE;
  m.s[2] -= MeanOffset(d);
  if (q.UsePoint()) {
    double xy[2];
    m.Local(q.in->m_point, xy);
    m.s[0] = xy[0];
    m.s[1] = xy[1];
  }
  if (q.UseRadius() && (q.cRadius == 1 || q.in->m_radius1 > 0.0)) m.s[2] = q.in->m_radius1;
  bool mask[kMaxParams];
  FreeMask(CircleModel::Roles(), q, 3, mask);
  int rc = 0;
  if (q.approximation == DSFIT_MIN_CIRCUMSCRIBED) {
    // From the least-squares circle.
    if (SolveLeastSquares(m, d, mask, nullptr, 200) < 0.0) return DSFIT_ERR_DEGENERATE;
    if (!MinCircumscribed(m, d, q.order)) return DSFIT_ERR_DEGENERATE;
    const ResidualStats st = Residuals(m, d);
    out.m_maxDeviation = st.largest;
    out.m_minDeviation = st.smallest;
    out.m_form = st.largest - st.smallest;
  } else {
    rc = Solve(m, q, mask, out);
  }
  if (rc) return rc;
  if (!(m.s[2] > 0.0)) return DSFIT_ERR_DEGENERATE;
  if (d.dim >= 3) {
    for (int k = 0; k < 3; ++k) out.m_point[k] = m.s[3 + k] + m.s[0] * m.s[6 + k] + m.s[1] * m.s[9 + k];
  } else {
    out.m_point[0] = m.s[0];
    out.m_point[1] = m.s[1];
    out.m_point[2] = 0.0;
  }
  for (int k = 0; k < 3; ++k) out.m_vector[k] = normal[k];
  out.m_radius1 = m.s[2];
  return 0;
}

// ---- sphere ----
int FitSphere(const Request& q, CDSFitVals& out) {
  const FitData& d = q.data;
  if (UsedCount(d) < 4) return DSFIT_ERR_TOO_FEW;
  double c[3];
  Centroid(d, c);
  double A[kMaxParams][kMaxParams] = {}, b[kMaxParams] = {}, p[3];
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    const double x = p[0] - c[0], y = p[1] - c[1], z = p[2] - c[2];
    const double row[4] = {x, y, z, 1.0}, s = x * x + y * y + z * z;
    for (int a = 0; a < 4; ++a) {
      for (int e = 0; e < 4; ++e) A[a][e] += row[a] * row[e];
      b[a] += row[a] * s;
    }
  }
  if (!SolveDense(4, A, b)) return DSFIT_ERR_DEGENERATE;  // coplanar
  SphereModel m;
  for (int k = 0; k < 3; ++k) m.s[k] = 0.5 * b[k];
  const double r2 = b[3] + Dot3(m.s, m.s);
  if (!(r2 > 0.0)) return DSFIT_ERR_DEGENERATE;
  for (int k = 0; k < 3; ++k) m.s[k] += c[k];
  m.s[3] = std::sqrt(r2) - MeanOffset(d);
  if (q.UsePoint())
    for (int k = 0; k < 3; ++k) m.s[k] = q.in->m_point[k];
  if (q.UseRadius() && (q.cRadius == 1 || q.in->m_radius1 > 0.0)) m.s[3] = q.in->m_radius1;
  bool mask[kMaxParams];
  FreeMask(SphereModel::Roles(), q, 4, mask);
  if (int rc = Solve(m, q, mask, out)) return rc;
  if (!(m.s[3] > 0.0)) return DSFIT_ERR_DEGENERATE;
  for (int k = 0; k < 3; ++k) out.m_point[k] = m.s[k];
  out.m_radius1 = m.s[3];
  return 0;
}

// ---- cylinder and cone ----
// A spread-out subset of at most kMax used points (evenly through the list) as fit
// data of its own: the starts are compared on it, so their cost does not grow with
// the number of points.
struct Sample {
  static constexpr int kMax = 256;
  double* rows[kMax];
  double off[kMax];
  FitData data;
};

void TakeSample(const FitData& d, int used, Sample& s) {
  if (used <= Sample::kMax) {
    s.data = d;
    return;
  }
  s.data.n = Sample::kMax;
  s.data.dim = d.dim;
  s.data.pts = s.rows;
  s.data.off = d.off ? s.off : nullptr;
  s.data.use = nullptr;
  int taken = 0, seen = 0;
  for (int i = 0; i < d.n && taken < Sample::kMax; ++i) {
    if (!d.Used(i)) continue;
    // The taken-th sample is the used point at (taken + 1/2) * used / kMax.
    if (seen == static_cast<int>((taken + 0.5) * used / Sample::kMax)) {
      s.rows[taken] = d.pts[i];
      if (d.off) s.off[taken] = d.off[i];
      ++taken;
    }
    ++seen;
  }
  s.data.n = taken;
}

// Axis of the quadric that fits the points best in the algebraic sense (on
// coordinates centred and scaled for conditioning): the eigenvector of its
// quadratic part whose eigenvalue stands apart from the other two (0 for a
// cylinder, minus the squared slope for a cone). Needs at least 12 points.
bool QuadricAxis(const FitData& d, const double* centre, double* axis) {
  if (d.n < 12) return false;
  double scale = 0.0, p[3];
  int used = 0;
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    scale += (p[0] - centre[0]) * (p[0] - centre[0]) + (p[1] - centre[1]) * (p[1] - centre[1]) +
             (p[2] - centre[2]) * (p[2] - centre[2]);
    ++used;
  }
  if (used < 12 || !(scale > 0.0)) return false;
  scale = 1.0 / std::sqrt(scale / used);
  double M[10][10] = {};
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    const double x = (p[0] - centre[0]) * scale, y = (p[1] - centre[1]) * scale, z = (p[2] - centre[2]) * scale;
    const double m[10] = {x * x, y * y, z * z, 2 * x * y, 2 * x * z, 2 * y * z, x, y, z, 1.0};
    for (int a = 0; a < 10; ++a)
      for (int b = a; b < 10; ++b) M[a][b] += m[a] * m[b];
  }
  for (int a = 0; a < 10; ++a)
    for (int b = 0; b < a; ++b) M[a][b] = M[b][a];
  double values[10], V[10][10];
  SymmetricEigenN(10, M, values, V);
  const double A[3][3] = {{V[0][0], V[3][0], V[4][0]}, {V[3][0], V[1][0], V[5][0]}, {V[4][0], V[5][0], V[2][0]}};
  double ev[3], E[3][3];
  SymmetricEigen3(A, ev, E);
  // Ascending: the pair closer together is (0, 1) or (1, 2).
  const int apart = ev[1] - ev[0] < ev[2] - ev[1] ? 2 : 0;
  if (!(std::fabs(ev[2 - apart] - ev[1]) < 0.5 * std::fabs(ev[apart] - ev[1]))) return false;
  Column(E, apart, axis);
  return Normalize3(axis) > 0.0;
}

// Candidate axes, in the order they are preferred: the vector passed in, the
// directions the hit vectors avoid or share, the axis of the quadric through the
// points, the principal directions of the points, and with many (few points) an
// even spread of directions over the half sphere.
int AxisCandidates(const Request& q, const FitData& sample, const double* centroid, bool many, double cand[][3]) {
  int count = 0;
  auto add = [&](const double* v) {
    double a[3] = {v[0], v[1], v[2]};
    if (Normalize3(a) <= 0.0) return;
    for (int k = 0; k < count; ++k)
      if (std::fabs(Dot3(a, cand[k])) > 1.0 - 1e-12) return;
    for (int k = 0; k < 3; ++k) cand[count][k] = a[k];
    ++count;
  };
  if (q.UseVector()) add(q.in->m_vector);
  if (q.cVector == 1) return count;
  const FitData& d = q.data;
  if (q.vecs) {
    double S[3][3] = {}, ev[3], V[3][3], col[3];
    for (int i = 0; i < d.n; ++i) {
      if (!d.Used(i)) continue;
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) S[a][b] += q.vecs[i][a] * q.vecs[i][b];
    }
    SymmetricEigen3(S, ev, V);
    Column(V, 0, col);
    add(col);
    if (q.kind == DSFIT_CONE) {
      Column(V, 2, col);
      add(col);
    }
  }
  double quadric[3];
  if (QuadricAxis(sample, centroid, quadric)) add(quadric);
  double ev[3], V[3][3], col[3];
  PointScatter(sample, centroid, ev, V);
  for (int k = 0; k < 3; ++k) {
    Column(V, k, col);
    add(col);
  }
  if (many) {
    constexpr int kSpread = 48;
    const double golden = kPi * (3.0 - std::sqrt(5.0));
    for (int k = 0; k < kSpread; ++k) {
      const double z = (k + 0.5) / kSpread, r = std::sqrt(1.0 - z * z);
      const double v[3] = {r * std::cos(golden * k), r * std::sin(golden * k), z};
      add(v);
    }
  }
  return count;
}

// Start of a cylinder or cone on one axis: circle of the projected points, and for
// a cone the slope of the radii along the axis.
bool AxialStart(const Request& q, const FitData& d, const double* centroid, const double* axis, AxialModel& m,
                bool cone) {
  double u[3], w[3];
  PerpendicularBasis(axis, u, w);
  CircleModel frame;
  frame.SetPlane(centroid, u, w);
  double cx, cy, R;
  if (!KasaCircle(frame, d, 0.0, 0.0, &cx, &cy, &R)) return false;
  double point[3];
  for (int k = 0; k < 3; ++k) point[k] = centroid[k] + cx * u[k] + cy * w[k];
  double angle = 0.0, radius = R - MeanOffset(d);
  if (q.UsePoint()) {
    // A given point is on the axis.
    for (int k = 0; k < 3; ++k) point[k] = q.in->m_point[k];
  }
  if (cone) {
    // Radii against heights: rho = radius + h tan(angle).
    double sh = 0, sr = 0, shh = 0, shr = 0, p[3];
    int c = 0;
    for (int i = 0; i < d.n; ++i) {
      if (!d.Used(i)) continue;
      d.Point(i, p);
      const double dd[3] = {p[0] - point[0], p[1] - point[1], p[2] - point[2]};
      const double h = Dot3(dd, axis);
      const double qv[3] = {dd[0] - h * axis[0], dd[1] - h * axis[1], dd[2] - h * axis[2]};
      const double rho = Norm3(qv) - d.Offset(i);
      sh += h;
      sr += rho;
      shh += h * h;
      shr += h * rho;
      ++c;
    }
    const double den = c * shh - sh * sh;
    double slope = den > 0.0 ? (c * shr - sh * sr) / den : 0.0;
    if (q.UseAngle() && q.in->m_angle > 0.0) slope = std::tan(q.in->m_angle);
    radius = (sr - slope * sh) / c;
    angle = std::atan(slope);
  } else if (q.UseRadius() && (q.cRadius == 1 || q.in->m_radius1 > 0.0)) {
    radius = q.in->m_radius1;
  }
  m.Set(point, axis, radius, angle);
  return true;
}

// Whether a solved axial model is a shape at all: a positive radius, or a cone
// opening by less than a right angle.
bool AxialValid(const AxialModel& m, bool cone) {
  if (cone) {
    const double a = std::fabs(m.s[13]);
    return a > 1e-9 && a < kPi / 2 - 1e-9;
  }
  return m.s[12] > 0.0;
}

int FitAxial(const Request& q, CDSFitVals& out) {
  const bool cone = q.kind == DSFIT_CONE;
  const FitData& d = q.data;
  const int params = cone ? 6 : 5;
  const int used = UsedCount(d);
  if (used < params) return DSFIT_ERR_TOO_FEW;
  double c[3];
  Centroid(d, c);
  Sample sample;
  TakeSample(d, used, sample);
  // Few points allow many local minima: every start is tried. Many points pick the
  // first start that fits the sample closely.
  const bool few = used <= 60;
  double cand[64][3];
  const int nc = AxisCandidates(q, sample.data, c, few, cand);
  bool mask[kMaxParams];
  FreeMask(AxialModel::Roles(cone), q, params, mask);
  // Size of the points about the centroid: the scale of "through the points".
  double spread = 0.0, p[3];
  for (int i = 0; i < sample.data.n; ++i) {
    if (!sample.data.Used(i)) continue;
    sample.data.Point(i, p);
    spread = std::fmax(spread, std::sqrt((p[0] - c[0]) * (p[0] - c[0]) + (p[1] - c[1]) * (p[1] - c[1]) +
                                         (p[2] - c[2]) * (p[2] - c[2])));
  }
  const double exact = sample.data.n * (1e-10 * spread) * (1e-10 * spread);
  AxialModel best(cone);
  double bestSse = -1.0;
  for (int k = 0; k < nc; ++k) {
    AxialModel m(cone);
    if (!AxialStart(q, sample.data, c, cand[k], m, cone)) continue;
    const double sse = SolveLeastSquares(m, sample.data, mask, nullptr, few ? 100 : 30);
    if (!(sse >= 0.0) || !AxialValid(m, cone)) continue;
    // An earlier start that passes through the points keeps its solution.
    if (bestSse < 0.0 || (bestSse > exact && sse < bestSse)) {
      bestSse = sse;
      best = m;
    }
    if (!few && std::sqrt(sse / sample.data.n) <= 1e-3 * std::fabs(m.s[12])) break;
  }
  if (bestSse < 0.0) return DSFIT_ERR_DEGENERATE;
  best.Recentre(c);
  if (int rc = Solve(best, q, mask, out)) return rc;
  if (!AxialValid(best, cone)) return DSFIT_ERR_DEGENERATE;
  // As many points as parameters: the shape passes through them, or there is none.
  if (used == params && q.approximation == DSFIT_LEAST_SQUARES &&
      !(SumSquares(best, d, nullptr) <= used * (1e-7 * spread) * (1e-7 * spread)))
    return DSFIT_ERR_DEGENERATE;
  double axis[3] = {best.s[3], best.s[4], best.s[5]};
  double point[3] = {best.s[0], best.s[1], best.s[2]};
  double radius = best.s[12], angle = best.s[13];
  if (cone) {
    if (angle < 0.0) {
      for (double& a : axis) a = -a;
      angle = -angle;
    }
    const double t = std::tan(angle);
    if (!(t > 1e-9) || !(angle < kPi / 2)) return DSFIT_ERR_DEGENERATE;
    // Apex: where the radius along the axis reaches 0.
    const double h = -radius / t;
    for (int k = 0; k < 3; ++k) point[k] += h * axis[k];
    double lo = 0, hi = 0;
    Extent(d, point, axis, &lo, &hi);
    for (int k = 0; k < 3; ++k) {
      out.m_point[k] = point[k];
      out.m_vector[k] = axis[k];
    }
    out.m_angle = angle;
    out.m_startParameter = lo;
    out.m_endParameter = hi;
    out.m_radius1 = lo * t;
    out.m_radius2 = hi * t;
    return 0;
  }
  if (!(radius > 0.0)) return DSFIT_ERR_DEGENERATE;
  double sense[3];
  if (q.UseVector()) {
    for (int k = 0; k < 3; ++k) sense[k] = q.in->m_vector[k];
  } else {
    Chord(d, sense);
  }
  if (Dot3(axis, sense) < 0.0)
    for (double& a : axis) a = -a;
  double lo = 0, hi = 0;
  Extent(d, point, axis, &lo, &hi);
  for (int k = 0; k < 3; ++k) {
    out.m_point[k] = point[k] + lo * axis[k];
    out.m_vector[k] = axis[k];
  }
  out.m_radius1 = radius;
  out.m_startParameter = 0.0;
  out.m_endParameter = hi - lo;
  return 0;
}

// ---- planar shapes: ellipse, slots, polygon ----
// Principal frame of planar points: angle of the major axis and the extents.
void PlanarFrame(const FitData& d, double* c, double* angle, double* ev) {
  Centroid(d, c);
  double sxx = 0, syy = 0, sxy = 0, p[3];
  int n = 0;
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    const double x = p[0] - c[0], y = p[1] - c[1];
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
    ++n;
  }
  *angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
  const double m = 0.5 * (sxx + syy), r = std::sqrt(0.25 * (sxx - syy) * (sxx - syy) + sxy * sxy);
  ev[0] = n ? (m + r) / n : 0.0;
  ev[1] = n ? (m - r) / n : 0.0;
}

void LocalExtent(const FitData& d, const double* c, double angle, double* xr, double* yr) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  double p[3];
  bool first = true;
  for (int i = 0; i < d.n; ++i) {
    if (!d.Used(i)) continue;
    d.Point(i, p);
    const double x = cs * (p[0] - c[0]) + sn * (p[1] - c[1]), y = -sn * (p[0] - c[0]) + cs * (p[1] - c[1]);
    if (first || x < xr[0]) xr[0] = x;
    if (first || x > xr[1]) xr[1] = x;
    if (first || y < yr[0]) yr[0] = y;
    if (first || y > yr[1]) yr[1] = y;
    first = false;
  }
}

double WrapAngle(double a, double period) {
  a = std::fmod(a, period);
  if (a < 0) a += period;
  return a;
}

int FitEllipse(const Request& q, CDSFitVals& out) {
  const FitData& d = q.data;
  if (UsedCount(d) < 5) return DSFIT_ERR_TOO_FEW;
  double c[3], angle, ev[2];
  PlanarFrame(d, c, &angle, ev);
  if (!(ev[1] > 1e-20 * ev[0])) return DSFIT_ERR_DEGENERATE;
  bool mask[kMaxParams];
  FreeMask(EllipseModel::Roles(), q, 5, mask);
  const double off = MeanOffset(d);
  EllipseModel best;
  double bestSse = -1.0;
  // Starts: the moments of a full ellipse, and the algebraic circle, round and
  // slightly flattened along and across the points' main direction.
  for (int start = 0; start < 4; ++start) {
    EllipseModel m;
    m.s[0] = c[0];
    m.s[1] = c[1];
    m.s[4] = angle + (start == 3 ? kPi / 2 : 0.0);
    if (start == 0) {
      m.s[2] = std::sqrt(2 * ev[0]) - off;
      m.s[3] = std::sqrt(2 * ev[1]) - off;
    } else {
      CircleModel frame;
      frame.SetPlanar();
      double R;
      if (!KasaCircle(frame, d, c[0], c[1], &m.s[0], &m.s[1], &R)) continue;
      const double flat = start == 1 ? 0.0 : 0.1;
      m.s[2] = R * (1 + flat) - off;
      m.s[3] = R * (1 - flat) - off;
    }
    if (q.UsePoint()) {
      m.s[0] = q.in->m_point[0];
      m.s[1] = q.in->m_point[1];
    }
    if (q.UseAngle()) m.s[4] = q.in->m_angle;
    const double sse = SolveLeastSquares(m, d, mask, nullptr, 200);
    const double lo = std::fmin(std::fabs(m.s[2]), std::fabs(m.s[3])), hi = std::fmax(std::fabs(m.s[2]), std::fabs(m.s[3]));
    if (!(lo > 1e-12 * hi) || !std::isfinite(hi)) continue;
    if (sse >= 0.0 && (bestSse < 0.0 || sse < bestSse)) {
      bestSse = sse;
      best = m;
    }
  }
  if (bestSse < 0.0) return DSFIT_ERR_DEGENERATE;
  if (int rc = Solve(best, q, mask, out)) return rc;
  double a = std::fabs(best.s[2]), b = std::fabs(best.s[3]), phi = best.s[4];
  if (b > a) {
    std::swap(a, b);
    phi += kPi / 2;
  }
  if (!(b > 1e-12 * a) || !std::isfinite(a)) return DSFIT_ERR_DEGENERATE;
  phi = WrapAngle(phi + kPi / 2, kPi) - kPi / 2;
  out.m_point[0] = best.s[0];
  out.m_point[1] = best.s[1];
  out.m_point[2] = 0.0;
  out.m_radius1 = a;
  out.m_radius2 = b;
  out.m_angle = phi;
  return 0;
}

int FitSlot(const Request& q, int hits, CDSFitVals& out) {
  const FitData& d = q.data;
  if (UsedCount(d) < 4) return DSFIT_ERR_TOO_FEW;
  int kind = q.kind == DSFIT_ROUND_SLOT ? 0 : (q.kind == DSFIT_SQUARE_SLOT ? 1 : (hits == 4 ? 3 : 2));
  double c[3], angle, ev[2];
  PlanarFrame(d, c, &angle, ev);
  if (!(ev[0] > 0.0)) return DSFIT_ERR_DEGENERATE;
  const double off = MeanOffset(d);
  bool mask[kMaxParams];
  FreeMask(SlotModel::Roles(), q, 5, mask);
  // A notch's open side leaves one half size to its start value.
  if (kind == 2) mask[3] = false;
  if (kind == 3) mask[4] = false;
  SlotModel best(kind);
  double bestSse = -1.0;
  const int turns = kind >= 2 ? 4 : 1;
  for (int t = 0; t < turns; ++t) {
    SlotModel m(kind);
    const double a = angle + t * kPi / 2;
    double xr[2] = {0, 0}, yr[2] = {0, 0};
    LocalExtent(d, c, a, xr, yr);
    const double cs = std::cos(a), sn = std::sin(a);
    const double mx = 0.5 * (xr[0] + xr[1]), my = 0.5 * (yr[0] + yr[1]);
    const double hx = 0.5 * (xr[1] - xr[0]), hy = 0.5 * (yr[1] - yr[0]);
    m.s[0] = c[0] + cs * mx - sn * my;
    m.s[1] = c[1] + sn * mx + cs * my;
    m.s[2] = a;
    if (kind == 0) {
      m.s[4] = hy - off;
      m.s[3] = std::fmax(hx - hy, 0.0);
    } else {
      m.s[4] = hx - off;
      m.s[3] = hy - off;
    }
    if (kind == 2) {
      // Bottom at the largest y; the given half size sets the mouth.
      const double o = q.in->m_radius1 > 0.0 ? q.in->m_radius1 : hy;
      const double bottom = yr[1] - off;
      m.s[3] = o;
      m.s[0] = c[0] + cs * mx - sn * (bottom - o);
      m.s[1] = c[1] + sn * mx + cs * (bottom - o);
    }
    if (kind == 3 && q.in->m_radius2 > 0.0) m.s[4] = q.in->m_radius2;
    if (q.UseAngle() && t == 0) m.s[2] = q.in->m_angle;
    const double sse = SolveLeastSquares(m, d, mask, nullptr, 200);
    if (sse >= 0.0 && (bestSse < 0.0 || sse < bestSse * (1 - 1e-9))) {
      bestSse = sse;
      best = m;
    }
  }
  if (bestSse < 0.0) return DSFIT_ERR_DEGENERATE;
  if (int rc = Solve(best, q, mask, out)) return rc;
  double o = best.s[3], t = best.s[4], a = best.s[2];
  if (kind == 0) o = std::fabs(o);
  if (kind == 1) {
    o = std::fabs(o);
    t = std::fabs(t);
    if (o > t) {
      std::swap(o, t);
      a += kPi / 2;
    }
  }
  a = WrapAngle(a, 2 * kPi);
  if (!std::isfinite(o) || !std::isfinite(t) || !(t > 0.0)) return DSFIT_ERR_DEGENERATE;
  out.m_point[0] = best.s[0];
  out.m_point[1] = best.s[1];
  out.m_point[2] = 0.0;
  out.m_angle = a;
  out.m_radius1 = o;
  out.m_radius2 = t;
  return 0;
}

int FitPolygon(const Request& q, CDSFitVals& out) {
  const FitData& d = q.data;
  const int sides = q.in->m_sides;
  if (sides < 3) return DSFIT_ERR_DEGENERATE;
  if (UsedCount(d) < 4) return DSFIT_ERR_TOO_FEW;
  double c[3];
  Centroid(d, c);
  CircleModel frame;
  frame.SetPlanar();
  double cx, cy, R;
  if (!KasaCircle(frame, d, c[0], c[1], &cx, &cy, &R)) return DSFIT_ERR_DEGENERATE;
  bool mask[kMaxParams];
  FreeMask(PolygonModel::Roles(), q, 4, mask);
  const double step = 2 * kPi / sides;
  PolygonModel best;
  double bestSse = -1.0;
  const int tries = q.UseAngle() ? 1 : 12;
  for (int k = 0; k < tries; ++k) {
    PolygonModel m;
    m.s[0] = cx;
    m.s[1] = cy;
    m.s[2] = q.UseAngle() ? q.in->m_angle : k * step / tries;
    m.s[3] = R * 0.5 * (1.0 + std::cos(step / 2)) - MeanOffset(d);
    m.s[4] = sides;
    const double sse = SolveLeastSquares(m, d, mask, nullptr, 60);
    if (sse >= 0.0 && (bestSse < 0.0 || sse < bestSse * (1 - 1e-9))) {
      bestSse = sse;
      best = m;
    }
  }
  if (bestSse < 0.0) return DSFIT_ERR_DEGENERATE;
  if (int rc = Solve(best, q, mask, out)) return rc;
  if (!(best.s[3] > 0.0)) return DSFIT_ERR_DEGENERATE;
  out.m_point[0] = best.s[0];
  out.m_point[1] = best.s[1];
  out.m_point[2] = 0.0;
  out.m_angle = WrapAngle(best.s[2], step);
  out.m_radius1 = best.s[3];
  return 0;
}

bool Finite(const CDSFitVals& v) {
  const double all[] = {v.m_point[0], v.m_point[1], v.m_point[2], v.m_vector[0], v.m_vector[1], v.m_vector[2],
                        v.m_radius1, v.m_radius2, v.m_angle, v.m_startParameter, v.m_endParameter,
                        v.m_maxDeviation, v.m_minDeviation, v.m_form};
  for (double d : all)
    if (!std::isfinite(d)) return false;
  return true;
}

}  // namespace

int DSFit(int approximation, int& kind, CDSFitOptions options, int n, int dimension, double** points,
          double** vectors, CDSFitVals& vals, double* radii, int* constraints, void*) {
  if (!points || n <= 0 || dimension < 2 || dimension > 3) return DSFIT_ERR_TOO_FEW;
  for (int i = 0; i < n; ++i)
    if (!points[i]) return DSFIT_ERR_TOO_FEW;
  if (approximation != DSFIT_LEAST_SQUARES && approximation != DSFIT_MIN_SEPARATION &&
      approximation != DSFIT_MIN_CIRCUMSCRIBED)
    return DSFIT_ERR_UNSUPPORTED;
  if (approximation == DSFIT_MIN_CIRCUMSCRIBED && kind != DSFIT_CIRCLE) return DSFIT_ERR_UNSUPPORTED;
  const bool planarKind = kind == DSFIT_LINE_2D || kind == DSFIT_ELLIPSE || kind == DSFIT_ROUND_SLOT ||
                          kind == DSFIT_SQUARE_SLOT || kind == DSFIT_NOTCH || kind == DSFIT_POLYGON;
  Request q;
  q.approximation = approximation;
  q.kind = kind;
  q.data.n = n;
  q.data.dim = planarKind ? 2 : dimension;
  q.data.pts = points;
  q.data.off = options.flags[CDSFitOptions::COMPENSATE] && radii ? radii : nullptr;
  q.vecs = vectors;
  if (vectors)
    for (int i = 0; i < n; ++i)
      if (!vectors[i]) q.vecs = nullptr;
  if (constraints) {
    q.cVector = constraints[0];
    q.cPoint = constraints[1];
    q.cRadius = constraints[2];
    q.cAngle = kind == DSFIT_ROUND_SLOT || kind == DSFIT_SQUARE_SLOT || kind == DSFIT_NOTCH ? 0 : constraints[4];
  }
  q.startValues = options.flags[CDSFitOptions::START_VALUES] != 0;
  q.rejectOutliers = options.flags[CDSFitOptions::REJECT_OUTLIERS] != 0;
  q.in = &vals;
  // Work arrays only for the approximations that need them.
  std::unique_ptr<double[]> work;
  std::unique_ptr<int[]> order;
  if (approximation != DSFIT_LEAST_SQUARES) try {
      work.reset(new double[n]);
      order.reset(new int[n]);
    } catch (const std::bad_alloc&) {
      return DSFIT_ERR_DEGENERATE;
    }
  q.work = work.get();
  q.order = order.get();

  CDSFitVals out = vals;
  int rc;
  switch (kind) {
    case DSFIT_LINE_2D:
    case DSFIT_LINE_3D:
      rc = FitLine(q, out);
      break;
    case DSFIT_PLANE: {
      double sum[3] = {0, 0, 0};
      if (q.vecs)
        for (int i = 0; i < n; ++i)
          for (int k = 0; k < 3; ++k) sum[k] += q.vecs[i][k];
      rc = FitPlane(q, q.vecs ? sum : nullptr, out);
      break;
    }
    case DSFIT_CIRCLE: rc = FitCircle(q, out); break;
    case DSFIT_SPHERE: rc = FitSphere(q, out); break;
    case DSFIT_CYLINDER:
    case DSFIT_CONE: rc = FitAxial(q, out); break;
    case DSFIT_ELLIPSE: rc = FitEllipse(q, out); break;
    case DSFIT_ROUND_SLOT:
    case DSFIT_SQUARE_SLOT:
    case DSFIT_NOTCH: rc = FitSlot(q, n, out); break;
    case DSFIT_POLYGON: rc = FitPolygon(q, out); break;
    default: return DSFIT_ERR_UNSUPPORTED;
  }
  if (rc) return rc;
  if (!Finite(out)) return DSFIT_ERR_DEGENERATE;
  vals = out;
  return 0;
}

int IN_OUT(int n, int dimension, double** points, double** vectors, void*) {
  if (!points || !vectors || n <= 0) return 0;
  const int dim = dimension >= 3 ? 3 : 2;
  double c[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < dim; ++k) c[k] += points[i][k];
  for (double& x : c) x /= n;
  double s = 0.0;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < dim; ++k) s += (points[i][k] - c[k]) * vectors[i][k];
  // Hits of a hole carry vectors that point back towards its centre.
  return s < 0.0 ? 1 : 0;
}

int Circle2D(int n, double** points, double**, double* centre, double* radius, int approximation) {
  if (!points || !centre || !radius || n < 3) return -1;
  CDSFitVals vals;
  vals.m_dimension = 2;
  int kind = DSFIT_CIRCLE;
  CDSFitOptions options;
  options.flags[CDSFitOptions::ALWAYS_13] = options.flags[CDSFitOptions::ALWAYS_16] = 1;
  if (DSFit(approximation, kind, options, n, 2, points, nullptr, vals, nullptr, nullptr, nullptr) != 0) return -1;
  centre[0] = vals.m_point[0];
  centre[1] = vals.m_point[1];
  *radius = vals.m_radius1;
  return 0;
}

// The reference circles of the numeric library take their least-squares circle from here.
[[maybe_unused]] static const bool circle2dRegistered = (reference_circle_set_circle2d(Circle2D), true);

void Mzero(int rows, int cols, double** m) {
  if (!m) return;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) m[i][j] = 0.0;
}

void Mcopy(int rows, int cols, double** source, double** destination) {
  if (!source || !destination) return;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) destination[i][j] = source[i][j];
}
