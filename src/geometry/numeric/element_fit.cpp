#include "geometry/numeric/element_fit.h"

#include <cmath>

#include "geometry/numeric/alloc.h"
#include "geometry/numeric/circlefit.h"
#include "geometry/numeric/conic.h"
#include "geometry/numeric/cylcone.h"
#include "geometry/numeric/element_lm.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/pointfit.h"
#include "geometry/numeric/pointset.h"
#include "geometry/numeric/qr.h"

namespace {

FitElement* g_current = nullptr;

// Routine B and C of the element table in their common forms.
double circleDistance(int, int d, const double* p, const double* point, const double*, double* foot, int flag) {
  return circle_sphere_distance(0, d, p, point, 0, foot, flag);
}

double lineDistance(int, int d, const double* p, const double* point, const double*, double* foot, int flag) {
  return point_line_distance3(nullptr, d, p, point, nullptr, foot, flag);
}

double planeDistance(int, int, const double* p, const double* point, const double*, double* foot, int flag) {
  return project_to_plane(nullptr, nullptr, p, point, nullptr, foot, flag);
}

double coneDistance(int, int d, const double* p, const double* point, const double*, double* foot, int flag) {
  return cone_distance(d, p, point, foot, flag);
}

double cylinderDistance(int, int d, const double* p, const double* point, const double*, double* foot, int flag) {
  return cylinder_distance(d, p, point, foot, flag);
}

double coneDerivative(int d, int, const double* point, const double*, const double* p, double* row) {
  cone_derivatives(d, point, p, row);
  return cone_distance(d, p, point, nullptr, 0);
}

double cylinderDerivative(int d, int, const double* point, const double*, const double* p, double* row) {
  cylinder_derivatives(d, point, p, row);
  return cylinder_distance(d, p, point, nullptr, 0);
}

struct TypeRow {
  unsigned type;
  int nparams, dimension, minPoints;
};

const TypeRow kTypes[] = {{2, 3, 2, 3}, {3, 4, 3, 4}, {4, 6, 3, 2}, {5, 8, 3, 6},
                          {6, 8, 3, 6}, {7, 6, 3, 3}, {9, 5, 2, 4}, {11, 5, 2, 4}};

// Mean of the points, with the given centre coordinates in place of the mean.
void centringPoint(int n, int d, double** points, const FitElement* e, double* c) {
  mat_column_means(n, d, points, c);
  if (e->type == 2 || e->type == 3)
    for (int j = 0; j < d; ++j)
      if (e->openFlags[j] == 0) c[j] = e->params[j];
}

// The algebraic circle or sphere through centred points, |p|^2 = 2 c.p + k, as the start
// of the geometric fit: one pass and a d x d solve. Left as given when the points
// leave it undetermined (all on a line or a plane of the sphere's dimension): false.
bool algebraicStart(int n, int d, double** points, double* params) {
  double S[3][3] = {}, t[3] = {}, k = 0;
  for (int i = 0; i < n; ++i) {
    const double* p = points[i];
    double q = 0;
    for (int a = 0; a < d; ++a) q += p[a] * p[a];
    k += q;
    for (int a = 0; a < d; ++a) {
      t[a] += p[a] * q;
      for (int b = 0; b <= a; ++b) S[a][b] += p[a] * p[b];
    }
  }
  k /= n;
  double L[3][3] = {}, c[3];
  for (int a = 0; a < d; ++a)
    for (int b = 0; b <= a; ++b) {
      double v = S[a][b];
      for (int q = 0; q < b; ++q) v -= L[a][q] * L[b][q];
      if (a == b) {
        if (!(v > 1e-12 * S[a][a])) return false;
        L[a][a] = std::sqrt(v);
      } else {
        L[a][b] = v / L[b][b];
      }
    }
  for (int a = 0; a < d; ++a) {
    double v = t[a] / 2;
    for (int q = 0; q < a; ++q) v -= L[a][q] * c[q];
    c[a] = v / L[a][a];
  }
  for (int a = d - 1; a >= 0; --a) {
    double v = c[a];
    for (int q = a + 1; q < d; ++q) v -= L[q][a] * c[q];
    c[a] = v / L[a][a];
  }
  double cc = 0;
  for (int a = 0; a < d; ++a) cc += c[a] * c[a];
  if (!(k + cc > 0) || !std::isfinite(cc)) return false;
  for (int a = 0; a < d; ++a) params[a] = c[a];
  params[d] = std::sqrt(k + cc);
  return true;
}

int solveCircleSphere(int n, int d, double** points, FitElement* e, double** foot, int method, int option) {
  double c[3] = {0, 0, 0};
  centringPoint(n, d, points, e, c);
  subtract_from_columns(n, d, c, points);
  for (int j = 0; j < d; ++j) e->params[j] = 0;
  if (e->type == 2 && (option / 10) % 10) circularize_points(n, points, nullptr, 2);
  int mask[4] = {0, 0, 0, 0}, free = 0;
  for (int j = 0; j <= d; ++j) free += (mask[j] = e->freeFlags[j] ? 1 : 0);
  bool started = false;
  if (e->type == 2 && method != 0 && free > 0) {
    double q[6];
    if (fit_conic(n, points, q) >= 0 && conic_to_ellipse(q) == 0) {
      if (e->openFlags[0]) e->params[0] = q[3];
      if (e->openFlags[1]) e->params[1] = q[4];
      if (e->openFlags[2]) e->params[2] = (q[0] + q[1]) / 2;
      started = true;
    }
  }
  if (!started && e->freeFlags[d] && !(free == d + 1 && algebraicStart(n, d, points, e->params))) {
    double s = 0;
    for (int i = 0; i < n; ++i) s += vec_norm(d, points[i]);
    e->params[d] = s / n;
    for (int j = 0; j < d; ++j) e->params[j] = 0;
  }
  int iterations = 0;
  const double rms = fit_circle_sphere_masked(n, d, points, e->params, &e->params[d], mask, &iterations);
  add_to_columns(n, d, c, points);
  for (int j = 0; j < d; ++j) e->params[j] += c[j];
  if (rms < 0 || !std::isfinite(rms)) return FIT_FAILED;
  if (option % 10 && foot)
    for (int i = 0; i < n; ++i) circle_sphere_distance(0, d, e->params, points[i], 0, foot[i], 1);
  return FIT_OK;
}

int solveLinePlane(int n, int d, double** points, FitElement* e, double** foot, int option) {
  const CElementFitServices& sv = ElementFitServices();
  const bool line = e->type == 4;
  if (line ? !sv.fit_line_direction : !sv.fit_plane_normal) return FIT_NO_PATH;
  double c[3] = {0, 0, 0};
  centringPoint(n, d, points, e, c);
  subtract_from_columns(n, d, c, points);
  double* dir = e->params + d;
  const double res = line ? sv.fit_line_direction(n, d, points, dir, e->freeFlags + d)
                          : sv.fit_plane_normal(n, points, dir, e->freeFlags + 3);
  add_to_columns(n, d, c, points);
  for (int j = 0; j < d; ++j) e->params[j] = c[j];
  if (res < 0) return FIT_FAILED;
  if (line && sv.orient_line_direction) sv.orient_line_direction(d, n, e->params, points);
  if (option % 10 && foot)
    for (int i = 0; i < n; ++i) {
      if (line) point_line_distance3(nullptr, d, e->params, points[i], nullptr, foot[i], 1);
      else project_to_plane(nullptr, nullptr, e->params, points[i], nullptr, foot[i], 1);
    }
  return FIT_OK;
}

}  // namespace

