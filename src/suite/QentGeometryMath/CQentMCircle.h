#pragma once

#include "suite/QentGeometryMath/CQentMVector.h"

class CQentMCircle {
 public:
  CQentMPoint m_center;
  CQentMUnitVector m_axis;
  double m_radius = 0.0;

  CQentMCircle() = default;
  virtual ~CQentMCircle() = default;
};
