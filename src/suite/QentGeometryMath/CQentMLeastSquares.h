#pragma once

// Least-squares circle in space. After Compute, m_maxDeviation - m_minDeviation is the
// form range of the fit (radial deviations of the points from the circle).

#include <vector>

#include "suite/QentGeometryMath/CQentMCircle.h"

class CQentMLeastSquares {
 public:
  double m_maxDeviation = 0.0;
  double m_minDeviation = 0.0;
  double m_rms = 0.0;

  CQentMLeastSquares() = default;
  virtual ~CQentMLeastSquares() = default;

  // False for fewer than three points, collinear points or a fit that fails.
  bool Compute(const std::vector<CQentMPoint>& points, CQentMCircle& circle);
};