CElementFitServices& ElementFitServices() {
  static CElementFitServices services;
  return services;
}
FitElement* current_fit_element() { return g_current; }

FitElement* new_fit_element(unsigned type) {
  const TypeRow* row = nullptr;
  for (const TypeRow& r : kTypes)
    if (r.type == type) row = &r;
  if (!row) return nullptr;
  auto* e = new FitElement;
  e->type = type;
  e->nparams = row->nparams;
  e->dimension = row->dimension;
  e->minPoints = row->minPoints;
  const CElementFitServices& sv = ElementFitServices();
  switch (type) {
    case 2:
    case 3: e->distance = circleDistance; break;
    case 4: e->distance = lineDistance; break;
    case 7: e->distance = planeDistance; break;
    case 5:
      e->normalise = sv.cone_cylinder_step_hook;
      e->distance = coneDistance;
      e->derivative = coneDerivative;
      break;
    case 6:
      e->normalise = sv.cone_cylinder_step_hook;
      e->distance = cylinderDistance;
      e->derivative = cylinderDerivative;
      break;
    case 9:
      e->normalise = sv.slot_normaliser;
      e->distance = sv.slot_distance;
      e->derivative = sv.slot_derivatives;
      break;
    case 11:
      e->distance = sv.ellipse_foot_point;
      e->derivative = sv.ellipse_derivatives;
      break;
    default: break;
  }
  g_current = e;
  return e;
}

