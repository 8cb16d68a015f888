#pragma once
// One element of a display list as the scene model keeps it, so that callers and
// tests can inspect what was drawn.
#include <vector>

#include "geometry/core/Point3.h"
#include "platform/afx/CString.h"
#include "suite/PLOTKIT/GDrawParams.h"

// Asked by a point set for the text of its point `index`.
using GPointsetCallBack = int (*)(void* data, int index, CString& text);

struct GElement {
  long Id = 0;
  GDrawParams Params;
  void* AppData = nullptr;
  std::vector<CPoint3> Points;  // a point element holds one, a line two
  double Size = 0.0;            // marker size of a point
  CString Text;
  bool Hidden = false;
  bool Selected = false;
  bool Hilit = false;
  bool TextHidden[4] = {};
  // Point clouds: a normal and a colour for each point.
  std::vector<CPoint3> Normals;
  std::vector<COLORREF> Colors;
  GPointsetCallBack Callback = nullptr;  // point sets
  const void* Object = nullptr;          // not owned: an SPC chart or picture shown at Points[0]
  int Large = 0;                         // a picture drawn large
};
