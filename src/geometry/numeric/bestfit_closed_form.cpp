// Closed-form weighted point fits of the best-fit engine (method 0).

#include <cmath>

#include "geometry/numeric/bestfit_workspace.h"
#include "geometry/numeric/kernels.h"
#include "geometry/numeric/svd.h"

namespace {

// Weighted rigid (and optionally scaled) fit on the columns cols[0..d-1] of the
// item stores. Writes Rd (d x d), td (d) and the images into T in those columns.
// centre: nominal centre then measured centre, indexed by the plain axis (0..2)
// of cols[j]. Returns 0 when the decomposition fails.
int rigidFitOnColumns(int d, const int* cols, double Rd[3][3], double* td, const double* centre, bool scaleWanted,
                      double* sOut) {
  BestFitWorkspace& ws = bf_workspace();
  const int m = ws.m;
  const double* w = ws.w.p;
  double** X = ws.X.p;
  double** Y = ws.Y.p;
  double** T = ws.T.p;

  double cY[3] = {0, 0, 0}, cX[3] = {0, 0, 0};
  for (int j = 0; j < d; ++j) {
    if (centre) {
      cY[j] = centre[cols[j]];
      cX[j] = centre[3 + cols[j]];
    } else {
      double W = 0, sy = 0, sx = 0, cy = 0, cx = 0, cw = 0;
      // Compensated weighted sums over the used rows.
      for (int k = 0; k < m; ++k) {
        double y = w[k] - cw, tt = W + y;
        cw = (tt - W) - y;
        W = tt;
        y = w[k] * Y[k][cols[j]] - cy;
        tt = sy + y;
        cy = (tt - sy) - y;
        sy = tt;
        y = w[k] * X[k][cols[j]] - cx;
        tt = sx + y;
        cx = (tt - sx) - y;
        sx = tt;
      }
      cY[j] = W != 0 ? sy / W : 0;
      cX[j] = W != 0 ? sx / W : 0;
    }
  }

  double mBlock[9] = {0}, uBlock[9] = {0}, vBlock[9] = {0};
  double* M[3] = {mBlock, mBlock + 3, mBlock + 6};
  double* U[3] = {uBlock, uBlock + 3, uBlock + 6};
  double* Vs[3] = {vBlock, vBlock + 3, vBlock + 6};
  for (int k = 0; k < m; ++k)
    for (int i = 0; i < d; ++i) {
      const double a = X[k][cols[i]] - cX[i];
      for (int j = 0; j < d; ++j) M[i][j] += w[k] * a * (Y[k][cols[j]] - cY[j]);
    }
  double sv[3], e[3], work[3];
  if (SVDM(M, d, d, sv, e, U, Vs, work, 11, 1, nullptr) != 0) return 0;

  const int sgn = det_sign_product(d, U, Vs);
  int c = 0;
  for (int i = 1; i < d; ++i)
    if (sv[i] < sv[c]) c = i;
  for (int i = 0; i < d; ++i) U[i][c] *= sgn;

  for (int i = 0; i < d; ++i)
    for (int j = 0; j < d; ++j) {
      double t = 0;
      for (int l = 0; l < d; ++l) t += U[i][l] * Vs[j][l];
      Rd[i][j] = t;
    }

  // Scale from the rotated centred nominals C against the centred measured A.
  double s = 1;
  if (scaleWanted) {
    double num = 0, den = 0;
    for (int k = 0; k < m; ++k)
      for (int i = 0; i < d; ++i) {
        double ci = 0;
        for (int j = 0; j < d; ++j) ci += Rd[i][j] * (Y[k][cols[j]] - cY[j]);
        num += w[k] * (X[k][cols[i]] - cX[i]) * ci;
        den += w[k] * (Y[k][cols[i]] - cY[i]) * (Y[k][cols[i]] - cY[i]);
      }
    if (num > 0 && den > 0) s = num / den;
  }
  *sOut = s;
  for (int i = 0; i < d; ++i) {
    double rc = 0;
    for (int j = 0; j < d; ++j) rc += Rd[i][j] * cY[j];
    td[i] = cX[i] - s * rc;
  }
  for (int k = 0; k < m; ++k)
    for (int i = 0; i < d; ++i) {
      double ci = 0;
      for (int j = 0; j < d; ++j) ci += Rd[i][j] * (Y[k][cols[j]] - cY[j]);
      T[k][cols[i]] = cX[i] + s * ci;
    }
  return 1;
}

double weightedMeanDifference(int axis) {
  BestFitWorkspace& ws = bf_workspace();
  double W = 0, sx = 0, sy = 0;
  for (int k = 0; k < ws.m; ++k) {
    W += ws.w.p[k];
    sx += ws.w.p[k] * ws.X.p[k][axis];
    sy += ws.w.p[k] * ws.Y.p[k][axis];
  }
  return W != 0 ? sx / W - sy / W : 0;
}

// T = s R Y + t over the first d axes.
void imagesFromMotion(int d) {
  BestFitWorkspace& ws = bf_workspace();
  for (int k = 0; k < ws.m; ++k)
    for (int i = 0; i < d; ++i) {
      double v = 0;
      for (int j = 0; j < d; ++j) v += ws.R[i][j] * ws.Y.p[k][j];
      ws.T.p[k][i] = ws.s * v + ws.t[i];
    }
}

int perAxisFit() {
  BestFitWorkspace& ws = bf_workspace();
  const int a = ws.axisCodes[0];
  const int b = ws.axisCodes[1];
  ws.t[0] = ws.t[1] = ws.t[2] = 0;
  double centre[6] = {0, 0, 0, 0, 0, 0};
  static const bool kFree[8][3] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
  const bool* freeAxes = kFree[(a >= 0 && a < 8) ? a : 7];
  double W = 0;
  for (int k = 0; k < ws.m; ++k) W += ws.w.p[k];
  for (int j = 0; j < 3; ++j) {
    if (!freeAxes[j] || W == 0) continue;
    double sy = 0, sx = 0;
    for (int k = 0; k < ws.m; ++k) {
      sy += ws.w.p[k] * ws.Y.p[k][j];
      sx += ws.w.p[k] * ws.X.p[k][j];
    }
    centre[j] = sy / W;
    centre[3 + j] = sx / W;
    ws.t[j] = centre[3 + j] - centre[j];
  }
  int cols[2];
  switch (b) {
    case 1: cols[0] = 0; cols[1] = 1; break;
    case 2: cols[0] = 1; cols[1] = 2; break;
    case 3: cols[0] = 0; cols[1] = 2; break;
    default:
      imagesFromMotion(3);
      return 1;
  }
  double Rd[3][3], td[3], s = 1;
  if (!rigidFitOnColumns(2, cols, Rd, td, centre, ws.scaleWanted, &s)) return 0;
  ws.s = s;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) ws.R[cols[i]][cols[j]] = Rd[i][j];
    ws.t[cols[i]] = td[i];
  }
  imagesFromMotion(3);
  return 1;
}

}  // namespace

