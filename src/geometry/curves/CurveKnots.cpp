#include "geometry/curves/CurveKnots.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "geometry/curves/SplineCurve.h"
#include "geometry/numeric/bspline.h"

namespace {

const double kRemovalTolerance = 1e-12;

void warn(const char* text) { std::fputs(text, stderr); }

double* heapArray(int n) { return static_cast<double*>(std::calloc(n > 0 ? n : 1, sizeof(double))); }

void reallocArray(double** a, int n) {
  double* p = static_cast<double*>(std::realloc(*a, (n > 0 ? n : 1) * sizeof(double)));
  if (p) *a = p;
}

// Boehm insertion of one coordinate array.
void insertCoordinate(int n, int r, double u, int s, int k, const double* U, const double* P, double* Q,
                      int closed) {
  const int m = n + r - 2;
  auto at = [&](int i) { return closed ? i % m : i; };
  double R[4];
  for (int i = 0; i <= 3 - s; ++i) R[i] = P[k - 3 + i];
  // Points far from u: the upper ones move up by r (top down for in-place use).
  for (int i = n; i >= k - s; --i) Q[at(i + r)] = P[i];
  if (Q != P)
    for (int i = 0; i <= k - 3; ++i) Q[at(i)] = P[i];
  int L = k - 3;
  for (int j = 1; j <= r; ++j) {
    L = k - 3 + j;
    for (int i = 0; i <= 3 - j - s; ++i) {
      const double den = U[i + k + 1] - U[L + i];
      const double alpha = den != 0 ? (u - U[L + i]) / den : 0;
      R[i] = alpha * R[i + 1] + (1 - alpha) * R[i];
    }
    Q[at(L)] = R[0];
    Q[at(k + r - j - s)] = R[3 - j - s];
  }
  for (int i = L + 1; i < k - s; ++i) Q[at(i)] = R[i - L];
  if (closed)
    for (int i = 0; i < 3; ++i) Q[m + i] = Q[i];
}

struct Point3d {
  double v[3] = {0, 0, 0};
};

Point3d getPoint(const SplineCurve* c, int i) {
  Point3d p;
  p.v[0] = c->x[i];
  p.v[1] = c->y[i];
  if (c->dim == 3) p.v[2] = c->z[i];
  return p;
}

void setPoint(SplineCurve* c, int i, const Point3d& p) {
  c->x[i] = p.v[0];
  c->y[i] = p.v[1];
  if (c->dim == 3) c->z[i] = p.v[2];
}

double norm3(const Point3d& p) { return std::sqrt(p.v[0] * p.v[0] + p.v[1] * p.v[1] + p.v[2] * p.v[2]); }

// a*p + b*q
Point3d combine(double a, const Point3d& p, double b, const Point3d& q) {
  Point3d r;
  for (int i = 0; i < 3; ++i) r.v[i] = a * p.v[i] + b * q.v[i];
  return r;
}

void copyFirstThreeToEnd(SplineCurve* c) {
  const int n = c->lastIndex;
  for (int i = 0; i < 3; ++i) setPoint(c, n - 2 + i, getPoint(c, i));
}

// Splits the arrays of an open curve at u. The first piece stays in (knots, x, y, z)
// with lastIndex *n1, the second goes to fresh arrays with lastIndex *n2.
void splitArrays(int k, int dim, int n, double u, double** knots, double** x, double** y, double** z,
                 double** knots2, double** x2, double** y2, double** z2, int* n1, int* n2) {
  const int s = (*knots)[k] == u ? 1 : 0;
  const int r = 3 - s;
  const int nn = n + r;
  double* K = heapArray(nn + 5);
  double* X = heapArray(nn + 1);
  double* Y = heapArray(nn + 1);
  double* Z = dim == 3 ? heapArray(nn + 1) : nullptr;
  int nIns = n;
  knot_insert_arrays(*knots, K, dim, &nIns, r, u, k, *x, *y, dim == 3 ? *z : nullptr, X, Y, Z, 0);
  const int at = k - s;  // the control point at u
  *n1 = at;
  *n2 = nIns - at;
  // Second piece: control points at..nIns, four knots u then the old knots after k.
  *knots2 = heapArray(*n2 + 5);
  *x2 = heapArray(*n2 + 1);
  *y2 = heapArray(*n2 + 1);
  *z2 = dim == 3 ? heapArray(*n2 + 1) : nullptr;
  for (int i = 0; i < 4; ++i) (*knots2)[i] = u;
  for (int i = 4; i <= *n2 + 4; ++i) (*knots2)[i] = K[at + i];
  for (int i = 0; i <= *n2; ++i) {
    (*x2)[i] = X[at + i];
    (*y2)[i] = Y[at + i];
    if (dim == 3) (*z2)[i] = Z[at + i];
  }
  // First piece: control points 0..at, knots 0..at+3 and a fourth u.
  reallocArray(knots, *n1 + 5);
  reallocArray(x, *n1 + 1);
  reallocArray(y, *n1 + 1);
  if (dim == 3) reallocArray(z, *n1 + 1);
  std::memcpy(*knots, K, (*n1 + 4) * sizeof(double));
  (*knots)[*n1 + 4] = u;
  std::memcpy(*x, X, (*n1 + 1) * sizeof(double));
  std::memcpy(*y, Y, (*n1 + 1) * sizeof(double));
  if (dim == 3) std::memcpy(*z, Z, (*n1 + 1) * sizeof(double));
  std::free(K);
  std::free(X);
  std::free(Y);
  std::free(Z);
}

SplineCurve* duplicate(const SplineCurve* c) {
  SplineCurve* d = curve_new(c->dim, c->lastIndex, nullptr);
  curve_copy(c, d);
  return d;
}

// Splits an open copy at u and keeps the requested piece in place; u at or beyond
// the domain ends keeps the curve whole.
void keepPiece(SplineCurve* c, double u, bool keepSecond) {
  const int n = c->lastIndex;
  if (u <= c->knots[3] || u >= c->knots[n + 1]) return;
  const int k = find_span(c->knots, u, 3, n + 1);
  double *k2, *x2, *y2, *z2;
  int n1 = 0, n2 = 0;
  splitArrays(k, c->dim, n, u, &c->knots, &c->x, &c->y, &c->z, &k2, &x2, &y2, &z2, &n1, &n2);
  if (keepSecond) {
    std::free(c->knots);
    std::free(c->x);
    std::free(c->y);
    std::free(c->z);
    c->knots = k2;
    c->x = x2;
    c->y = y2;
    c->z = c->dim == 3 ? z2 : nullptr;
    c->lastIndex = n2;
  } else {
    std::free(k2);
    std::free(x2);
    std::free(y2);
    std::free(z2);
    c->lastIndex = n1;
  }
}

}  // namespace

