#include "geometry/curves/CurveFit.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/curves/CurveObjective.h"
#include "geometry/curves/CurveRegularise.h"
#include "geometry/curves/CurveStage.h"
#include "geometry/curves/FitFrame.h"
#include "geometry/curves/FitOptions.h"
#include "geometry/curves/Interpolation.h"
#include "geometry/curves/LmStep.h"
#include "geometry/curves/PointReduction.h"
#include "geometry/curves/SectionFit.h"
#include "geometry/curves/SparseMatrix.h"
#include "geometry/curves/TrustRegion.h"
#include "geometry/numeric/pointfit.h"

namespace {

// The fit's own storage between the stages of one call.
struct CurveFitState {
  double centroid[3] = {0, 0, 0};
  double rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double* rotRows[3] = {rotation[0], rotation[1], rotation[2]};
  double scale = 1;
  std::vector<double> vars, trial, separateZ, params;
  std::vector<double> footBlock;
  std::vector<double*> footRows;
} g_fit;

void resetFrame() {
  for (int i = 0; i < 3; ++i) {
    g_fit.centroid[i] = 0;
    for (int j = 0; j < 3; ++j) g_fit.rotation[i][j] = i == j ? 1 : 0;
  }
  g_fit.scale = 1;
}

}  // namespace

void curvfit_release(int, int sparse) {
  std::vector<double>().swap(g_fit.vars);
  std::vector<double>().swap(g_fit.trial);
  std::vector<double>().swap(g_fit.separateZ);
  std::vector<double>().swap(g_fit.params);
  std::vector<double>().swap(g_fit.footBlock);
  std::vector<double*>().swap(g_fit.footRows);
  fit_options().pointParams = nullptr;
  fit_options().knotVector = nullptr;
  curvobj_release();
  free_plane_fit_workspace();
  sectfit_release();
  tridiag_release();
  interp_open_release();
  interp_closed_release();
  lmstep_release();
  sparselm_release();
  trmin_release(sparse);
}

