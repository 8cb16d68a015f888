#include "geometry/curves/SplineCurve.h"

#include <cstdlib>
#include <cstring>

#include "geometry/curves/CurveKnots.h"
#include "geometry/numeric/bspline.h"

namespace {

double* heapArray(int n) { return static_cast<double*>(std::calloc(n > 0 ? n : 1, sizeof(double))); }

void resizeArray(double** a, int oldN, int n) {
  double* p = static_cast<double*>(std::realloc(*a, (n > 0 ? n : 1) * sizeof(double)));
  if (!p) return;  // the old block stays valid
  for (int i = oldN; i < n; ++i) p[i] = 0;
  *a = p;
}

CurveList g_staticList;

CurveList* initList(CurveList* list) {
  list->head = new CurveListNode;
  list->end = new CurveListNode;
  list->end->next = list->end;
  list->head->next = list->end;
  list->count = 0;
  return list;
}

// Closed-curve evaluation scratch: the de Boor values of one coordinate.
double g_closedScratch[4];

double deboorClosed(int k, const double* P, int m, const double* knots, double t) {
  for (int i = 0; i < 4; ++i) g_closedScratch[i] = P[(k - 3 + i) % m];
  for (int r = 1; r <= 3; ++r) {
    for (int j = k; j >= k - 3 + r; --j) {
      const double den = knots[j + 4 - r] - knots[j];
      const double a = den != 0 ? (knots[j + 4 - r] - t) / den : 0;
      g_closedScratch[j - k + 3] = a * g_closedScratch[j - k + 2] + (1 - a) * g_closedScratch[j - k + 3];
    }
  }
  return g_closedScratch[3];
}

}  // namespace

CurveList* curve_list_new() { return initList(new CurveList); }

CurveList* curve_list_static() {
  if (!g_staticList.head) initList(&g_staticList);
  return &g_staticList;
}

int list_push(void* value, CurveList* list) {
  CurveListNode* node = new CurveListNode;
  node->value = value;
  node->next = list->head->next;
  list->head->next = node;
  return ++list->count;
}

SplineCurve* curve_new(int dim, int lastIndex, CurveList* list) {
  SplineCurve* c = new SplineCurve;
  c->dim = dim;
  c->lastIndex = lastIndex;
  c->knots = heapArray(lastIndex + 5);
  c->x = heapArray(lastIndex + 1);
  c->y = heapArray(lastIndex + 1);
  c->z = dim == 3 ? heapArray(lastIndex + 1) : nullptr;
  if (list) list_push(c, list);
  return c;
}

SplineCurve* curve_wrap(int dim, int lastIndex, double* knots, double* x, double* y, double* z) {
  SplineCurve* c = new SplineCurve;
  c->dim = dim;
  c->lastIndex = lastIndex;
  c->knots = knots;
  c->x = x;
  c->y = y;
  c->z = dim == 3 ? z : nullptr;
  return c;
}

void curve_free(SplineCurve* curve) {
  if (!curve) return;
  std::free(curve->knots);
  std::free(curve->x);
  std::free(curve->y);
  if (curve->dim == 3) std::free(curve->z);
  delete curve;
}

void curve_resize(SplineCurve* curve, int lastIndex) {
  const int old = curve->lastIndex;
  curve->lastIndex = lastIndex;
  resizeArray(&curve->knots, old + 5, lastIndex + 5);
  resizeArray(&curve->x, old + 1, lastIndex + 1);
  resizeArray(&curve->y, old + 1, lastIndex + 1);
  if (curve->dim == 3) resizeArray(&curve->z, old + 1, lastIndex + 1);
}

void curve_copy(const SplineCurve* source, SplineCurve* target) {
  if (target->lastIndex != source->lastIndex) curve_resize(target, source->lastIndex);
  const int n = source->lastIndex;
  std::memcpy(target->knots, source->knots, (n + 5) * sizeof(double));
  std::memcpy(target->x, source->x, (n + 1) * sizeof(double));
  std::memcpy(target->y, source->y, (n + 1) * sizeof(double));
  if (target->dim == 3 && source->z) std::memcpy(target->z, source->z, (n + 1) * sizeof(double));
  target->closed = source->closed;
}

void curve_list_remove(SplineCurve* curve, CurveList* list) {
  if (!list || list->count == 0) return;
  CurveListNode* prev = list->head;
  CurveListNode* node = prev->next;
  if (curve) {
    while (node != list->end && node->value != curve) {
      prev = node;
      node = node->next;
    }
    if (node == list->end) return;
  }
  prev->next = node->next;
  SplineCurve* c = static_cast<SplineCurve*>(node->value);
  delete node;
  --list->count;
  curve_free(c);
}

void curve_list_free(CurveList* list) {
  if (!list) return;
  while (list->count != 0) {
    CurveListNode* node = list->head->next;
    list->head->next = node->next;
    SplineCurve* c = static_cast<SplineCurve*>(node->value);
    delete node;
    --list->count;
    curve_free(c);
  }
  if (list == &g_staticList) return;
  // The dummy head and the end node belong to the record; they go with it here so
  // that a freed list leaves nothing behind.
  delete list->head;
  delete list->end;
  delete list;
}

