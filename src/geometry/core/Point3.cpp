#include "geometry/core/Point3.h"

#include "platform/afx/CArchive.h"

void CPoint3::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << x << y << z;
    return;
  }
  double v[3];
  ar >> v[0] >> v[1] >> v[2];
  x = v[0];
  y = v[1];
  z = v[2];
}

CArchive& operator<<(CArchive& ar, const CPoint3& p) { return ar << p.x << p.y << p.z; }

CArchive& operator>>(CArchive& ar, CPoint3& p) {
  p.Serialize(ar);
  return ar;
}