void knot_insert_points(int dim, int n, int r, double u, int s, int k, const double* knots, const double* inX,
                        const double* inY, const double* inZ, double* outX, double* outY, double* outZ,
                        int closed) {
  insertCoordinate(n, r, u, s, k, knots, inX, outX, closed);
  insertCoordinate(n, r, u, s, k, knots, inY, outY, closed);
  if (dim == 3) insertCoordinate(n, r, u, s, k, knots, inZ, outZ, closed);
}

int knot_insert_arrays(const double* knotsIn, double* knotsOut, int dim, int* n, int r, double u, int k,
                       const double* inX, const double* inY, const double* inZ, double* outX, double* outY,
                       double* outZ, int closed) {
  const int nn = *n;
  if (u == knotsIn[3] || u == knotsIn[nn + 1]) {
    warn("Warning: Endpoint knot already has maximal multiplicity.\n");
    if (knotsOut != knotsIn) std::memmove(knotsOut, knotsIn, (nn + 5) * sizeof(double));
    if (outX != inX) std::memmove(outX, inX, (nn + 1) * sizeof(double));
    if (outY != inY) std::memmove(outY, inY, (nn + 1) * sizeof(double));
    if (dim == 3 && outZ != inZ) std::memmove(outZ, inZ, (nn + 1) * sizeof(double));
    return u == knotsIn[nn + 1] ? k + 1 : k;
  }
  const int s = u == knotsIn[k] ? 1 : 0;
  if (r + s > 3) r = 3 - s;
  if (r <= 0) return k - s + 1;
  knot_insert_points(dim, nn, r, u, s, k, knotsIn, inX, inY, inZ, outX, outY, outZ, closed);
  for (int i = nn + 4; i >= k + 1; --i) knotsOut[i + r] = knotsIn[i];
  if (knotsOut != knotsIn)
    for (int i = 0; i <= k; ++i) knotsOut[i] = knotsIn[i];
  for (int i = k + 1; i <= k + r; ++i) knotsOut[i] = u;
  *n = nn + r;
  if (closed) curve_periodic_end_knots(knotsOut, *n);
  return k - s + 1;
}

