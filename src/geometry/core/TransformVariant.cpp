#include "geometry/core/Transform.h"
#include "geometry/core/VariantDoubles.h"

BOOL CTransform::ToVariant(VARIANT* out) const {
  double v[12];
  GetRecord(v);
  return DoublesToVariant(v, 12, out);
}

BOOL CTransform::FromVariant(VARIANT in) {
  double v[12];
  if (!DoublesFromVariant(in, 12, v)) return FALSE;
  SetRecord(v);
  return TRUE;
}
