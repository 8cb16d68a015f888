#include "geometry/curves/SurfaceInit.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/curves/CurveDistance.h"
#include "geometry/curves/CurveRegularise.h"
#include "geometry/curves/DenseKernels.h"
#include "geometry/curves/FitOptions.h"
#include "geometry/curves/Interpolation.h"
#include "geometry/curves/LmStep.h"
#include "geometry/curves/PointReduction.h"
#include "geometry/curves/SectionFit.h"
#include "geometry/curves/TrustRegion.h"
#include "geometry/numeric/bspline.h"

namespace {

// One fitted curve kept by value.
struct StoredCurve {
  int last = 0;
  std::vector<double> knots, x, y, z;
  double length = 0;
  void take(int n, const double* k, const double* cx, const double* cy, const double* cz) {
    last = n;
    knots.assign(k, k + n + 5);
    x.assign(cx, cx + n + 1);
    y.assign(cy, cy + n + 1);
    if (cz)
      z.assign(cz, cz + n + 1);
    else
      z.assign(n + 1, 0.0);
    length = bspline_length(n, 3, x.data(), y.data(), z.data(), knots.data(), knots[3], knots[n + 1]);
  }
  double start() const { return knots[3]; }
  double domain() const { return knots[last + 1] - knots[3]; }
  void point(double t, double* p) const {
    bspline_eval3(last, x.data(), y.data(), z.data(), knots.data(), &t, &p[0], &p[1], &p[2], 0);
  }
};

// Running average of knot vectors, only of the curves with the most control points.
struct KnotAverage {
  int largest = -1;
  int contributors = 0;
  std::vector<double> sum;
  void add(int n, const std::vector<double>& knots) {
    if (n > largest) {
      largest = n;
      sum.assign(knots.begin(), knots.begin() + n + 5);
      contributors = 1;
    } else if (n == largest) {
      for (int i = 0; i < n + 5; ++i) sum[i] += knots[i];
      ++contributors;
    }
  }
  // Returns the last index after averaging and, with optimiseKnots, removing knots
  // closer than 1e-6 to their predecessor.
  int finish(bool removeClose) {
    if (contributors > 1)
      for (double& k : sum) k /= contributors;
    int last = largest;
    if (removeClose) {
      int removed = 0;
      for (int k = 3; k <= last - removed; ++k) {
        if (sum[k + 1] - sum[k] < 0.000001) {
          sum.erase(sum.begin() + k + 1);
          ++removed;
        }
      }
      last -= removed;
    }
    sum.resize(last + 5);
    return last;
  }
};

struct Grid {
  double** c[3] = {nullptr, nullptr, nullptr};
  Grid(int rows, int cols) {
    for (auto& g : c) dm_alloc(&g, rows, cols, 1, 0);
  }
  ~Grid() {
    for (auto& g : c) dm_free(&g);
  }
};

// Calls the section fit on count rows of points with the given knot buffer.
double fitSection(int count, double** pts, double** foot, int mode, double value, std::vector<double>& knots,
                  std::vector<int>& kept, int closed, int* last, double** x, double** y, double** z) {
  SectFitArgs a;
  a.count = count;
  a.dim = 3;
  a.points = pts;
  a.footPoints = foot;
  a.mode = mode;
  a.value = value;
  a.knots = knots.data();
  a.keptIndex = kept.data();
  double normal[3];
  a.normalOut = normal;
  a.orient = 1;
  a.lastOut = last;
  a.xOut = x;
  a.yOut = y;
  a.zOut = z;
  int result = 0;
  a.resultOut = &result;
  a.closed = closed;
  return sectfit(a);
}

void moveRowsDown(double** points, int from, int to, int count) {
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < 3; ++c) points[to + i][c] = points[from + i][c];
}

}  // namespace

