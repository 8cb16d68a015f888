#include "geometry/numeric/bestfit.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "geometry/numeric/bestfit_workspace.h"
#include "geometry/numeric/minmaxfit.h"
#include "geometry/numeric/vectorfit.h"

namespace {

BestFitItemReader s_reader{};

bool readerReady() { return s_reader.point && s_reader.weight; }

bool skipItem(CBFItem* item) {
  return !item || (s_reader.standsForScan && s_reader.standsForScan(item));
}

void resetRotation(BestFitWorkspace& ws) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ws.R[i][j] = i == j ? 1 : 0;
}

int constraintFromAxisCodes(int a, int b) {
  if (a == 0 && b == 0) return 0;
  if (a == 0 && b == 4) return 2;
  if (a == 7 && b == 0) return 1;
  return 4;
}

// Intake of the used items into rows 0..m-1; returns the sum of |weight|.
double intake(BestFitWorkspace& ws, int count, CBFItem** items, double* q) {
  double sum = 0;
  int j = 0;
  for (int k = 0; k < count; ++k) {
    CBFItem* item = items[k];
    if (skipItem(item)) continue;
    if (s_reader.vector) s_reader.vector(item, ws.is3D, ws.V.p[j]);
    s_reader.point(item, 2, ws.is3D, ws.X.p[j]);
    s_reader.point(item, 3, ws.is3D, ws.Y.p[j]);
    q[j] = s_reader.weight(item);
    sum += std::fabs(q[j]);
    ++j;
  }
  ws.m = j;
  return sum;
}

void applyWeightFloor(BestFitWorkspace& ws, const double* q, double sum) {
  const double eps = 1e-7 * sum / ws.m;
  for (int j = 0; j < ws.m; ++j) {
    double d;
    if (q[j] >= eps) d = q[j];
    else if (std::fabs(q[j]) > eps) d = std::fabs(q[j]);
    else d = eps;
    ws.w.p[j] = d * d;
    ws.r.p[j] = 1 / d;
  }
}

// Chooses the solver by dimension, method and constraint.
int bestfit_solve(BestFitWorkspace& ws) {
  static const double kZeroCentre[6] = {0, 0, 0, 0, 0, 0};
  const double* centre = ws.centreGiven ? ws.centre.p : kZeroCentre;
  if (ws.method == 1) {
    if (ws.is3D) {
      switch (ws.constraint) {
        case 2: return vector_fit_translation(3);
        case 3: return vector_fit_levmq(2);   // R keeps its third row and column, t[2] stays 0
        case 1: return vector_fit_rotation(3, centre);
        default: return vector_fit_levmq(3);
      }
    }
    switch (ws.constraint) {
      case 2: return vector_fit_translation(2);
      case 1: return vector_fit_rotation(2, centre);
      default: return vector_fit_levmq(2);
    }
  }
  if (ws.is3D || ws.method == 0) return fit_closed_form();
  if (!minmax_fit_2d()) return 0;
  double tx = 0, ty = 0, a = 0;
  minmax_parameters(&tx, &ty, &a);
  const double c = std::cos(a), s = std::sin(a);
  ws.R[0][0] = c;
  ws.R[0][1] = -s;
  ws.R[1][0] = s;
  ws.R[1][1] = c;
  ws.t[0] = tx;
  ws.t[1] = ty;
  ws.minmaxAngle = a;
  ws.minmaxX = tx;
  ws.minmaxY = ty;
  return 1;
}

}  // namespace

void bf_set_item_reader(const BestFitItemReader& reader) { s_reader = reader; }

