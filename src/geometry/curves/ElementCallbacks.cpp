#include "geometry/curves/ElementCallbacks.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "geometry/curves/DenseKernels.h"
#include "geometry/numeric/cylcone.h"
#include "geometry/numeric/element_lm.h"
#include "geometry/numeric/pointfit.h"

namespace {

struct MaskState {
  int nparams = 0;
  int freeFlags[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  int nFree = 0;
  double full[8] = {0, 0, 0, 0, 0, 0, 0, 0};
} g_mask;

bool g_wantFoot = true;

}  // namespace

void fit_want_foot_points(bool wanted) { g_wantFoot = wanted; }

void mask_set(int nparams, const int* freeFlags, const double* full) {
  g_mask.nparams = nparams;
  g_mask.nFree = 0;
  for (int i = 0; i < 8; ++i) {
    g_mask.freeFlags[i] = i < nparams ? freeFlags[i] : 0;
    g_mask.full[i] = full[i];
    if (i < nparams && freeFlags[i]) ++g_mask.nFree;
  }
}

int mask_free_count() { return g_mask.nFree; }

void mask_unpack(const double* packed, double* full) {
  int k = 0;
  for (int i = 0; i < g_mask.nparams; ++i) full[i] = g_mask.freeFlags[i] ? packed[k++] : g_mask.full[i];
  full[7] = packed[7];
}

void mask_pack(const double* full, double* packed) {
  int k = 0;
  for (int i = 0; i < g_mask.nparams; ++i)
    if (g_mask.freeFlags[i]) packed[k++] = full[i];
  packed[7] = full[7];
}

int fit_minimise_masked(int npoints, int nparams, int dim, double** points, double** foot, int type,
                        double* params, double* work, const int* freeFlags, double* sse, double* second,
                        int* status) {
  (void)foot;
  mask_set(nparams, freeFlags, params);
  double packed[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  mask_pack(params, packed);
  std::vector<double> trial(8, 0.0);
  double* xt = work ? work : trial.data();
  double lambda = 0;
  const int r = element_lm_minimize(npoints, g_mask.nFree, dim, freeFlags, points, static_cast<unsigned>(type),
                                    packed, xt, sse, &lambda, second);
  mask_unpack(packed, params);
  for (int i = 0; i < 8; ++i) g_mask.full[i] = params[i];
  *status = r;
  return r;
}

double fit_objective_sum(ElementDistance distance, int m, int d, const double* packed, double** points,
                         double** startFoot, double** footWork) {
  double full[8];
  mask_unpack(packed, full);
  double sum = 0;
  const FitElement* e = current_fit_element();
  if (e && (e->type == 5 || e->type == 6)) {   // the axis and angle taken once
    const CylConeFrame frame = cylcone_frame(static_cast<int>(e->type), full);
    for (int k = 0; k < m; ++k) {
      const double r = cylcone_distance_row(frame, points[k], g_wantFoot ? footWork[k] : nullptr, nullptr);
      sum += r * r;
    }
    return sum;
  }
  for (int k = 0; k < m; ++k) {
    const double r = distance(g_mask.nparams, d, full, points[k], startFoot ? startFoot[k] : points[k],
                              footWork[k], 1);
    sum += r * r;
  }
  return sum;
}

void fit_jacobian(ElementDerivative derivative, int m, int d, double** points, double** foot, const double* packed,
                  double* r, double* g, double* row, double** J) {
  double full[8];
  mask_unpack(packed, full);
  const int nf = g_mask.nFree;
  for (int j = 0; j < nf; ++j) g[j] = 0;   // the minimiser forms J^T r from J itself
  double fullRow[8];
  const FitElement* e = current_fit_element();
  const bool axial = e && (e->type == 5 || e->type == 6);
  const CylConeFrame frame = axial ? cylcone_frame(static_cast<int>(e->type), full) : CylConeFrame{};
  int columns[8], c = 0;
  for (int i = 0; i < g_mask.nparams; ++i)
    if (g_mask.freeFlags[i]) columns[c++] = i;
  for (int k = 0; k < m; ++k) {
    for (double& v : fullRow) v = 0;
    r[k] = axial ? cylcone_distance_row(frame, points[k], nullptr, fullRow)
                 : derivative(d, g_mask.nparams, points[k], foot[k], full, fullRow);
    for (int j = 0; j < nf; ++j) row[j] = fullRow[columns[j]];
    for (int j = 0; j < nf; ++j) J[k][j] = row[j];
  }
}

void line_orient(int count, int n, double* params, double** points) {
  double dot = 0;
  for (int c = 0; c < n; ++c) dot += params[n + c] * (points[count - 1][c] - points[0][c]);
  if (dot < 0)
    for (int c = 0; c < n; ++c) params[n + c] = -params[n + c];
}

double line_start_residual(int count, int dim, double** P, double* direction, const int* freeFlags) {
  if (dim == 2) {
    if (freeFlags[2] || freeFlags[3]) {
      double angle = 0;
      const double sse = principal_axis2(count, P, &angle);
      direction[0] = std::cos(angle);
      direction[1] = std::sin(angle);
      return sse;
    }
    const double phi = direction[0];
    direction[0] = std::cos(phi);
    direction[1] = std::sin(phi);
    double s = 0;
    for (int i = 0; i < count; ++i) {
      const double v = std::sin(phi) * P[i][0] - std::cos(phi) * P[i][1];
      s += v * v;
    }
    return s;
  }
  if (freeFlags[3] && freeFlags[4]) return fit_line_points(count, P, direction);
  if (freeFlags[3] || freeFlags[4]) return -1;
  double s = 0;
  for (int i = 0; i < count; ++i) {
    const double pd = P[i][0] * direction[0] + P[i][1] * direction[1] + P[i][2] * direction[2];
    s += P[i][0] * P[i][0] + P[i][1] * P[i][1] + P[i][2] * P[i][2] - pd * pd;
  }
  return s;
}

double plane_start_residual(int count, double** P, double* normal, const int* freeFlags) {
  if (freeFlags[3] && freeFlags[4] && freeFlags[5]) return fit_plane_points(count, P, normal);
  if (freeFlags[3] || freeFlags[4] || freeFlags[5]) return -1;
  double s = 0;
  for (int i = 0; i < count; ++i) {
    const double v = P[i][0] * normal[0] + P[i][1] * normal[1] + P[i][2] * normal[2];
    s += v * v;
  }
  return s;
}

int lines_nearest_point(int K, int n, double** points, double** dirs, double* out, double* rms) {
  std::vector<double> block(n * n, 0.0), v(n, 0.0);
  std::vector<double*> M(n);
  for (int i = 0; i < n; ++i) M[i] = block.data() + i * n;
  for (int i = 0; i < n; ++i) M[i][i] = 1;
  for (int k = 0; k < K; ++k) {
    double pd = 0;
    for (int c = 0; c < n; ++c) pd += points[k][c] * dirs[k][c];
    for (int i = 0; i < n; ++i) {
      v[i] += (points[k][i] - pd * dirs[k][i]) / K;
      for (int j = 0; j < n; ++j) M[i][j] -= dirs[k][i] * dirs[k][j] / K;
    }
  }
  // A (numerically) vanishing pivot means the lines leave the point undetermined.
  double scale = 0;
  for (int i = 0; i < n; ++i) scale = std::fmax(scale, std::fabs(M[i][i]));
  for (int i = 0; i < n * n; ++i)
    if (std::fabs(block[i]) < 1e-14 * (scale > 0 ? scale : 1)) block[i] = 0;
  std::vector<double> x = v;
  if (ldlt_dense_solve(n, M.data(), x.data())) return 1;
  for (double value : x)
    if (!std::isfinite(value)) return 1;
  double sum = 0;
  for (int k = 0; k < K; ++k) {
    double dd = 0, proj = 0;
    for (int c = 0; c < n; ++c) {
      const double w = x[c] - points[k][c];
      dd += w * w;
      proj += w * dirs[k][c];
    }
    sum += dd - proj * proj;
  }
  for (int i = 0; i < n; ++i) out[i] = x[i];
  *rms = std::sqrt(std::fmax(0, sum / K));
  return 0;
}

double cyl_point_distance(const double* point, const double* params) {
  return cylinder_distance(3, params, point, nullptr, 0);
}

double cone_point_distance(const double* point, const double* params) {
  return cone_distance(3, params, point, nullptr, 0);
}

void fit_sse_report(int count, const FitElement* e, double** points, double** foot) {
  double byPoints = 0, byParams = 0;
  for (int k = 0; k < count; ++k) {
    for (int c = 0; c < 3; ++c) byPoints += (points[k][c] - foot[k][c]) * (points[k][c] - foot[k][c]);
    const double d = e->type == 5 ? cone_point_distance(points[k], e->params) : cyl_point_distance(points[k], e->params);
    byParams += d * d;
  }
  std::printf("  sse based on points:     %lg\n", byPoints);
  std::printf("  sse based on parameters: %lg\n", byParams);
}

double clamp_abs(double v, double m) {
  if (std::fabs(v) <= m) return v;
  return v > m ? m : -m;
}
