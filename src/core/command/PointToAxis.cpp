#include "core/command/PointToAxis.h"

#include "geometry/core/Transform.h"

namespace {
// The frame whose Z axis is the normalised direction and whose origin is the axis origin.
CTransform AxisFrame(CPoint3 origin, CPoint3 axis) { return CTransform(axis, origin, 0); }
}  // namespace

int DropPointOnAxis(CVTXpart_program*, CPoint3 point, CPoint3 origin, CPoint3 axis, CPoint3& foot,
                    CPoint3& direction) {
  const CTransform frame = AxisFrame(origin, axis);
  CPoint3 local = frame.go_trans(point);
  local.x = local.y = 0.0;
  foot = frame.out_trans(local);
  direction = axis;
  return 1;
}

double OffsetFromAxisPlane(CPoint3 point, CPoint3 origin, CPoint3 axis, CPoint3 reference) {
  CTransform frame = AxisFrame(origin, axis);
  frame.RotateToVector(reference, 0);
  return frame.go_trans(point).y;
}
