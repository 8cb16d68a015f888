// Polylines as a CAD file or a command holds them: vertices, bulges, the closed flag
// and the normal, read through the archive, then walked segment by segment.
#include <algorithm>

#include "cad/CPolyLine.h"
#include "fuzz/FuzzSupport.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPolyLine line;
  try {
    CMemFile mem(const_cast<BYTE*>(data), static_cast<UINT>(size), 0);
    CArchive ar(&mem, CArchive::load);
    line.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  line.GetLength();
  const int segments = std::min(line.GetSegmentCount(), 64);
  for (int i = 0; i < segments; ++i) {
    CPoint3 a, b, centre, r0, r1;
    double radius = 0, distance = 0;
    line.GetSegment(i, &a, &b);
    if (line.IsArc(i)) line.GetSegmentArc(i, &centre, &radius, &r0, &r1);
    line.GetSegmentLength(i);
    line.ClosestPointOnSegment(i, CPoint3(1, 2, 3), &distance, 0.0, 1.0);
    line.InterpolateSegment(i, 0.5, &a, &b);
  }
  CPoint3 point, direction;
  line.Interpolate(0.25, &point, &direction);
  CPolyLine copy;
  copy.Copy(line);
  copy.IsEqual(line);
  return 0;
}
