#pragma once
// An open-ended set of numbered flags in 32-bit words (flag n is bit (n-1) mod 32 of
// word (n-1)/32; missing words count as 0), and the small rectangle and arc functions
// the vision trackers use.
#include <vector>

#include "geometry/core/Point3.h"
#include "platform/afx/WinTypes.h"

class CFlagWordArray {
 public:
  CFlagWordArray() = default;
  // Only flag n set; n <= 0 gives an empty array; n above 118 is refused (empty).
  static CFlagWordArray InitFlagArray(int n);
  bool IsEmpty() const;
  bool operator==(const CFlagWordArray& o) const;
  bool operator!=(const CFlagWordArray& o) const { return !(*this == o); }
  CFlagWordArray& operator|=(const CFlagWordArray& o);
  CFlagWordArray& operator&=(const CFlagWordArray& o);
  bool Intersects(const CFlagWordArray& o) const;
  // On: adds the mask's flags; off: clears them (the length stays).
  void SetFlags(const CFlagWordArray& mask, bool on);
  std::vector<DWORD> Words;
};

struct CDoubleRect {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0, z = 0;
};
CPoint3 RectCentre(const CDoubleRect& r);
bool RectIsZero(const CDoubleRect& r);
void RectClear(CDoubleRect& r);
// Whether an angle lies on the arc from start to end (radians, counterclockwise); a
// start equal to the end is a full turn.
bool AngleInArc(double start, double end, double test);
