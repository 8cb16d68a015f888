#include "geometry/core/Intersections.h"

#include <cmath>

#include "core/helpers/VectorHelpers.h"
#include "geometry/core/Transform.h"

BOOL IntersectLineWithPlane(CPoint3 P, CPoint3 N, CPoint3 L, CPoint3 D, CPoint3* out) {
  const double c = N * D;
  if (std::fabs(c) < 1e-10) return FALSE;
  const double t = N * (P - L) / c;
  *out = L + t * D;
  return TRUE;
}

BOOL IntersectLineWithPlaneEx(CPoint3 L, CPoint3, CPoint3 D, CPoint3 P, CPoint3 N, CPoint3* out,
                              CPoint3* outVector) {
  if (!IntersectLineWithPlane(P, N, L, D, out)) return FALSE;
  *outVector = D;
  return TRUE;
}

BOOL IntersectLinesXY(CPoint3 P1, CPoint3 D1, CPoint3 P2, CPoint3 D2, CPoint3* out, CPoint3* outVector) {
  *out = CPoint3();
  const double k = D1.x * D2.y - D1.y * D2.x;
  if (std::fabs(k) <= 1e-8) return FALSE;
  const double t = ((P2.x - P1.x) * D2.y - (P2.y - P1.y) * D2.x) / k;
  out->x = P1.x + t * D1.x;
  out->y = P1.y + t * D1.y;
  out->z = 0.0;
  if (std::fabs(out->x) <= 1e-8) out->x = 0.0;
  if (std::fabs(out->y) <= 1e-8) out->y = 0.0;
  *outVector = D1.UnitCross(D2);
  return TRUE;
}

BOOL IntersectInVectorFrame(CPoint3 O, CPoint3 N, CPoint3 A, CPoint3 B, CPoint3 D, CPoint3* out,
                            CPoint3* outVector, BOOL half) {
  CTransform frame(N, O, 0);
  frame.go_trans(1, D.GetXYZ(), outVector->GetXYZ(), 0);
  if (outVector->x == 0.0 && outVector->y == 0.0) return FALSE;
  frame.RotateAboutAxis(outVector->x, outVector->y, 0);
  CPoint3 a, b;
  frame.go_trans(0, A.GetXYZ(), a.GetXYZ(), 0);
  frame.go_trans(0, B.GetXYZ(), b.GetXYZ(), 0);
  double angle = 0.0;
  CPoint3 r;
  if (!intpnt(0.0, 0.0, 0.0, 1.0, a.x, a.z, b.x, b.z, &r.x, &r.z, &angle)) return FALSE;
  r.y = half ? a.y / 2.0 : a.y;
  *outVector = N;
  frame.out_trans(0, r.GetXYZ(), out->GetXYZ(), 0);
  return TRUE;
}
