#pragma once
// A pair of parameter ranges on a surface.
#include "platform/afx/CObject.h"

class CUVRange : public CObject {
 public:
  double UStart = 0.1;
  double UEnd = 0.9;
  double VStart = 0.1;
  double VEnd = 0.9;
};
