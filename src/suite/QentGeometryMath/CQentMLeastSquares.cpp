#include "suite/QentGeometryMath/CQentMLeastSquares.h"

#include <cmath>

#include "geometry/primitives/CMFit.h"

bool CQentMLeastSquares::Compute(const std::vector<CQentMPoint>& points, CQentMCircle& circle) {
  m_maxDeviation = m_minDeviation = m_rms = 0.0;
  if (points.size() < 3) return false;
  std::vector<CMPoint> pts;
  pts.reserve(points.size());
  for (const CQentMPoint& p : points) pts.emplace_back(p.m_xyz);
  CMFit fit;
  CMCircle result(CMPoint(), CMVector(), 0.0);
  if (!fit.fitCircle(pts, result)) return false;
  const double r = result.diameter() / 2.0;
  if (!(r > 0.0) || !std::isfinite(r) || !result.normal().isNonZero()) return false;
  double sumSq = 0.0;
  for (const CMPoint& p : pts) {
    const CMLine axis(result.centre(), result.normal());
    const double e = p.distance(CMPoint::project(p, axis)[0]) - r;
    sumSq += e * e;
  }
  m_maxDeviation = fit.largest();
  m_minDeviation = fit.smallest();
  m_rms = std::sqrt(sumSq / pts.size());
  circle.m_center = CQentMPoint(result.centre().xyz());
  circle.m_axis = CQentMUnitVector(result.normal().xyz());
  circle.m_radius = r;
  return true;
}
