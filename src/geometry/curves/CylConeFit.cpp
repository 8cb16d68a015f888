#include "geometry/curves/CylConeFit.h"

#include <array>
#include <cmath>
#include <vector>

#include "geometry/curves/ElementCallbacks.h"
#include "geometry/curves/EllipseSlotFit.h"
#include "geometry/curves/PointLinePlane.h"
#include "geometry/curves/QpSolver.h"
#include "geometry/numeric/circlefit.h"
#include "geometry/numeric/conic.h"
#include "geometry/numeric/cylcone.h"
#include "geometry/numeric/eigen.h"
#include "geometry/numeric/element_lm.h"
#include "geometry/numeric/pointfit.h"
#include "geometry/numeric/pointset.h"

namespace {

struct Rows {
  std::vector<double> block;
  std::vector<double*> rows;
  Rows(int n, int cols) : block(static_cast<size_t>(n) * cols, 0.0), rows(n) {
    for (int i = 0; i < n; ++i) rows[i] = block.data() + static_cast<size_t>(i) * cols;
  }
};

// Set while the minimiser runs with the axis point's coordinate along the dominant
// axis component held: the point then moves only across the axis, and the frame
// stays as the start chose it.
bool g_holdAxisPoint = false;

// Sets no larger than this try every start and keep the best: several cylinders or
// cones may pass near a few points.
constexpr int kSmallSet = 100;

double signOf(double v) { return v < 0 ? -1 : 1; }

void setAxis(double* params, const double* d) {
  params[3] = d[0];
  params[4] = d[1];
  params[7] = signOf(d[2]);
}

void matVec(const double R[3][3], const double* v, double* out) {
  for (int r = 0; r < 3; ++r) out[r] = R[r][0] * v[0] + R[r][1] * v[1] + R[r][2] * v[2];
}

void matTVec(const double R[3][3], const double* v, double* out) {
  for (int r = 0; r < 3; ++r) out[r] = R[0][r] * v[0] + R[1][r] * v[1] + R[2][r] * v[2];
}

// Nearly planar data: a circle in the plane. Returns the circle fit's status or -1.
int planarCircle(int n, FitElement* e, double** P, double** foot, const double* centroid, const double Rz[3][3],
                 double planeSum, double* sse, double* second, int mode) {
  double C[3] = {0, 0, 0}, nrm[3];
  const double r0 = circle_3points(3, P, C, nrm);
  double radius = e->openFlags[5] ? r0 : e->params[5];
  if (radius < 0 || r0 < 0) return -1;
  double c[2] = {C[0], C[1]};
  const int mask[3] = {e->freeFlags[0], e->freeFlags[1], e->freeFlags[5]};
  int iterations = 0;
  const double rms = fit_circle_sphere_masked(n, 2, P, c, &radius, mask, &iterations);
  if (rms < 0) return -1;
  if (mode % 10 && foot) {
    for (int i = 0; i < n; ++i) {
      const double dx = P[i][0] - c[0], dy = P[i][1] - c[1], len = std::hypot(dx, dy);
      double q[3] = {P[i][0], P[i][1], 0};
      if (len > 0) {
        q[0] = c[0] + dx * radius / len;
        q[1] = c[1] + dy * radius / len;
      }
      double w[3];
      matTVec(Rz, q, w);
      for (int k = 0; k < 3; ++k) foot[i][k] = w[k] + centroid[k];
    }
  }
  const double ez[3] = {0, 0, 1}, centre[3] = {c[0], c[1], 0};
  double axis[3], point[3];
  matTVec(Rz, ez, axis);
  matTVec(Rz, centre, point);
  for (int k = 0; k < 3; ++k) e->params[k] = point[k] + centroid[k];
  setAxis(e->params, axis);
  e->params[5] = radius;
  e->params[6] = 0;
  *sse = n * rms * rms + planeSum;
  *second = 0;
  return iterations;
}

}  // namespace