void free_fit_element(FitElement* e) {
  if (g_current == e) g_current = nullptr;
  delete e;
}

void element_result(const FitElement* e, double* result) {
  for (int i = 0; i < 7; ++i) result[i] = 0;
  if (e->type == 5 || e->type == 6) {
    double a[3];
    unit_axis(e->params, a);
    if (e->type == 5) {
      const double theta = e->params[6];
      const double dist = theta == 0 ? 1e30 : e->params[5] / std::sin(theta);
      for (int j = 0; j < 3; ++j) result[j] = e->params[j] - dist * a[j];
      result[6] = theta;
    } else {
      for (int j = 0; j < 3; ++j) result[j] = e->params[j];
      result[6] = 2 * e->params[5];
    }
    for (int j = 0; j < 3; ++j) result[3 + j] = a[j];
    return;
  }
  for (int i = 0; i < e->nparams && i < 7; ++i) result[i] = e->params[i];
}

int fit_element_solve(int n, int d, double** points, FitElement* e, double** foot, double* result, int method,
                      int option) {
  if (d != e->dimension) return FIT_BAD_DIMENSION;
  int code;
  if (n < e->minPoints) {
    code = FIT_TOO_FEW_FOR_TYPE;
  } else if (e->type == 2 || e->type == 3) {
    code = solveCircleSphere(n, d, points, e, foot, method, option);
  } else if (e->type == 4 || e->type == 7) {
    code = solveLinePlane(n, d, points, e, foot, option);
  } else if (e->type == 5 || e->type == 6 || e->type == 9 || e->type == 11) {
    if (!ElementFitServices().fit_nonlinear_element) {
      code = FIT_NO_PATH;
    } else {
      double sse = 0, value = 0;
      code = ElementFitServices().fit_nonlinear_element(n, e, points, foot, &sse, &value, method, option) < 0
                 ? FIT_FAILED
                 : FIT_OK;
    }
  } else {
    code = FIT_NO_PATH;
  }
  if (code == FIT_OK || code == FIT_TOO_FEW_FOR_TYPE || code == FIT_NO_PATH) element_result(e, result);
  return code;
}

int fit_element_constrained(int n, int d, double** points, double** foot, unsigned type, int method,
                            const int* freeFlags, const int* openFlags, const double* given, const double* axis,
                            int option, double* result) {
  if (method == -1) method = (type == 5 || type == 6) ? 4 : (type == 2 || type == 11) ? 0 : -1;
  if (method > 5) return FIT_BAD_METHOD;
  if (n < 1 || !points) return FIT_TOO_FEW_POINTS;
  if (d != 2 && d != 3) return FIT_BAD_DIMENSION;
  const bool ownConic = (type == 2 || type == 9 || type == 11) && method != 0 && !conic_work_allocated();
  if (ownConic) alloc_conic_work();
  FitElement* e = new_fit_element(type);
  if (!e) {
    if (ownConic) free_conic_work();
    return FIT_NO_PATH;
  }
  if (type == 4 && d == 2) {
    e->dimension = 2;
    e->nparams = 4;
  }
  element_fit_setup(n, e);
  for (int i = 0; i < 8; ++i) {
    e->freeFlags[i] = freeFlags[i];
    e->openFlags[i] = openFlags[i];
    if (openFlags[i] == 0) e->params[i] = given[i];
  }
  if (openFlags[3] == 0 || openFlags[4] == 0) e->params[7] = given[7];
  int code;
  if ((type == 5 || type == 6) && method == 3) {
    for (int j = 0; j < 3; ++j) e->params[j] = given[j];
    e->params[5] = given[5];
    if (axis) {
      e->params[3] = axis[0];
      e->params[4] = axis[1];
      e->params[7] = axis[2] < 0 ? -1 : 1;
    }
    for (int j = 0; j < 6; ++j) e->openFlags[j] = 0;
    if (type == 5) {
      e->params[6] = given[6];
      e->openFlags[6] = 0;
    } else {
      e->params[6] = 0;
    }
  }
  if ((type == 5 || type == 6) && (e->openFlags[3] == 0) != (e->openFlags[4] == 0)) {
    code = FIT_HALF_AXIS_GIVEN;
  } else {
    code = fit_element_solve(n, d, points, e, foot, result, method, option);
  }
  element_fit_release(e);
  free_fit_element(e);
  if (ownConic) free_conic_work();
  return code;
}