int det_sign_product(int d, double** U, double** V) {
  double p;
  if (d == 2) {
    p = (U[0][0] * U[1][1] - U[1][0] * U[0][1]) * (V[0][0] * V[1][1] - V[1][0] * V[0][1]);
  } else {
    auto det3 = [](double** A) {
      return A[0][0] * A[1][1] * A[2][2] + A[0][1] * A[1][2] * A[2][0] + A[0][2] * A[1][0] * A[2][1] -
             A[0][2] * A[1][1] * A[2][0] - A[0][0] * A[1][2] * A[2][1] - A[0][1] * A[1][0] * A[2][2];
    };
    p = det3(U) * det3(V);
  }
  return p > 0 ? 1 : (p < 0 ? -1 : 0);
}

int weighted_rigid_fit(int d, double R[3][3], const double* centre, bool scaleWanted) {
  BestFitWorkspace& ws = bf_workspace();
  static const int kCols[3] = {0, 1, 2};
  double Rd[3][3], td[3], s = 1;
  if (!rigidFitOnColumns(d, kCols, Rd, td, centre, scaleWanted, &s)) return 0;
  for (int i = 0; i < d; ++i) {
    for (int j = 0; j < d; ++j) R[i][j] = Rd[i][j];
    ws.t[i] = td[i];
  }
  ws.s = s;
  return 1;
}

int fit_closed_form() {
  BestFitWorkspace& ws = bf_workspace();
  const int d0 = ws.is3D ? 3 : 2;
  static const double kZero[6] = {0, 0, 0, 0, 0, 0};
  switch (ws.constraint) {
    case 0:
      return weighted_rigid_fit(d0, ws.R, ws.centreGiven ? ws.centre.p : nullptr, ws.scaleWanted);
    case 1:
      return weighted_rigid_fit(d0, ws.R, ws.centreGiven ? ws.centre.p : kZero, ws.scaleWanted);
    case 2:
      for (int i = 0; i < 3; ++i) ws.t[i] = weightedMeanDifference(i);
      if (!ws.is3D) ws.t[2] = 0;
      ws.s = 1;
      for (int k = 0; k < ws.m; ++k)
        for (int i = 0; i < 3; ++i) ws.T.p[k][i] = ws.Y.p[k][i] + ws.t[i];
      return 1;
    case 3: {
      if (!weighted_rigid_fit(2, ws.R, nullptr, ws.scaleWanted)) return 0;
      ws.t[2] = weightedMeanDifference(2);
      for (int k = 0; k < ws.m; ++k) ws.T.p[k][2] = ws.Y.p[k][2] + ws.t[2];
      return 1;
    }
    case 4:
      return perAxisFit();
    default:
      return 1;
  }
}
