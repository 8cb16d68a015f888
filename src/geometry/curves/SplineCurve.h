#pragma once

// Cubic B-spline curves in the plane or in space, and lists that release the
// curves of one computation together.
//
// A curve with n = lastIndex has control points 0..n and n + 5 knots; its domain is
// [knots[3], knots[n+1]]. Open curves are clamped (four equal knots at each end).
// Closed curves are periodic with period d = knots[n+1] - knots[3]: their end knots
// follow from the interior ones (knots[2] = knots[n] - d, ..., knots[n+4] =
// knots[6] + d) and control points n-2, n-1, n repeat points 0, 1, 2.
//
// Arrays live on the C heap; a curve owns its arrays. Not reentrant (span cache and
// evaluation scratch are process-wide).

struct SplineCurve {
  int dim = 2;          // 2 or 3; z exists only for 3
  int lastIndex = 0;
  double* knots = nullptr;   // lastIndex + 5
  double* x = nullptr;       // lastIndex + 1 each
  double* y = nullptr;
  double* z = nullptr;
  int closed = 0;
};

struct CurveListNode {
  CurveListNode* next = nullptr;
  void* value = nullptr;
};

// Singly linked, pushed at the front. The head is a dummy node; the end node links
// to itself. The list owns its nodes and, through curve_list_free, their curves.
struct CurveList {
  CurveListNode* head = nullptr;
  CurveListNode* end = nullptr;
  int count = 0;
};

CurveList* curve_list_new();
// The library's own list record; curve_list_free empties it but never frees it.
CurveList* curve_list_static();
int list_push(void* value, CurveList* list);
SplineCurve* curve_new(int dim, int lastIndex, CurveList* list);
// Takes the arrays as they are (z only for dim 3); curve_free releases them.
SplineCurve* curve_wrap(int dim, int lastIndex, double* knots, double* x, double* y, double* z);
void curve_free(SplineCurve* curve);
void curve_resize(SplineCurve* curve, int lastIndex);
// Same dimension required; the target is resized when its lastIndex differs.
void curve_copy(const SplineCurve* source, SplineCurve* target);
// Without a curve: drops the front entry. A curve not in the list is left alone.
void curve_list_remove(SplineCurve* curve, CurveList* list);
void curve_list_free(CurveList* list);

// Point at t into out[0..dim-1]. Open curves clamp t to the domain; closed ones wrap.
void curve_eval(const SplineCurve* curve, double t, double* out);
// dC/dt at t; every curve is treated as open.
void curve_tangent(const SplineCurve* curve, double t, double* out);
void curve_eval_closed(int dim, int lastIndex, const double* x, const double* y, const double* z,
                       const double* knots, double t, double* outX, double* outY, double* outZ);

void curve_translate(SplineCurve* curve, const double* v);
// rows: r0, r1, r2 of a 3 x 3 matrix; dim 2 uses its upper-left 2 x 2 block.
void curve_rotate(SplineCurve* curve, double** rows);
// Reverses the control points only; the knots stay as they are.
void curve_reverse(SplineCurve* curve);
// Moves the start of the domain to u: an open curve shifts its knots; a closed curve
// moves its seam to u.
void curve_set_start(SplineCurve* curve, double u);

// The periodic end knots of a closed curve from its interior knots.
void curve_periodic_end_knots(double* knots, int lastIndex);