void cylcone_normalise(int npoints, int type, double* q, double** points, double** foot, int mode) {
  const double a = std::fabs(q[3]), b = std::fabs(q[4]);
  const double mx = std::fmax(a, b), mn = std::fmin(a, b);
  const double h = mx == 0 ? 0 : mx * std::sqrt(1 + (mn / mx) * (mn / mx));
  if (h > 1) {
    q[3] /= h;
    q[4] /= h;
  }
  double d[3] = {q[3], q[4], q[7] * std::sqrt(1 - std::fmin(1, q[3] * q[3] + q[4] * q[4]))};
  if (mode % 10) {
    const double t = g_holdAxisPoint ? 0 : d[0] * q[0] + d[1] * q[1] + d[2] * q[2];
    for (int k = 0; k < 3; ++k) q[k] -= t * d[k];
    if (type == 5) q[5] -= t * std::sin(q[6]);
    auto flip = [&]() {
      q[3] = -q[3];
      q[4] = -q[4];
      q[7] = -q[7];
      for (double& v : d) v = -v;
    };
    if (q[5] < 0) {
      flip();
      q[5] = -q[5];
    }
    if (type == 5) {
      if (q[6] < 0) {
        flip();
        q[6] = -q[6];
      }
      if (q[6] >= 2 * M_PI) q[6] -= 2 * M_PI * std::floor(q[6] / (2 * M_PI));
      if (q[6] >= M_PI) {
        q[6] -= M_PI;
        flip();
      }
      if (q[6] > M_PI / 2) q[6] = M_PI - q[6];
    }
  }
  // Re-permuting is only done from the unpermuted frame: the fit undoes one recorded
  // exchange at its end.
  if (mode / 10 % 10 && axis_permutation() == 2 && !g_holdAxisPoint) {
    const int choice = choose_axis_permutation(d);
    if (choice != 2) {
      reset_axis_permutation(choice);
      permute_vector(d);
      permute_vector(q);
      if (points) permute_points(npoints, points);
      if (foot) permute_points(npoints, foot);
      setAxis(q, d);
    }
  }
}

void cylcone_normaliser(int npoints, int type, double* packed, double** points, double** foot, int mode) {
  double full[8];
  mask_unpack(packed, full);
  cylcone_normalise(npoints, type, full, points, foot, mode);
  mask_pack(full, packed);
}

