#include "geometry/curves/CurveStage.h"

#include <cmath>
#include <vector>

#include "geometry/curves/CurveDistance.h"
#include "geometry/curves/CurveObjective.h"
#include "geometry/curves/EndTrim.h"
#include "geometry/curves/FitOptions.h"
#include "geometry/curves/LmStep.h"
#include "geometry/curves/SparseMatrix.h"
#include "geometry/curves/TrustRegion.h"
#include "geometry/numeric/bspline.h"

namespace {

const double kEndFactor = 2;

double g_smoothWeight = 0;
double g_smoothValue = 0;

struct Triplet {
  int row, col;
  double value;
};
std::vector<Triplet> g_triplets;
std::vector<int> g_counts;

}  // namespace

double curvregres_value() { return g_smoothValue; }

int jacnnz(int rowCount, int dim) {
  const FitOptions& o = fit_options();
  const int closed = curvdst_closed();
  const int d = (o.lastIndex - 3 * closed) * o.regularise * dim;
  return (4 * dim + 6 * o.optimiseKnots) * (rowCount - d) + 2 * d;
}

double curvregres(int firstRow, int dim, const double* x, double* r, int first, int closed) {
  const FitOptions& o = fit_options();
  const int n = o.lastIndex - 3 * closed;
  const int w = n + 1;
  double E = 0;
  for (int c = 0; c < dim; ++c)
    for (int j = 0; j < n; ++j) {
      double d = x[c * w + j + 1] - x[c * w + j];
      if (j == 0 || j == n - 1) d *= kEndFactor;
      r[firstRow + c * n + j] = d;
      E += d * d;
    }
  const double sse = curvobj_last_sse();
  // All differences zero leave the weight undetermined; it is taken once there are any.
  if (E > 0 && (first || g_smoothWeight * g_smoothWeight * E > 1.6 * sse || g_smoothWeight == 0))
    g_smoothWeight = std::sqrt(1.6 * sse / E);
  else if (E == 0 && first)
    g_smoothWeight = 0;
  for (int c = 0; c < dim; ++c)
    for (int j = 0; j < n; ++j) r[firstRow + c * n + j] *= g_smoothWeight;
  g_smoothValue = g_smoothWeight * g_smoothWeight * E;
  return g_smoothValue;
}

void curvjacrows(int pointCount, int dim, double** points, double** footPoints, const double* params,
                 int lastIndex, const double* knots, const double* dists, SparseMatrix* J, int closed,
                 int optimiseKnots, const double* ctrl) {
  const FitOptions& o = fit_options();
  const int w = lastIndex + 1 - 3 * closed;
  const int A = dim * w + optimiseKnots * (lastIndex - 3);
  const int regularise = o.regularise;
  const int capacity = (6 * optimiseKnots + 4 * dim) * pointCount + 2 * dim * (lastIndex - 3 * closed) * regularise;
  if (J->capacity < capacity) sp_reserve(J, capacity);
  g_triplets.clear();
  g_triplets.reserve(capacity);
  // The control values: the caller's block, else the variables behind the knots.
  const double* cp = ctrl;
  for (int i = 0; i < pointCount; ++i) {
    const double d = dists[i];
    if (d <= 1e-10) continue;
    double t = params[i];
    int s;
    if (t >= knots[lastIndex + 1]) {
      t = knots[lastIndex + 1];
      s = lastIndex;
    } else if (t <= knots[3]) {
      t = knots[3];
      s = 3;
    } else {
      s = find_span(knots, t, 3, lastIndex + 1);
    }
    double Nb[4];
    bspline_basis(knots, s, t, Nb);
    for (int c = 0; c < dim; ++c) {
      const double g = (footPoints[i][c] - points[i][c]) / d;
      for (int k = 0; k < 4; ++k) {
        int col = s - 3 + k;
        if (closed) col %= w;
        g_triplets.push_back({i, c * w + col, g * Nb[k]});
      }
    }
    if (optimiseKnots && cp) {
      const int N = lastIndex + 1;
      double dC[6][3];
      if (dim == 3)
        bspl_point_knot_derivs(knots, lastIndex, t, s, cp, cp + N, cp + 2 * N, dC);
      else
        bspl_point_knot_derivs2(knots, lastIndex, t, s, cp, cp + N, dC);
      for (int r = 0; r < 6; ++r) {
        const int index = s - 2 + r;
        if (index < 4 || index > lastIndex) continue;
        double v = 0;
        for (int c = 0; c < dim; ++c) v += (footPoints[i][c] - points[i][c]) * dC[r][c];
        g_triplets.push_back({i, dim * w + index - 4, v / d});
      }
    }
  }
  if (regularise) {
    for (int c = 0; c < dim; ++c)
      for (int j = 0; j + 1 < w; ++j) {
        const double f = (j == 0 || j == w - 2) ? kEndFactor : 1;
        const int row = pointCount + c * (w - 1) + j;
        g_triplets.push_back({row, c * w + j, -g_smoothWeight * f});
        g_triplets.push_back({row, c * w + j + 1, g_smoothWeight * f});
      }
  }
  // Compressed columns in creation order: rows ascend within every column.
  g_counts.assign(A + 1, 0);
  for (const Triplet& t : g_triplets)
    if (t.col < A) ++g_counts[t.col + 1];
  for (int j = 0; j < A; ++j) g_counts[j + 1] += g_counts[j];
  for (int j = 0; j <= A && j <= J->cols; ++j) J->colStart[j] = g_counts[j];
  for (const Triplet& t : g_triplets) {
    if (t.col >= A) continue;
    const int at = g_counts[t.col]++;
    J->rowIndex[at] = t.row;
    J->values[at] = t.value;
  }
}

int curvstage(int pointCount, int dim, double** points, double** footPoints, int lastIndex, double* knots,
              double* params, double* x, double* xTrial, double* outSse, double* lambda, double* outGrad,
              double* cx, double* cy, double* cz, int closed, int* sparseOut) {
  *sparseOut = lastIndex >= 12 ? 1 : 0;
  if (lastIndex < 3) return -2;
  FitOptions& o = fit_options();
  const int varCount = dim * (lastIndex + 1) + (lastIndex - 3);
  const int ctrlVarCount = dim * (lastIndex + 1);
  o.lastIndex = lastIndex;
  o.knotVector = knots;
  o.pointParams = params;
  trmin_preset_curve();
  if (*sparseOut)
    sparselm_preset();
  else
    lmstep_preset();
  curvdst_preset(closed);
  trmin_set_tolerances(0.0001, 0.00000001);
  const int regCount = o.regularise ? dim * lastIndex : 0;
  const int result = trmin(pointCount, varCount, regCount, dim, points, footPoints, ctrlVarCount, knots, x, xTrial,
                           outSse, lambda, outGrad, *sparseOut);
  if (pointCount >= 2) {
    if (params[0] < params[1]) trim_start(dim, knots, params[0], cx, cy, cz);
    if (params[pointCount - 2] < params[pointCount - 1])
      trim_end(dim, lastIndex, knots, params[pointCount - 1], cx, cy, cz);
  }
  return result;
}