int curve_insert_knot(SplineCurve* c, double u, int r) {
  const int n0 = c->lastIndex;
  const int k = find_span(c->knots, u, 3, n0 + 1);
  curve_resize(c, n0 + r);
  int n = n0;
  const int index = knot_insert_arrays(c->knots, c->knots, c->dim, &n, r, u, k, c->x, c->y, c->z, c->x, c->y, c->z,
                                       c->closed);
  c->lastIndex = n;
  return index;
}

int curve_remove_knots(SplineCurve* c, int times, int index, int s) {
  const bool forced = index < 0;
  const int r = std::abs(index);
  double* U = c->knots;
  const double u = U[r];
  const int n = c->lastIndex;
  const int m = n - 2;
  auto at = [&](int i) { return c->closed ? i % m : i; };
  int first = r - 3, last = r - s;
  const int fout = (2 * r - s - 3) / 2;
  Point3d temp[16];
  int t = 0;
  for (; t < times; ++t) {
    const int off = first - 1;
    if (off < 0 || last + 1 > n || last + 1 - off >= 16) break;
    temp[0] = getPoint(c, off);
    temp[last + 1 - off] = getPoint(c, last + 1);
    int i = first, j = last, ii = 1, jj = last - off;
    while (j - i > t) {
      const double di = U[i + 4 + t] - U[i];
      const double dj = U[j + 4] - U[j - t];
      const double ai = di != 0 ? (u - U[i]) / di : 0;
      const double aj = dj != 0 ? (u - U[j - t]) / dj : 0;
      temp[ii] = ai != 0 ? combine(1 / ai, getPoint(c, i), -(1 - ai) / ai, temp[ii - 1]) : Point3d();
      temp[jj] = (1 - aj) != 0 ? combine(1 / (1 - aj), getPoint(c, j), -aj / (1 - aj), temp[jj + 1]) : Point3d();
      ++i;
      ++ii;
      --j;
      --jj;
    }
    if (!forced) {
      Point3d test;
      if (j - i < t) {
        test = combine(1, temp[ii - 1], -1, temp[jj + 1]);
      } else {
        const double di = U[i + t + 4] - U[i];
        const double ai = di != 0 ? (u - U[i]) / di : 0;
        test = combine(ai, temp[ii + t + 1], 1 - ai, temp[ii - 1]);
        test = combine(1, test, -1, getPoint(c, i));
      }
      if (norm3(test) > kRemovalTolerance) break;
    }
    i = first;
    j = last;
    while (j - i > t) {
      setPoint(c, at(i), temp[i - off]);
      setPoint(c, at(j), temp[j - off]);
      ++i;
      --j;
    }
    --first;
    ++last;
  }
  if (t == 0) return 0;
  for (int k = r + 1; k <= n + 4; ++k) U[k - t] = U[k];
  int i = fout, j = fout;
  for (int k = 1; k < t; ++k) {
    if (k % 2 == 1)
      ++i;
    else
      --j;
  }
  for (int k = i + 1; k <= n; ++k) {
    setPoint(c, j, getPoint(c, k));
    ++j;
  }
  c->lastIndex = n - t;
  if (c->closed) {
    curve_periodic_end_knots(c->knots, c->lastIndex);
    copyFirstThreeToEnd(c);
  }
  const int nn = c->lastIndex;
  reallocArray(&c->knots, nn + 5);
  reallocArray(&c->x, nn + 1);
  reallocArray(&c->y, nn + 1);
  if (c->dim == 3) reallocArray(&c->z, nn + 1);
  return t;
}

