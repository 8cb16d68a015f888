#include "geometry/primitives/CMDirection.h"

#include <cmath>

bool CMDirection::isPerpendicular(const CMVector& w, double tol) const {
  double b[3] = {w.x, w.y, w.z};
  normalize(b, b);
  return std::fabs(dot(&x, b)) < tol;
}

bool CMDirection::isParallel(const CMVector& w, double tol) const {
  double b[3] = {w.x, w.y, w.z};
  normalize(b, b);
  return 1.0 - std::fabs(dot(&x, b)) < tol;
}
