#include "geometry/curves/SurfaceFit.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/curves/CurveObjective.h"
#include "geometry/curves/DenseKernels.h"
#include "geometry/curves/FitFrame.h"
#include "geometry/curves/FitOptions.h"
#include "geometry/curves/Interpolation.h"
#include "geometry/curves/LmStep.h"
#include "geometry/curves/SectionFit.h"
#include "geometry/curves/SparseMatrix.h"
#include "geometry/curves/SurfaceInit.h"
#include "geometry/curves/SurfaceRefine.h"
#include "geometry/curves/TrustRegion.h"
#include "geometry/numeric/pointfit.h"

namespace {

struct SurfaceState {
  double** workPoints = nullptr;
  double** surfaceParams = nullptr;
  double** footPoints = nullptr;
  double* uKnots = nullptr;
  double* vKnots = nullptr;
  std::vector<double> net, trialNet;
  std::vector<double*> rows[3];
  double rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double* rotRows[3] = {rotation[0], rotation[1], rotation[2]};
} g_s;

double** heapNet(int rows, int cols, const std::vector<double*>& src) {
  double** out = static_cast<double**>(std::malloc(rows * sizeof(double*)));
  for (int i = 0; i < rows; ++i) {
    out[i] = static_cast<double*>(std::malloc(cols * sizeof(double)));
    std::memcpy(out[i], src[i], cols * sizeof(double));
  }
  return out;
}

}  // namespace

void surffit_release() {
  dm_free(&g_s.workPoints);
  dm_free(&g_s.surfaceParams);
  dm_free(&g_s.footPoints);
  std::free(g_s.uKnots);
  std::free(g_s.vKnots);
  g_s.uKnots = g_s.vKnots = nullptr;
  std::vector<double>().swap(g_s.net);
  std::vector<double>().swap(g_s.trialNet);
  for (auto& r : g_s.rows) std::vector<double*>().swap(r);
  FitOptions& o = fit_options();
  o.surfaceParams = nullptr;
  o.workPoints = nullptr;
  o.uKnots = o.vKnots = nullptr;
  o.pointParams = nullptr;
  surfrefine_release();
  surfrefine_release_eval();
  free_plane_fit_workspace();
  curvobj_release();
  sectfit_release();
  tridiag_release();
  interp_open_release();
  interp_closed_release();
  lmstep_release();
  sparselm_release();
  trmin_release(0);
}

int surffit(unsigned short flags, unsigned short pointCount16, double** points, int mode, double rowParam,
            double columnParam, const double* reference, unsigned short rowCount, const int* rowSizes,
            int* uCountOut, int* vCountOut, double*** xNetOut, double*** yNetOut, double*** zNetOut,
            double** uKnotsOut, double** vKnotsOut) {
  const int pointCount = pointCount16;
  FitOptions& o = fit_options();
  o.optimiseKnots = flags & 1 ? 1 : 0;
  o.regularise = o.regulariseSurface = flags & 2 ? 1 : 0;
  o.keepCorners = flags & 4 ? 1 : 0;
  o.dropCorners = flags & 4 ? 0 : 1;
  o.thinPoints = flags & 8 ? 1 : 0;
  if (reference) fit_set_reference(reference);
  if (pointCount < 2 || rowCount < 2) return -2;
  dm_alloc(&g_s.workPoints, pointCount, 3, 1, 1);
  for (int i = 0; i < pointCount; ++i) std::memcpy(g_s.workPoints[i], points[i], 3 * sizeof(double));
  o.workPoints = g_s.workPoints;
  std::vector<int> sizes(rowSizes, rowSizes + rowCount);
  double centroid[3] = {0, 0, 0}, scale = 0;
  surfnorm(pointCount, g_s.workPoints, centroid, g_s.rotRows, &scale);
  dm_alloc(&g_s.surfaceParams, pointCount, 2, 1, 1);
  int uLast = 0, vLast = 0, maxRow = 0;
  double **x0 = nullptr, **y0 = nullptr, **z0 = nullptr;
  const int kept = surfinit(pointCount, g_s.workPoints, rowCount, mode, rowParam, columnParam, sizes.data(), &uLast,
                            &vLast, &g_s.uKnots, &g_s.vKnots, g_s.surfaceParams, &x0, &y0, &z0, &maxRow, 0);
  if (kept < 0) {
    surffit_release();
    return kept;
  }
  o.uLastIndex = uLast;
  o.vLastIndex = vLast;
  o.uKnots = g_s.uKnots;
  o.vKnots = g_s.vKnots;
  const int U = uLast + 1, V = vLast + 1;
  g_s.net.assign(3 * static_cast<size_t>(U) * V, 0.0);
  g_s.trialNet.assign(3 * static_cast<size_t>(U) * V, 0.0);
  double** initial[3] = {x0, y0, z0};
  for (int c = 0; c < 3; ++c) {
    g_s.rows[c].resize(U);
    for (int i = 0; i < U; ++i) {
      g_s.rows[c][i] = g_s.net.data() + static_cast<size_t>(c) * U * V + static_cast<size_t>(i) * V;
      std::memcpy(g_s.rows[c][i], initial[c][i], V * sizeof(double));
    }
    dm_free(&initial[c]);
  }
  o.paramCount = 2;
  dm_alloc(&g_s.footPoints, kept, 3, 1, 1);
  double sse = 0, lambda = 0, grad = 0;
  surfrefine(kept, 3, g_s.workPoints, g_s.footPoints, uLast, vLast, g_s.uKnots, g_s.vKnots, g_s.surfaceParams,
             g_s.net.data(), g_s.trialNet.data(), g_s.net.data(), g_s.rows[0].data(), g_s.rows[1].data(),
             g_s.rows[2].data(), &sse, &lambda, &grad, 0, 0);
  netdenorm(uLast, vLast, g_s.rows[0].data(), g_s.rows[1].data(), g_s.rows[2].data(), centroid, g_s.rotRows, scale);
  *uCountOut = static_cast<unsigned short>(U);
  *vCountOut = static_cast<unsigned short>(V);
  *xNetOut = heapNet(U, V, g_s.rows[0]);
  *yNetOut = heapNet(U, V, g_s.rows[1]);
  *zNetOut = heapNet(U, V, g_s.rows[2]);
  *uKnotsOut = static_cast<double*>(std::malloc((U + 4) * sizeof(double)));
  *vKnotsOut = static_cast<double*>(std::malloc((V + 4) * sizeof(double)));
  std::memcpy(*uKnotsOut, g_s.uKnots, (U + 4) * sizeof(double));
  std::memcpy(*vKnotsOut, g_s.vKnots, (V + 4) * sizeof(double));
  surffit_release();
  return kept;
}