int curvfit(unsigned short n16, double** points, unsigned short* outCount, double*** outCoords, double** outKnots,
            unsigned short dim16, int mode, double value) {
  int n = n16;
  const int dim = dim16 == 3 ? 3 : 2;
  FitOptions& o = fit_options();
  g_fit.scale = 0;
  if (o.thinPoints) n = thinturns(n, dim, points);
  if (n < 2) return -2;
  int orient = 1;
  const double planeSse = fitnorm(n, dim, points, nullptr, g_fit.centroid, g_fit.rotRows, &orient, &g_fit.scale);
  fit_set_options(0, 0, 0, 0, 1, 0, 0, 1, 0, 0);
  fit_set_param_count(o.paramCount);
  o.thinPoints = 0;
  int fitDim = dim;
  if (dim == 3) {
    double zmax = 0;
    for (int i = 0; i < n; ++i) zmax = std::fmax(zmax, std::fabs(points[i][2]));
    if (std::sqrt(planeSse / n) < 0.01 && zmax < 0.1) fitDim = 2;
  }
  auto fail = [&](int code, int sparse) {
    fitdenorm(n, dim, points, g_fit.centroid, g_fit.rotRows, g_fit.scale);
    resetFrame();
    curvfit_release(fitDim, sparse);
    return code;
  };
  std::vector<double> cx(n + 2), cy(n + 2), cz(fitDim == 3 ? n + 2 : 0);
  for (int j = 0; j < n; ++j) {
    cx[j + 1] = points[j][0];
    cy[j + 1] = points[j][1];
    if (fitDim == 3) cz[j + 1] = points[j][2];
  }
  std::vector<int> index(n + 1, 0);
  double* zIn = fitDim == 3 ? cz.data() + 1 : nullptr;
  int m;
  if (mode) {
    m = reducetol(n, fitDim, cx.data() + 1, cy.data() + 1, zIn, value / g_fit.scale, index.data());
  } else {
    double fraction = value, tol = 0;
    m = reducefrac(n, fitDim, &fraction, cx.data() + 1, cy.data() + 1, zIn, &tol, index.data());
  }
  // A fraction of 0 finds no tolerance (-1); like one point kept, that is too few.
  if (m < 2) return fail(-2, 0);
  cx[0] = cx[1];
  cy[0] = cy[1];
  cx[m + 1] = cx[m];
  cy[m + 1] = cy[m];
  if (fitDim == 3) {
    cz[0] = cz[1];
    cz[m + 1] = cz[m];
  }
  const int b = m + 1;
  const int N = b + 1;
  *outCount = static_cast<unsigned short>(N);
  double* knots = static_cast<double*>(std::calloc(2 * (N + 4), sizeof(double)));
  const int varCount = fitDim * N + N - 4;
  g_fit.vars.assign(varCount, 0.0);
  g_fit.trial.assign(varCount, 0.0);
  double* X = g_fit.vars.data();
  double* Y = X + N;
  double* Z = nullptr;
  if (fitDim == 3) {
    Z = X + 2 * N;
  } else if (dim == 3) {
    g_fit.separateZ.assign(N, 0.0);
    Z = g_fit.separateZ.data();
  }
  o.lastIndex = b;
  o.knotVector = knots;
  interp_open(b, fitDim, cx.data(), cy.data(), fitDim == 3 ? cz.data() : nullptr, knots, X, Y,
              fitDim == 3 ? Z : nullptr);
  std::memcpy(knots + N + 4, knots, (N + 4) * sizeof(double));
  for (int i = 4; i < N; ++i) g_fit.vars[fitDim * N + i - 4] = knots[i];
  g_fit.params.assign(n, 0.0);
  o.pointParams = g_fit.params.data();
  assign_params(b, fitDim, knots, points, g_fit.params.data(), index.data());
  g_fit.footBlock.assign(static_cast<size_t>(n) * dim, 0.0);
  g_fit.footRows.resize(n);
  for (int i = 0; i < n; ++i) g_fit.footRows[i] = g_fit.footBlock.data() + static_cast<size_t>(i) * dim;
  double sse = 0, lambda = 0, grad = 0;
  int sparse = 0;
  const int result = curvstage(n, fitDim, points, g_fit.footRows.data(), b, knots, g_fit.params.data(), X,
                               g_fit.trial.data(), &sse, &lambda, &grad, X, Y, fitDim == 3 ? Z : nullptr, 0, &sparse);
  if (result < 0) {
    std::free(knots);
    return fail(result, sparse);
  }
  fitdenorm(n, dim, points, g_fit.centroid, g_fit.rotRows, g_fit.scale);
  const double s = g_fit.scale;
  for (int i = 0; i < N; ++i) {
    if (dim == 3) {
      const double p[3] = {X[i] * s, Y[i] * s, (fitDim == 2 ? 0 : Z[i]) * s};
      double q[3];
      for (int r = 0; r < 3; ++r)
        q[r] = g_fit.rotation[0][r] * p[0] + g_fit.rotation[1][r] * p[1] + g_fit.rotation[2][r] * p[2];
      X[i] = q[0] + g_fit.centroid[0];
      Y[i] = q[1] + g_fit.centroid[1];
      Z[i] = q[2] + g_fit.centroid[2];
    } else {
      X[i] = X[i] * s + g_fit.centroid[0];
      Y[i] = Y[i] * s + g_fit.centroid[1];
    }
  }
  resetFrame();
  *outKnots = knots;
  double** coords = static_cast<double**>(std::malloc(dim * sizeof(double*)));
  const double* src[3] = {X, Y, Z};
  for (int c = 0; c < dim; ++c) {
    coords[c] = static_cast<double*>(std::malloc(N * sizeof(double)));
    std::memcpy(coords[c], src[c], N * sizeof(double));
  }
  *outCoords = coords;
  curvfit_release(fitDim, sparse);
  return 0;
}