int curve_remove_knot_once(SplineCurve* c, int index) {
  const bool forced = index < 0;
  const int r = std::abs(index);
  const double* U = c->knots;
  const double u = U[r];
  const int n = c->lastIndex;
  if (r < 4 || r > n) return 0;
  const double d1 = U[r + 1] - U[r - 3], d2 = U[r + 3] - U[r - 1];
  const double a1 = d1 != 0 ? (u - U[r - 3]) / d1 : 0;
  const double a2 = d2 != 0 ? (u - U[r - 1]) / d2 : 0;
  const Point3d Q1 = a1 != 0 ? combine(1 / a1, getPoint(c, r - 3), -(1 - a1) / a1, getPoint(c, r - 4)) : Point3d();
  const Point3d Q2 =
      (1 - a2) != 0 ? combine(1 / (1 - a2), getPoint(c, r - 1), -a2 / (1 - a2), getPoint(c, r)) : Point3d();
  if (!forced) {
    const double d3 = U[r + 2] - U[r - 2];
    const double a3 = d3 != 0 ? (u - U[r - 2]) / d3 : 0;
    const Point3d diff = combine(1, combine(a3, Q2, 1 - a3, Q1), -1, getPoint(c, r - 2));
    const double sum = std::fabs(diff.v[0]) + std::fabs(diff.v[1]) + std::fabs(diff.v[2]);
    if (sum > kRemovalTolerance) {
      const Point3d base = getPoint(c, r - 4);
      Point3d dir = combine(1, getPoint(c, r), -1, base);
      const double len = norm3(dir);
      if (len != 0 && len != 1)
        for (double& v : dir.v) v /= len;
      for (const Point3d* q : {&Q1, &Q2}) {
        const Point3d w = combine(1, *q, -1, base);
        const double dot = w.v[0] * dir.v[0] + w.v[1] * dir.v[1] + w.v[2] * dir.v[2];
        const Point3d perp = combine(1, w, -dot, dir);
        if (std::fabs(perp.v[0]) + std::fabs(perp.v[1]) + std::fabs(perp.v[2]) > kRemovalTolerance) return 0;
      }
    }
  }
  const int m = n - 2;
  auto at = [&](int i) { return c->closed ? i % m : i; };
  for (int k = r; k < n + 4; ++k) c->knots[k] = c->knots[k + 1];
  setPoint(c, at(r - 3), Q1);
  setPoint(c, at(r - 1), Q2);
  for (int k = r - 2; k < n; ++k) setPoint(c, k, getPoint(c, k + 1));
  c->lastIndex = n - 1;
  if (c->closed) {
    curve_periodic_end_knots(c->knots, c->lastIndex);
    copyFirstThreeToEnd(c);
  }
  reallocArray(&c->knots, n + 4);
  reallocArray(&c->x, n);
  reallocArray(&c->y, n);
  if (c->dim == 3) reallocArray(&c->z, n);
  return 1;
}

void curve_split_arrays(int k, int dim, int n, double u, double** knots, double** x, double** y, double** z,
                        double** knots2, double** x2, double** y2, double** z2) {
  int n1 = 0, n2 = 0;
  std::free(*knots2);
  std::free(*x2);
  std::free(*y2);
  if (dim == 3) std::free(*z2);
  splitArrays(k, dim, n, u, knots, x, y, z, knots2, x2, y2, z2, &n1, &n2);
}

SplineCurve* curve_split(SplineCurve* c, double u, CurveList* list) {
  if (c->closed) {
    warn("Can't split closed curves.\n");
    return nullptr;
  }
  const int n = c->lastIndex;
  const int k = find_span(c->knots, u, 3, n + 1);
  SplineCurve* second = curve_new(c->dim, n + 4, list);
  int n1 = 0, n2 = 0;
  std::free(second->knots);
  std::free(second->x);
  std::free(second->y);
  std::free(second->z);
  splitArrays(k, c->dim, n, u, &c->knots, &c->x, &c->y, &c->z, &second->knots, &second->x, &second->y,
              &second->z, &n1, &n2);
  if (c->dim != 3) second->z = nullptr;
  c->lastIndex = n1;
  second->lastIndex = n2;
  return second;
}

SplineCurve* curve_segment(const SplineCurve* c, double u0, double u1, CurveList* list) {
  SplineCurve* seg = duplicate(c);
  seg->closed = 0;
  keepPiece(seg, u0, true);
  keepPiece(seg, u1, false);
  if (list) list_push(seg, list);
  return seg;
}

void curve_join(SplineCurve* a, const SplineCurve* b) {
  if (a->closed || b->closed) {
    warn("Can't join closed curves.\n");
    return;
  }
  if (a->dim != b->dim) {
    warn("Can't join curves of different dimensions.\n");
    return;
  }
  const int na = a->lastIndex, nb = b->lastIndex;
  curve_resize(a, na + nb);
  const double shift = a->knots[na + 1] - b->knots[3];
  for (int i = 4; i <= nb + 4; ++i) a->knots[na + i] = b->knots[i] + shift;
  const Point3d joint = combine(0.5, getPoint(a, na), 0.5, getPoint(b, 0));
  for (int i = 1; i <= nb; ++i) setPoint(a, na + i, getPoint(b, i));
  setPoint(a, na, joint);
  curve_remove_knots(a, 3, na + 3, 3);
}

void curve_chain(SplineCurve* a, SplineCurve* b) {
  if (a->closed || b->closed) {
    warn("Can't chain closed curves.\n");
    return;
  }
  if (a->dim != b->dim) {
    warn("Can't chain curves of different dimensions.\n");
    return;
  }
  double pa[3] = {0, 0, 0}, pb[3] = {0, 0, 0};
  curve_eval(a, a->knots[a->lastIndex + 1], pa);
  curve_eval(b, b->knots[3], pb);
  const double v[3] = {pa[0] - pb[0], pa[1] - pb[1], a->dim == 3 ? pa[2] - pb[2] : 0};
  curve_translate(b, v);
  curve_join(a, b);
}

