#include "geometry/numeric/bestfit_workspace.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "geometry/numeric/alloc.h"

BestFitWorkspace& bf_workspace() {
  static BestFitWorkspace ws;
  return ws;
}

void ensure_matrix(int rows, int cols, BfMatrix* store) {
  if (rows < 1) rows = 1;
  if (cols < 1) cols = 1;
  if (rows > store->rows || cols > store->cols || !store->p) {
    release_matrix(store);
    store->p = calloc_Dmatrix(rows, cols);
    store->rows = rows;
    store->cols = cols;
    return;
  }
  // Keep the block and its row stride; clear what was asked for.
  for (int i = 0; i < rows; ++i) std::memset(store->p[i], 0, sizeof(double) * cols);
}

void ensure_dvector(int n, BfDVector* store) {
  if (n < 1) n = 1;
  if (n > store->n || !store->p) {
    free_Dvector(&store->p);
    store->p = calloc_Dvector(n);
    store->n = n;
    return;
  }
  std::memset(store->p, 0, sizeof(double) * n);
}

void ensure_ivector(int n, BfIVector* store) {
  if (n < 1) n = 1;
  if (n > store->n || !store->p) {
    free_Ivector(&store->p);
    store->p = calloc_Ivector(n);
    store->n = n;
    return;
  }
  std::memset(store->p, 0, sizeof(int) * n);
}

void release_matrix(BfMatrix* store) {
  free_Dmatrix(&store->p);
  store->rows = store->cols = 0;
}

namespace {
void releaseVector(BfDVector* v) {
  free_Dvector(&v->p);
  v->n = 0;
}
}  // namespace

void bf_alloc_workspace(int count) {
  BestFitWorkspace& ws = bf_workspace();
  for (BfMatrix* mtx : {&ws.V, &ws.X, &ws.Y, &ws.T, &ws.E, &ws.savedV, &ws.rotated}) ensure_matrix(count, 3, mtx);
  ensure_dvector(count, &ws.w);
  ensure_dvector(count, &ws.r);
  ensure_dvector(6, &ws.centre);
  ensure_ivector(count, &ws.iwork);
  for (BfDVector& v : ws.dwork) ensure_dvector(count, &v);
}

void bf_free_workspace() {
  BestFitWorkspace& ws = bf_workspace();
  for (BfMatrix* mtx : {&ws.V, &ws.X, &ws.Y, &ws.T, &ws.E, &ws.savedV, &ws.rotated}) release_matrix(mtx);
  releaseVector(&ws.w);
  releaseVector(&ws.r);
  releaseVector(&ws.centre);
  free_Ivector(&ws.iwork.p);
  ws.iwork.n = 0;
  for (BfDVector& v : ws.dwork) releaseVector(&v);
}

void normalize_weights(int method, int m, double* w, double* r) {
  BestFitWorkspace& ws = bf_workspace();
  double S = 0;
  for (int j = 0; j < m; ++j) {
    if (method == 2) {
      if (w[j] > S) S = w[j];
    } else {
      S += w[j];
    }
  }
  if (S == 0) S = 1;
  ws.S = S;
  if (S == 1) return;
  const double root = std::sqrt(S);
  for (int j = 0; j < m; ++j) {
    w[j] /= S;
    if (r) r[j] *= root;
  }
}