void curve_eval(const SplineCurve* curve, double t, double* out) {
  const int n = curve->lastIndex;
  if (curve->closed) {
    curve_eval_closed(curve->dim, n, curve->x, curve->y, curve->z, curve->knots, t, &out[0], &out[1],
                      curve->dim == 3 ? &out[2] : nullptr);
    return;
  }
  if (curve->dim == 3)
    bspline_eval3(n, curve->x, curve->y, curve->z, curve->knots, &t, &out[0], &out[1], &out[2], 0);
  else
    bspline_eval2(n, curve->x, curve->y, curve->knots, &t, &out[0], &out[1], 0);
}

void curve_tangent(const SplineCurve* curve, double t, double* out) {
  if (curve->dim == 3)
    bspline_deriv3(curve->x, curve->y, curve->z, curve->lastIndex, curve->knots, t, out);
  else
    bspline_deriv2(curve->x, curve->y, curve->lastIndex, curve->knots, t, out);
}

void curve_eval_closed(int dim, int n, const double* x, const double* y, const double* z, const double* knots,
                       double t, double* outX, double* outY, double* outZ) {
  if (n == 3) {
    *outX = x[0];
    *outY = y[0];
    if (dim == 3 && outZ) *outZ = z[0];
    return;
  }
  const double d = knots[n + 1] - knots[3];
  if (d > 0) {
    while (t < knots[3]) t += d;
    while (t >= knots[n + 1]) t -= d;
  }
  // The stored knots already carry the periodic extension at both ends, which is all
  // a span of 3..n needs.
  const int k = find_span(knots, t, 3, n + 1);
  const int m = n + 1;  // control points are stored with their repeats
  *outX = deboorClosed(k, x, m, knots, t);
  *outY = deboorClosed(k, y, m, knots, t);
  if (dim == 3 && outZ) *outZ = deboorClosed(k, z, m, knots, t);
}

void curve_translate(SplineCurve* curve, const double* v) {
  for (int i = 0; i <= curve->lastIndex; ++i) {
    curve->x[i] += v[0];
    curve->y[i] += v[1];
    if (curve->dim == 3) curve->z[i] += v[2];
  }
}

void curve_rotate(SplineCurve* curve, double** r) {
  for (int i = 0; i <= curve->lastIndex; ++i) {
    const double x = curve->x[i], y = curve->y[i];
    if (curve->dim == 3) {
      const double z = curve->z[i];
      curve->x[i] = r[0][0] * x + r[0][1] * y + r[0][2] * z;
      curve->y[i] = r[1][0] * x + r[1][1] * y + r[1][2] * z;
      curve->z[i] = r[2][0] * x + r[2][1] * y + r[2][2] * z;
    } else {
      curve->x[i] = r[0][0] * x + r[0][1] * y;
      curve->y[i] = r[1][0] * x + r[1][1] * y;
    }
  }
}

void curve_reverse(SplineCurve* curve) {
  const int n = curve->lastIndex;
  double* arrays[3] = {curve->x, curve->y, curve->dim == 3 ? curve->z : nullptr};
  for (double* a : arrays) {
    if (!a) continue;
    for (int i = 0; i <= n / 2; ++i) {
      const double t = a[i];
      a[i] = a[n - i];
      a[n - i] = t;
    }
  }
}

void curve_periodic_end_knots(double* k, int n) {
  const double d = k[n + 1] - k[3];
  k[2] = k[n] - d;
  k[1] = k[n - 1] - d;
  k[0] = k[n - 2] - d;
  k[n + 2] = k[4] + d;
  k[n + 3] = k[5] + d;
  k[n + 4] = k[6] + d;
}

namespace {

void rotateClosedStart(SplineCurve* c, int b) {
  const int n = c->lastIndex;
  const int m = n - 2;
  const double d = c->knots[n + 1] - c->knots[3];
  double* knots = static_cast<double*>(std::malloc((n + 5) * sizeof(double)));
  for (int i = 0; i <= n - 2; ++i) {
    const int j = b + i;
    knots[3 + i] = j <= n + 1 ? c->knots[j] : c->knots[j - m] + d;
  }
  curve_periodic_end_knots(knots, n);
  std::memcpy(c->knots, knots, (n + 5) * sizeof(double));
  std::free(knots);
  double* arrays[3] = {c->x, c->y, c->dim == 3 ? c->z : nullptr};
  double* tmp = static_cast<double*>(std::malloc((n + 1) * sizeof(double)));
  for (double* a : arrays) {
    if (!a) continue;
    for (int i = 0; i <= n; ++i) tmp[i] = a[(i + b - 3) % m];
    std::memcpy(a, tmp, (n + 1) * sizeof(double));
  }
  std::free(tmp);
}

}  // namespace

void curve_set_start(SplineCurve* curve, double u) {
  const int n = curve->lastIndex;
  if (!curve->closed) {
    const double shift = u - curve->knots[3];
    for (int i = 0; i <= n + 4; ++i) curve->knots[i] += shift;
    return;
  }
  const int b = find_span(curve->knots, u, 3, n + 1);
  if (curve->knots[b] == u) {
    rotateClosedStart(curve, b);
    return;
  }
  curve_open(curve);
  SplineCurve* second = curve_split(curve, u, nullptr);
  if (!second) return;
  curve_join(second, curve);
  curve_close(second);
  curve_copy(second, curve);
  curve_free(second);
}