int cylcone_fit(int n, FitElement* e, double** P, double** foot, double* sse, double* second, int method,
                int mode) {
  if (e->type == 11)
    return ellipse_fit(n, P, foot, e->params, e->freeFlags, e->openFlags, sse, second, method, mode % 10);
  if (e->type == 9) return slot_fit(n, P, foot, e->params, e->freeFlags, e->openFlags, sse, second, mode % 10);
  double** W = element_fit_rotation();
  double R[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) R[i][j] = W[i][j];
  double centroid[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) centroid[k] += P[i][k] / n;
  for (int k = 0; k < 3; ++k) e->params[k] -= centroid[k];
  // Centred, with their scatter matrix summed on the way: its eigenvectors are the
  // principal axes, its eigenvalues the sums of squares along them.
  double S[3][3] = {};
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 3; ++k) P[i][k] -= centroid[k];
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b <= a; ++b) S[a][b] += P[i][a] * P[i][b];
  }
  const double spread2 = (S[0][0] + S[1][1] + S[2][2]) / n;   // mean squared distance from the centroid
  auto restore = [&](int code) {
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 3; ++k) P[i][k] += centroid[k];
    return code;
  };
  double normal[3] = {0, 0, 1}, planeSum = 0;
  {
    double V[3][3], lambda[3];
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b) S[a][b] = S[b][a];
    double* rowsS[3] = {S[0], S[1], S[2]};
    double* rowsV[3] = {V[0], V[1], V[2]};
    sym_eigen(3, rowsS, rowsV, lambda, 1);
    for (int k = 0; k < 3; ++k) normal[k] = V[k][2];
    planeSum = std::fmax(lambda[2], 0.0);
  }
  const bool directionGiven = method == 3 || e->openFlags[3] == 0;
  double given[3];
  unit_axis(e->params, given);
  if (directionGiven) {
    double mapped[3];
    matVec(R, given, mapped);
    setAxis(e->params, mapped);
    planeSum = 0;
    for (int i = 0; i < n; ++i) {
      const double v = P[i][0] * mapped[0] + P[i][1] * mapped[1] + P[i][2] * mapped[2];
      planeSum += v * v;
    }
  }
  if (planeSum / n < 1e-5) {
    const double* towards = directionGiven ? given : normal;
    double axis[3];
    const double angle = axis_angle_to_z(towards, axis);
    double Rz[3][3];
    axis_angle_matrix(axis, angle, Rz);
    transform_points(n, 3, Rz, P);
    bool planar = true;
    for (int i = 0; i < n && planar; ++i) planar = std::fabs(P[i][2]) < 1e-4;
    if (planar) {
      if (mode / 10 % 10) circularize_points(n, P, foot, 1);
      const int status = planarCircle(n, e, P, foot, centroid, Rz, planeSum, sse, second, mode);
      transform_points_t(n, 3, Rz, P);
      if (status < 0) {
        for (int k = 0; k < 3; ++k) e->params[k] += centroid[k];
        return restore(-1);
      }
      return restore(status);
    }
    transform_points_t(n, 3, Rz, P);
  }
  if (e->type == 6) e->params[6] = 0;
  // The starts: the axis of the least algebraic residual first; the principal axes of
  // the points as well for small sets, where several cylinders or cones may pass near
  // the points, and whenever no start has converged yet.
  const int order[4] = {0, -1, 1, 2};
  const int count = method == 4 ? 4 : 1;
  const bool small = n <= kSmallSet;
  double initial[8], best = INFINITY, bestParams[8], bestSecond = 0;
  for (int k = 0; k < 8; ++k) initial[k] = e->params[k];
  int bestStatus = -1;
  Rows bestFoot(mode % 10 ? n : 0, 3);
  // The axis point moves across the axis only: its coordinate along the dominant axis
  // component is held, which leaves the Jacobian its full rank.
  int lmFree[8];
  for (int k = 0; k < 8; ++k) lmFree[k] = e->freeFlags[k];
  lmFree[2] = 0;
  lmFree[7] = 0;
  if (e->type == 6) lmFree[6] = 0;
  for (int s = 0; s < count; ++s) {
    if (s > 0 && bestStatus >= 0 && !small) break;
    const int kind = method == 4 ? order[s] : method;
    for (int k = 0; k < 8; ++k) e->params[k] = initial[k];
    double startAxis[3];
    unit_axis(e->params, startAxis);
    if (!cone_cylinder_start(n, e, P, foot, directionGiven ? given : startAxis, kind)) continue;
    double s1 = 0, s2 = 0;
    int status = -1;
    g_holdAxisPoint = true;
    fit_want_foot_points(mode % 10 != 0);
    fit_minimise_masked(n, e->nparams, 3, P, foot, static_cast<int>(e->type), e->params, nullptr, lmFree, &s1, &s2,
                        &status);
    g_holdAxisPoint = false;
    fit_want_foot_points(true);
    cylcone_normalise(n, static_cast<int>(e->type), e->params, nullptr, nullptr, 1);
    unpermute_points(n, P);
    if (mode % 10 && foot) unpermute_points(n, foot);
    double point[3], axis[3];
    axis_and_point_in_frame(e->params, point, axis, nullptr, W);
    for (int k = 0; k < 3; ++k) e->params[k] = point[k];
    setAxis(e->params, axis);
    reset_axis_permutation(2);
    bool valid = status >= 0 && std::isfinite(s1);
    for (int k = 0; k < 7; ++k) valid = valid && std::isfinite(e->params[k]);
    if (!valid || !(s1 < best)) continue;
    best = s1;
    bestSecond = s2;
    bestStatus = status;
    for (int k = 0; k < 8; ++k) bestParams[k] = e->params[k];
    if (mode % 10 && foot)
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) bestFoot.rows[i][k] = foot[i][k];
  }
  // A set with no more points than the element has degrees of freedom has an element
  // through its points; a run that ends away from them found none.
  const int freedom = e->type == 5 ? 6 : 5;
  if (bestStatus >= 0 && n <= freedom && best > n * 1e-20 * spread2) bestStatus = -1;
  if (bestStatus < 0) {
    for (int k = 0; k < 8; ++k) e->params[k] = initial[k] + (k < 3 ? centroid[k] : 0);
    return restore(-1);
  }
  for (int k = 0; k < 8; ++k) e->params[k] = bestParams[k];
  *sse = best;
  *second = bestSecond;
  if (mode % 10 && foot)
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 3; ++k) foot[i][k] = bestFoot.rows[i][k];
  for (int k = 0; k < 3; ++k) e->params[k] += centroid[k];
  if (mode % 10 && foot)
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 3; ++k) foot[i][k] += centroid[k];
  return restore(bestStatus);
}

