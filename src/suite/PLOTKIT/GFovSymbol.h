#pragma once
// The field-of-view symbol of a vision camera: a rectangle with its size marks.
#include "platform/afx/WinTypes.h"

struct GFovSymbol {
  int Id = -99;
  int Flags = 0;
  int Reserved = 0;
  double Corners[12] = {};  // four corners as x, y, z: (-X,-Y), (+X,-Y), (+X,+Y), (-X,+Y)
  double Sizes[4] = {};
  COLORREF Colors[4] = {};
};
