#include "suite/VTXSFit/VTXSFit.h"

#include <cmath>
#include <vector>

#include "geometry/primitives/CMFit.h"

namespace {

std::vector<CMPoint> Rows(int n, int dimension, double** points) {
  std::vector<CMPoint> pts;
  pts.reserve(n);
  for (int i = 0; i < n; ++i) pts.emplace_back(points[i][0], points[i][1], dimension >= 3 ? points[i][2] : 0.0);
  return pts;
}

double MeanRadius(int n, const double* radii, bool compensate) {
  if (!compensate || !radii || n <= 0) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += radii[i];
  return sum / n;
}

void Store(double* out, const double* in) {
  for (int i = 0; i < 3; ++i) out[i] = in[i];
}

bool Finite(const CDSFitVals& v) {
  for (double d : {v.m_point[0], v.m_point[1], v.m_point[2], v.m_vector[0], v.m_vector[1], v.m_vector[2], v.m_radius1})
    if (!std::isfinite(d)) return false;
  return true;
}

}  // namespace

int DSFit(int approximation, int& kind, CDSFitOptions options, int n, int dimension, double** points,
          double** vectors, CDSFitVals& vals, double* radii, int* constraints, void*) {
  if (!points || n <= 0 || dimension < 2 || dimension > 3) return DSFIT_ERR_TOO_FEW;
  if (approximation != DSFIT_LEAST_SQUARES) return DSFIT_ERR_UNSUPPORTED;
  const bool compensate = options.flags[CDSFitOptions::COMPENSATE] != 0;
  const double r = MeanRadius(n, radii, compensate);
  const std::vector<CMPoint> pts = Rows(n, dimension, points);
  CDSFitVals out = vals;
  CMFit fit;
  switch (kind) {
    case DSFIT_LINE_2D:
    case DSFIT_LINE_3D: {
      CMLine line(CMPoint(0, 0, 0), CMVector(0, 0, 1));
      if (!fit.fitLine(pts, line)) return n < 2 ? DSFIT_ERR_TOO_FEW : DSFIT_ERR_DEGENERATE;
      Store(out.m_point, line.origin().xyz());
      Store(out.m_vector, line.unitDirection().xyz());
      break;
    }
    case DSFIT_PLANE: {
      CMPlane plane;
      if (!fit.fitPlane(pts, plane)) return n < 3 ? DSFIT_ERR_TOO_FEW : DSFIT_ERR_DEGENERATE;
      CMPoint origin = plane.origin();
      CMVector normal = plane.normal();
      // The normal points to the probe side of the hits when vectors are given.
      if (vectors) {
        double s = 0.0;
        for (int i = 0; i < n; ++i) s += CMVector::dot(normal.xyz(), vectors[i]);
        if (s < 0.0) normal = -normal;
      }
      origin -= normal * r;
      Store(out.m_point, origin.xyz());
      Store(out.m_vector, normal.xyz());
      break;
    }
    case DSFIT_CIRCLE: {
      CMCircle circle(CMPoint(), CMVector(), 0.0);
      if (!fit.fitCircle(pts, circle)) return n < 3 ? DSFIT_ERR_TOO_FEW : DSFIT_ERR_DEGENERATE;
      Store(out.m_point, circle.centre().xyz());
      Store(out.m_vector, circle.normal().xyz());
      out.m_radius1 = circle.diameter() / 2.0 - r;
      break;
    }
    case DSFIT_SPHERE: {
      CMSphere sphere;
      if (!fit.fitSphere(pts, sphere)) return n < 4 ? DSFIT_ERR_TOO_FEW : DSFIT_ERR_DEGENERATE;
      Store(out.m_point, sphere.centre().xyz());
      out.m_radius1 = sphere.radius() - r;
      break;
    }
    default:
      return DSFIT_ERR_UNSUPPORTED;
  }
  if (!Finite(out)) return DSFIT_ERR_DEGENERATE;
  out.m_maxDeviation = fit.largest();
  out.m_minDeviation = fit.smallest();
  out.m_form = fit.largest() - fit.smallest();
  vals = out;
  (void)constraints;
  return 0;
}

int IN_OUT(int n, int dimension, double** points, double** vectors, void*) {
  if (!points || !vectors || n <= 0) return 0;
  const std::vector<CMPoint> pts = Rows(n, dimension, points);
  CMPoint centroid;
  for (const CMPoint& p : pts) centroid += p;
  centroid /= static_cast<double>(n);
  double s = 0.0;
  for (int i = 0; i < n; ++i) {
    const double v[3] = {vectors[i][0], vectors[i][1], dimension >= 3 ? vectors[i][2] : 0.0};
    const CMVector out(centroid, pts[i]);
    s += CMVector::dot(out.xyz(), v);
  }
  // Hits of a hole carry vectors that point back towards its centre.
  return s < 0.0 ? 1 : 0;
}

int Circle2D(int n, double** points, double**, double* centre, double* radius, int approximation) {
  if (!points || !centre || !radius || n < 3 || approximation != DSFIT_LEAST_SQUARES) return -1;
  std::vector<CMPoint> pts = Rows(n, 2, points);
  CMFit fit;
  CMCircle circle(CMPoint(), CMVector(), 0.0);
  if (!fit.fitCircle(pts, circle)) return -1;
  if (!std::isfinite(circle.diameter()) || !(circle.diameter() > 0.0)) return -1;
  centre[0] = circle.centre().x;
  centre[1] = circle.centre().y;
  *radius = circle.diameter() / 2.0;
  return 0;
}

void Mzero(int rows, int cols, double** m) {
  if (!m) return;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) m[i][j] = 0.0;
}

void Mcopy(int rows, int cols, double** source, double** destination) {
  if (!source || !destination) return;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) destination[i][j] = source[i][j];
}