void curve_open(SplineCurve* c) {
  if (!c->closed) {
    warn("Warning: Curve is already open.\n");
    return;
  }
  const int n = c->lastIndex;
  const int dim = c->dim;
  const double d = c->knots[3], e = c->knots[n + 1];
  double* T[3] = {heapArray(n + 6), heapArray(n + 6), dim == 3 ? heapArray(n + 6) : nullptr};
  knot_insert_points(dim, n, 2, d, 1, 3, c->knots, c->x, c->y, c->z, T[0], T[1], T[2], 0);
  for (double* a : T)
    if (a) std::memmove(a, a + 2, (n + 1) * sizeof(double));
  for (int i = 0; i <= 3; ++i) c->knots[i] = d;
  knot_insert_points(dim, n, 3, e, 0, n, c->knots, T[0], T[1], T[2], T[0], T[1], T[2], 0);
  std::memcpy(c->x, T[0], (n + 1) * sizeof(double));
  std::memcpy(c->y, T[1], (n + 1) * sizeof(double));
  if (dim == 3) std::memcpy(c->z, T[2], (n + 1) * sizeof(double));
  for (int i = n + 1; i <= n + 4; ++i) c->knots[i] = e;
  c->closed = 0;
  for (double* a : T) std::free(a);
}

void curve_close(SplineCurve* c) {
  if (c->closed) {
    warn("Warning: Curve is already closed.\n");
    return;
  }
  const int n = c->lastIndex;
  double* k = c->knots;
  curve_periodic_end_knots(k, n);
  const double a1 = (k[3] - k[2]) / (k[4] - k[2]);
  const Point3d A = combine(1 / (1 - a1), getPoint(c, 0), -a1 / (1 - a1), getPoint(c, 1));
  const double a2 = (k[3] - k[2]) / (k[5] - k[2]);
  setPoint(c, 1, combine(1 / (1 - a2), getPoint(c, 1), -a2 / (1 - a2), getPoint(c, 2)));
  const double a3 = (k[3] - k[1]) / (k[4] - k[1]);
  setPoint(c, 0, combine(1 / (1 - a3), A, -a3 / (1 - a3), getPoint(c, 1)));
  const double b1 = (k[n + 1] - k[n]) / (k[n + 2] - k[n]);
  const Point3d B = combine(1 / b1, getPoint(c, n), -(1 - b1) / b1, getPoint(c, n - 1));
  const double b2 = (k[n + 1] - k[n - 1]) / (k[n + 2] - k[n - 1]);
  setPoint(c, n - 1, combine(1 / b2, getPoint(c, n - 1), -(1 - b2) / b2, getPoint(c, n - 2)));
  const double b3 = (k[n + 1] - k[n]) / (k[n + 3] - k[n]);
  setPoint(c, n, combine(1 / b3, B, -(1 - b3) / b3, getPoint(c, n - 1)));
  c->closed = 1;
}

void curve_splice(SplineCurve* piece, SplineCurve* target, double a, double b, int* first, int* last) {
  const bool pieceClosed = piece->closed != 0;
  const bool targetClosed = target->closed != 0;
  if (pieceClosed) curve_open(piece);
  if (a > b && targetClosed) {
    SplineCurve* seg = curve_segment(target, b, a, nullptr);
    *first = seg->lastIndex + 1;
    *last = 3;
    curve_join(seg, piece);
    curve_close(seg);
    curve_copy(seg, target);
    curve_free(seg);
    if (pieceClosed) curve_close(piece);
    return;
  }
  if (a > b) {
    const double t = a;
    a = b;
    b = t;
  }
  SplineCurve* copy = duplicate(target);
  SplineCurve* head = curve_segment(target, target->knots[3], a, nullptr);
  *first = head->lastIndex + 1;
  curve_join(head, piece);
  *last = head->lastIndex + 1;
  SplineCurve* tail = curve_segment(copy, b, copy->knots[copy->lastIndex + 1], nullptr);
  curve_join(head, tail);
  curve_copy(head, target);
  if (targetClosed) {
    target->closed = 0;
    curve_close(target);
  }
  if (pieceClosed) curve_close(piece);
  curve_free(head);
  curve_free(tail);
  curve_free(copy);
}
