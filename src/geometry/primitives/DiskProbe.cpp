#include "geometry/primitives/DiskProbe.h"

#include <cmath>
#include <vector>

#include "geometry/primitives/CMFit.h"
#include "geometry/primitives/CMSphere.h"
#include "geometry/primitives/PrimitiveAlgebra.h"

namespace {

constexpr int kHits = 5;

CMVector Unit(const CMVector& v) {
  CMVector u = v;
  CMVector::normalize(u.xyz(), u.xyz());
  return u;
}

bool AllFinite(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

}  // namespace

bool dfl2d(double contactDiameter, const double* hits, int count, double* centre, double* matrix) {
  if (!centre) return false;
  CMPoint c(centre);
  if (!dfl2d(contactDiameter, hits, count, c, matrix)) return false;
  centre[0] = c.x;
  centre[1] = c.y;
  centre[2] = c.z;
  return true;
}

bool dfl2d(double contactDiameter, const double* hits, int count, CMPoint& centre, double* matrix) {
  if (!hits || !matrix || count != kHits || !(contactDiameter > 0.0) || !std::isfinite(contactDiameter) ||
      !AllFinite(hits, 6 * kHits) || !AllFinite(centre.xyz(), 3))
    return false;
  const double D = contactDiameter;
  std::vector<CMPoint> p;
  CMVector N[kHits];
  for (int i = 0; i < kHits; ++i) {
    p.emplace_back(hits + 6 * i);
    N[i] = CMVector(hits + 6 * i + 3);
  }
  CMFit fit;
  CMSphere sphere;
  if (!fit.fitSphere(p, sphere)) return false;

  const CMPoint C = p[0] + Unit(CMVector(p[0], sphere.centre())) * (D / 2.0);
  double r[kHits];
  CMVector u[kHits], w[kHits];
  for (int i = 0; i < kHits; ++i) {
    const CMVector radial(C, p[i]);
    r[i] = radial.length();
    u[i] = Unit(radial);
    w[i] = u[i] * CMVector::dot(N[i].xyz(), u[i].xyz());
  }
  const double den1 = w[3].length() + w[1].length();
  const double den2 = w[2].length() + w[4].length();
  // A pair without radial components, or a first pair of hits on one radial line,
  // leaves the gains or the axes undefined.
  if (den1 == 0.0 || den2 == 0.0) return false;
  const double k1 = (D - r[1] - r[3]) / den1;
  const double k2 = (D - r[2] - r[4]) / den2;
  const CMVector a = u[0];
  const CMVector cAxis = Unit(u[0].cross(u[1]));
  const CMVector b = Unit(cAxis.cross(a));
  if (!cAxis.isNonZero() || !b.isNonZero()) return false;

  const double A[9] = {b.x, b.y, b.z, cAxis.x, cAxis.y, cAxis.z, a.x, a.y, a.z};
  const double K[9] = {k1, 0, 0, 0, k2, 0, 0, 0, 0};
  double At[9], AtK[9], M[9];
  matTranspose(A, At);
  matTimesMat(At, K, AtK);
  matTimesMat(AtK, A, M);
  if (!AllFinite(M, 9)) return false;

  std::vector<CMPoint> q;
  for (int i = 0; i < kHits; ++i) {
    double mn[3];
    matTimesTriple(M, N[i].xyz(), mn);
    q.push_back(p[i] + CMVector(mn));
  }
  if (!fit.fitSphere(q, sphere)) return false;
  const CMPoint result = centre + sphere.centre();
  if (!AllFinite(result.xyz(), 3)) return false;
  for (int i = 0; i < 9; ++i) matrix[i] = M[i];
  centre = result;
  return true;
}
