#include "geometry/core/Point3.h"
#include "geometry/core/VariantDoubles.h"

BOOL CPoint3::ToVariant(VARIANT* out) const { return DoublesToVariant(GetXYZ(), 3, out); }

BOOL CPoint3::FromVariant(VARIANT in) {
  double v[3];
  if (!DoublesFromVariant(in, 3, v)) return FALSE;
  *this = v;
  return TRUE;
}