int fit_element(unsigned type, int n, double** points, double** normals, int d, double* result, double** foot,
                const double* axisPoint, const double* axis, double angleDeg, double diameter, int fixAxis,
                int useGiven, int useNormals) {
  int method = -1;
  int freeFlags[8], openFlags[8];
  double given[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) freeFlags[i] = openFlags[i] = 1;
  if ((type == 5 || type == 6) && useGiven) {
    for (int j = 0; j < 3; ++j) given[j] = axisPoint ? axisPoint[j] : 0;
    if (axis) {
      given[3] = axis[0];
      given[4] = axis[1];
      given[7] = axis[2] < 0 ? -1 : 1;
    }
    given[5] = diameter / 2;
    if (type == 5) given[6] = angleDeg * 0.017453292519943295;
    method = 3;
    if (fixAxis) freeFlags[3] = freeFlags[4] = 0;
  }
  if (n < 3 || !points) return FIT_TOO_FEW_POINTS;
  if (d != 2 && d != 3) return FIT_BAD_DIMENSION;
  double** P = calloc_Dmatrix(n, d);
  double** N = normals ? calloc_Dmatrix(n, d) : nullptr;
  // The foot matrix serves the slot and ellipse fits only: fit_element asks no per-point
  // foot points of the others.
  double** F = type == 9 || type == 11 ? calloc_Dmatrix(n, d) : nullptr;
  copy_Dmatrix(n, d, points, P);
  if (N) copy_Dmatrix(n, d, normals, N);
  if ((type == 5 || type == 6) && useNormals && !useGiven && N && ElementFitServices().start_axis_from_normals && d == 3) {
    double pt[3], ax[3], value = 0;
    if (ElementFitServices().start_axis_from_normals(n, P, N, pt, ax, &value) == 0) {
      for (int j = 0; j < 3; ++j) {
        given[j] = pt[j];
        openFlags[j] = 0;
      }
      given[3] = ax[0];
      given[4] = ax[1];
      openFlags[3] = openFlags[4] = 0;
      given[7] = ax[2] < 0 ? -1 : 1;
    }
  }
  int code;
  switch (type) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 9:
    case 11:
      code = fit_element_constrained(n, d, P, F, type, method, freeFlags, openFlags, given, axis, 0, result);
      if (type == 11 && foot && code == FIT_OK) copy_Dmatrix(n, d, F, foot);
      break;
    case 4:
    case 7:
      if (axis && fixAxis) {
        mat_column_means(n, d, P, result);
        const int k = type == 4 ? d : 3;
        for (int j = 0; j < k; ++j) result[k + j] = axis[j];
        code = FIT_OK;
      } else {
        code = fit_element_constrained(n, d, P, F, type, method, freeFlags, openFlags, given, axis, 0, result);
      }
      break;
    default:
      code = FIT_NO_PATH;
      break;
  }
  free_conic_work();
  free_plane_fit_workspace();
  free_lsq_workspace();
  free_qr_workspace();
  free_Dmatrix(&P);
  free_Dmatrix(&N);
  free_Dmatrix(&F);
  return code;
}