int surfinit(int pointCount, double** points, int rowCount, int mode, double rowParam, double columnParam,
             int* rowSizes, int* uLastOut, int* vLastOut, double** uKnotsOut, double** vKnotsOut, double** params,
             double*** xNet, double*** yNet, double*** zNet, int* maxRowOut, int closed) {
  FitOptions& o = fit_options();
  int maxRow = 0;
  for (int r = 0; r < rowCount; ++r) maxRow = std::max(maxRow, rowSizes[r]);
  *maxRowOut = maxRow;
  if (rowCount < 2) return -2;
  for (int r = 0; r < rowCount; ++r)
    if (rowSizes[r] < 2) return -2;
  o.knotsOnly = 0;
  o.paramCount = 1;
  trmin_preset_curve();
  trmin_set_tolerances(0.005, 0.000001);
  lmstep_preset();
  curvdst_preset(closed);
  curvdst_set_tol(0.00000001);
  curvfit_work_alloc(maxRow, 33, 10);

  const int knotRoom = o.optimiseKnots ? 2 * maxRow + 14 : maxRow + 7;
  std::vector<double> knotBuf(knotRoom + 16, 0.0);
  std::vector<int> intScratch(maxRow + 2, 0);
  Grid footScratch(maxRow + 2, 3);
  std::vector<StoredCurve> rows(rowCount);
  KnotAverage uAverage;
  double* lastZ = nullptr;   // the z array handed out by the last section fit
  auto releaseAll = [&](int code) {
    if (sectfit_release()) std::free(lastZ);
    return code;
  };
  int offset = 0;
  for (int r = 0; r < rowCount; ++r) {
    int size = rowSizes[r];
    if (o.thinPoints) {
      const int thinned = thinturns(size, 3, points + offset);
      if (thinned < size) {
        moveRowsDown(points, offset + size, offset + thinned, pointCount - offset - size);
        pointCount -= size - thinned;
        size = thinned;
      }
    }
    trmin_set_start(0.000001, 0.001);
    int last = 0;
    double *x = nullptr, *y = nullptr, *z = nullptr;
    const double res = fitSection(size, points + offset, footScratch.c[0], mode, rowParam, knotBuf, intScratch,
                                  closed, &last, &x, &y, &z);
    lastZ = z;
    if (res < 0) return releaseAll(static_cast<int>(res));
    rowSizes[r] = size;
    for (int k = 0; k < size; ++k) {
      params[offset + k][0] = o.pointParams[k];
      params[offset + k][1] = r;
    }
    rows[r].take(last, knotBuf.data(), x, y, z);
    uAverage.add(last, rows[r].knots);
    offset += size;
  }
  const int uLast = uAverage.finish(o.optimiseKnots != 0);
  const std::vector<double>& U = uAverage.sum;

  // Phase 2: sample every row at the breakpoints' arc-length fractions of row 0.
  Grid grid(uLast + 1, rowCount + 2);
  for (int m = 1; m <= uLast - 1; ++m) {
    const double f = (U[m + 2] - U[3]) / (U[uLast + 1] - U[3]);
    const StoredCurve& r0 = rows[0];
    const double t0 = r0.start() + f * r0.domain();
    const double a = r0.length > 0 ? bspline_length(r0.last, 3, r0.x.data(), r0.y.data(), r0.z.data(),
                                                    r0.knots.data(), r0.start(), t0) /
                                         r0.length
                                   : f;
    for (int r = 0; r < rowCount; ++r) {
      const StoredCurve& c = rows[r];
      double t = t0;
      if (r > 0)
        t = bspline_param_at_length(c.last, 3, c.x.data(), c.y.data(), c.z.data(), c.knots.data(), a * c.length,
                                    c.start() + f * c.domain());
      double p[3];
      c.point(t, p);
      for (int k = 0; k < 3; ++k) grid.c[k][m][r + 1] = p[k];
    }
  }

  // Phase 3: a curve through every cross section.
  trmin_set_tolerances(0.005, 0.000001);
  curvdst_set_closed(0);
  knotBuf.assign((o.optimiseKnots ? 2 : 1) * (rowCount + 7) + 16, 0.0);
  intScratch.assign(rowCount + 2, 0);
  Grid section(rowCount + 2, 3);
  Grid columnFoot(rowCount + 2, 3);
  std::vector<StoredCurve> columns(uLast + 1);
  std::vector<double> vSum(rowCount, 0.0);
  int counted = 0;
  KnotAverage vAverage;
  for (int m = 1; m <= uLast - 1; ++m) {
    for (int r = 0; r < rowCount; ++r)
      for (int k = 0; k < 3; ++k) section.c[0][r][k] = grid.c[k][m][r + 1];
    int n = rowCount;
    if (o.thinPoints) n = thinturns(n, 3, section.c[0]);
    trmin_set_start(0.0000000001, 0.001);
    int last = 0;
    double *x = nullptr, *y = nullptr, *z = nullptr;
    const double res = fitSection(n, section.c[0], columnFoot.c[0], mode, columnParam, knotBuf, intScratch, 0,
                                  &last, &x, &y, &z);
    lastZ = z;
    if (res < 0) return releaseAll(static_cast<int>(res));
    columns[m].take(last, knotBuf.data(), x, y, z);
    if (n == rowCount) {
      for (int r = 0; r < rowCount; ++r) vSum[r] += o.pointParams[r];
      ++counted;
    }
    vAverage.add(last, columns[m].knots);
  }
  const int vLast = vAverage.finish(o.optimiseKnots != 0);
  const std::vector<double>& V = vAverage.sum;

  // Phase 4: resample the cross sections on the v grid and interpolate the net.
  for (int k = 0; k <= vLast - 2; ++k) {
    const double g = (V[k + 3] - V[3]) / (V[vLast + 1] - V[3]);
    for (int m = 1; m <= uLast - 1; ++m) {
      const StoredCurve& c = columns[m];
      double p[3];
      c.point(c.start() + g * c.domain(), p);
      for (int d = 0; d < 3; ++d) grid.c[d][m][k + 1] = p[d];
    }
  }
  dm_alloc(xNet, uLast + 1, vLast + 1, 1, 0);
  dm_alloc(yNet, uLast + 1, vLast + 1, 1, 0);
  dm_alloc(zNet, uLast + 1, vLast + 1, 1, 0);
  interp_surface(uLast, vLast, grid.c[0], grid.c[1], grid.c[2], U.data(), V.data(), *xNet, *yNet, *zNet, closed);
  offset = 0;
  for (int r = 0; r < rowCount; ++r) {
    double v;
    if (counted == 0)
      v = r * (V[vLast + 1] - V[0]) / (rowCount - 1);
    else
      v = vSum[r] / counted;
    for (int k = 0; k < rowSizes[r]; ++k) params[offset + k][1] = v;
    offset += rowSizes[r];
  }
  *uLastOut = uLast;
  *vLastOut = vLast;
  *uKnotsOut = static_cast<double*>(std::malloc((uLast + 5) * sizeof(double)));
  *vKnotsOut = static_cast<double*>(std::malloc((vLast + 5) * sizeof(double)));
  std::memcpy(*uKnotsOut, U.data(), (uLast + 5) * sizeof(double));
  std::memcpy(*vKnotsOut, V.data(), (vLast + 5) * sizeof(double));
  releaseAll(0);
  return pointCount;
}