int bestfit_align(int count, CBFItem** items, int is3D, int method, int constraint, const double* centre,
                  double* outTransform, const int* axisCodes, double* outScale) {
  if (count <= 0 || !items || !readerReady()) return 0;
  BestFitWorkspace& ws = bf_workspace();
  if (axisCodes) {
    ws.axisCodes[0] = axisCodes[0];
    ws.axisCodes[1] = axisCodes[1];
    constraint = constraintFromAxisCodes(axisCodes[0], axisCodes[1]);
  }
  ws.constraint = constraint;
  ws.centreGiven = 0;
  ws.is3D = is3D;
  ws.method = method;
  ws.scaleWanted = outScale != nullptr;
  ws.n = count;
  ws.s = 1;
  ws.t[0] = ws.t[1] = ws.t[2] = 0;
  int result = 0;
  try {
    bf_alloc_workspace(count);
    resetRotation(ws);
    double* q = ws.dwork[0].p;
    const double sum = intake(ws, count, items, q);
    if (sum == 0) {
      result = 1;   // nothing to fit: the transform is left unwritten
    } else {
      applyWeightFloor(ws, q, sum);
      normalize_weights(method, ws.m, ws.w.p, ws.r.p);
      if (centre) {
        ws.centreGiven = 1;
        for (int i = 0; i < 6; ++i) ws.centre.p[i] = centre[i];
      }
      result = bestfit_solve(ws);
      if (result && outTransform) {
        for (int i = 0; i < 3; ++i) outTransform[i] = -ws.t[i];
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) outTransform[3 + 3 * i + j] = ws.R[i][j];
      }
    }
    if (outScale) *outScale = ws.s;
  } catch (const std::bad_alloc&) {
    std::fputs("Could not allocate memory!!\n", stdout);
    result = 0;
  }
  bf_free_workspace();
  return result;
}

int bestfit_weights(int count, CBFItem** items, int is3D, int method, double** out, int useTolerances) {
  if (count <= 0 || !items || !readerReady()) return 0;
  BestFitWorkspace& ws = bf_workspace();
  int m = 0;
  try {
    bf_alloc_workspace(count);
    double* Sm = ws.dwork[0].p;
    double* Sn = ws.dwork[1].p;
    double* P = ws.dwork[2].p;
    double* N = ws.dwork[3].p;
    double* Tp = ws.dwork[4].p;
    double* F = ws.dwork[5].p;
    double* w = ws.dwork[6].p;
    int* cls = ws.iwork.p;
    for (int k = 0; k < count; ++k) {
      CBFItem* item = items[k];
      if (skipItem(item)) continue;
      if (is3D) {
        cls[m] = method == 1 ? 1 : 0;
      } else if (method == 1) {
        cls[m] = 5;
      } else {
        cls[m] = (s_reader.inOutBit && s_reader.inOutBit(item)) ? 1 : 2;
      }
      Sm[m] = s_reader.size ? s_reader.size(item, 2) : -1;
      Sn[m] = s_reader.size ? s_reader.size(item, 3) : -1;
      P[m] = s_reader.sizePlusTol ? s_reader.sizePlusTol(item) : 0.005;
      N[m] = s_reader.sizeMinusTol ? s_reader.sizeMinusTol(item) : -0.005;
      Tp[m] = s_reader.positionTol ? s_reader.positionTol(item) : 0;
      F[m] = s_reader.weightFactor ? s_reader.weightFactor(item) : 1;
      ++m;
    }
    for (int j = 0; j < m; ++j) {
      double z = 0;
      if (useTolerances) {
        double b = 0;
        if (is3D) {
          z = P[j] - N[j];
        } else {
          if (cls[j] == 1) b = (P[j] + Sm[j] < Sn[j]) ? P[j] - N[j] : Sn[j] - Sm[j] - N[j];
          else if (cls[j] == 2) b = (Sn[j] < Sm[j] + N[j]) ? P[j] - N[j] : P[j] + Sm[j] - Sn[j];
          if (b < 0) b = 0;
          z = method != 1 ? Tp[j] + b : P[j] - N[j];
        }
      }
      const double f = (z != 0 && useTolerances) ? F[j] / z : F[j];
      w[j] = f * f;
    }
    normalize_weights(method, m, w, nullptr);
    if (out && *out)
      for (int j = 0; j < m; ++j) (*out)[j] = std::sqrt(w[j]);
  } catch (const std::bad_alloc&) {
    std::fputs("could not allocate\n", stdout);
    m = 0;
  }
  bf_free_workspace();
  return m;
}
