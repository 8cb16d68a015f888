#pragma once
// How a command asks for one graphics element; the program turns it into the display
// library's draw parameters (see CVTXpart_program::TranslateDrawRequest).
#include "geometry/core/Point3.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;

struct CGraphicsDrawRequest {
  CVTXcommand* Owner = nullptr;  // becomes the element's application id
  COLORREF Color = 0;
  BYTE HighlightOnce = 0;        // consumed by the translation
  int List = 0;                  // display list
  int Width = 0;
  DWORD Flags = 0;               // bits 32 and 64: vision overlay
  int Type = 0;                  // element type (1 to 36)
};

// The deviations of the feature labelled last: measured minus nominal position, and
// size, second size (or angle) and the deviation along the feature's vector.
struct LabelDeviationRecord {
  CPoint3 Vector;
  double Scalars[4] = {};  // [0] and [1] the feature's items, [3] along its vector
};