int axis_from_normals(int n, double** points, double** normals, double* axisPoint, double* axisDir, double* rms) {
  std::vector<std::array<double, 6>> w(n);
  Rows A(6, 6);
  for (int k = 0; k < n; ++k) {
    double nk[3] = {normals[k][0], normals[k][1], normals[k][2]};
    const double len = vlen3(nk);
    if (len > 0)
      for (double& v : nk) v /= len;
    double mk[3];
    vcross3(mk, nk, points[k]);
    w[k] = {mk[0], mk[1], mk[2], nk[0], nk[1], nk[2]};
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) A.rows[i][j] += w[k][i] * w[k][j];
  }
  // Start: the Schur complement of the normal block gives the direction.
  Rows N(3, 3), V(3, 3), S(3, 3), VS(3, 3), Np(3, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) N.rows[i][j] = A.rows[3 + i][3 + j];
  double lambda[3];
  sym_eigen(3, N.rows.data(), V.rows.data(), lambda, 1);
  int kept = 3;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(lambda[i]) < 1e-16) lambda[i] = 0;
  while (kept > 1 && lambda[kept - 1] == 0) --kept;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double v = 0;
      for (int k = 0; k < kept; ++k) v += V.rows[i][k] * V.rows[j][k] / lambda[k];
      Np.rows[i][j] = v;
    }
  // M = upper right block (moments x normals).
  double MNp[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double v = 0;
      for (int k = 0; k < 3; ++k) v += A.rows[i][3 + k] * Np.rows[k][j];
      MNp[i][j] = v;
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double v = A.rows[i][j];
      for (int k = 0; k < 3; ++k) v -= MNp[i][k] * A.rows[j][3 + k];
      S.rows[i][j] = v;
    }
  double sl[3];
  sym_eigen(3, S.rows.data(), VS.rows.data(), sl, 1);
  double x[6];
  for (int i = 0; i < 3; ++i) x[i] = VS.rows[i][2];
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    for (int k = 0; k < 3; ++k) v += MNp[k][i] * x[k];   // (N+ M^T d0)_i = sum_k Np[i][j] M[k][j] d_k
    x[3 + i] = -v;
  }
  if (kept == 2) {
    const double* dropped = nullptr;
    double v3[3] = {V.rows[0][2], V.rows[1][2], V.rows[2][2]};
    dropped = v3;
    const double dd = vdot3(x, dropped);
    if (dd != 0) {
      const double alpha = -(x[0] * x[3] + x[1] * x[4] + x[2] * x[5]) / dd;
      for (int i = 0; i < 3; ++i) x[3 + i] += alpha * dropped[i];
    }
  }
  // Constrained Newton iteration on |d| = 1 and d . m = 0.
  const int lwork = 120;
  std::vector<double> work(lwork);
  int iwork[6];
  bool converged = false;
  for (int step = 0; step < 100; ++step) {
    const double dm = x[0] * x[3] + x[1] * x[4] + x[2] * x[5];
    const double dd = x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
    if (std::fabs(dm) < 1e-10 && std::fabs(dd - 1) < 1e-10) {
      converged = true;
      break;
    }
    Rows C(6, 6), Ac(2, 6);
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) C.rows[i][j] = A.rows[i][j];
    double lin[6];
    for (int i = 0; i < 6; ++i) {
      double v = 0;
      for (int j = 0; j < 6; ++j) v += A.rows[i][j] * x[j];
      lin[i] = v;
    }
    for (int i = 0; i < 3; ++i) {
      Ac.rows[0][i] = 2 * x[i];
      Ac.rows[1][i] = x[3 + i];
      Ac.rows[1][3 + i] = x[i];
    }
    const double b[2] = {dd - 1, dm};
    double xl[6], xu[6], s[6] = {0, 0, 0, 0, 0, 0}, u[14];
    for (int i = 0; i < 6; ++i) {
      xl[i] = -1e30;
      xu[i] = 1e30;
    }
    iwork[0] = 1;
    const int r = qp_solve(2, 2, 2, 6, 6, 14, C.rows.data(), lin, Ac.rows.data(), b, xl, xu, s, u, work.data(), lwork,
                           iwork, 6, 1e-10);
    if (r != 0) return r;
    for (int i = 0; i < 6; ++i) x[i] += s[i];
  }
  if (!converged) return -2;
  for (int i = 0; i < 3; ++i) axisDir[i] = x[i];
  const double m[3] = {x[3], x[4], x[5]};
  vcross3(axisPoint, m, axisDir);
  double sum = 0;
  for (int k = 0; k < n; ++k) {
    double onAxis[3], onLine[3], delta = 0;
    axis_line_closest(axisPoint, axisDir, points[k], normals[k], onAxis, onLine, &delta);
    const double L = pdist3(onLine, points[k]);
    if (L != 0) sum += (delta / L) * (delta / L);
  }
  *rms = std::sqrt(sum / n);
  if (*rms > 1000) return -4;
  return 0;
}
