#include "core/settings/ViewBarState.h"

#include "platform/afx/CArchive.h"

namespace {

void Rect(CArchive& ar, RECT& r) {
  if (ar.IsStoring()) ar << static_cast<int>(r.left) << static_cast<int>(r.top) << static_cast<int>(r.right) << static_cast<int>(r.bottom);
  else {
    int v[4];
    ar >> v[0] >> v[1] >> v[2] >> v[3];
    r.left = v[0];
    r.top = v[1];
    r.right = v[2];
    r.bottom = v[3];
  }
}

void Pair(CArchive& ar, int& a, int& b) {
  if (ar.IsStoring()) ar << a << b;
  else ar >> a >> b;
}

void Point(CArchive& ar, POINT& p) {
  int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  Pair(ar, x, y);
  p.x = x;
  p.y = y;
}

void Size(CArchive& ar, SIZE& s) {
  int x = static_cast<int>(s.cx), y = static_cast<int>(s.cy);
  Pair(ar, x, y);
  s.cx = x;
  s.cy = y;
}

void Int(CArchive& ar, int& v) {
  if (ar.IsStoring()) ar << v;
  else ar >> v;
}

}  // namespace

void CViewBarState::Serialize(CArchive& ar) {
  int version = 2;
  Int(ar, version);
  if (version >= 1) {
    Int(ar, hidden);
    Int(ar, maximised);
    Int(ar, dockedBefore);
    Int(ar, dockBarId);
    Rect(ar, saved);
  }
  if (version >= 2) {
    Int(ar, placementFlags);
    Point(ar, maxPosition);
    Point(ar, minPosition);
    Rect(ar, normalPosition);
    Int(ar, showCommand);
    Size(ar, horizontal);
    Size(ar, vertical);
    Size(ar, floating);
  }
}
