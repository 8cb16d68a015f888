#pragma once

// The engine's one process-wide workspace, shared by its solvers. Not reentrant.

struct BfMatrix {
  int rows = 0, cols = 0;
  double** p = nullptr;
};

struct BfDVector {
  int n = 0;
  double* p = nullptr;
};

struct BfIVector {
  int n = 0;
  int* p = nullptr;
};

struct BestFitWorkspace {
  int n = 0;            // items handed to the entry: rows of every item store
  int m = 0;            // used items, rows 0..m-1
  int is3D = 1;
  int method = 0;
  int constraint = 0;
  int axisCodes[2] = {0, 0};   // translation code, rotation code
  bool scaleWanted = false;
  int centreGiven = 0;
  BfDVector centre;     // 6 doubles: nominal centre, measured centre
  BfMatrix V, X, Y, T, E, savedV, rotated;
  BfDVector w, r;       // normalised weights and r = 1/sqrt(w)
  double S = 1;         // the weight normaliser
  double R[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double t[3] = {0, 0, 0};
  double s = 1;
  double minmaxAngle = 0, minmaxX = 0, minmaxY = 0, extent = 0;
  BfIVector iwork;
  BfDVector dwork[8];
};

BestFitWorkspace& bf_workspace();

// Stores keep their block when large enough and clear the requested extent;
// a larger request takes a new zeroed block. They throw std::bad_alloc.
void ensure_matrix(int rows, int cols, BfMatrix* store);
void ensure_dvector(int n, BfDVector* store);
void ensure_ivector(int n, BfIVector* store);
void release_matrix(BfMatrix* store);

void bf_alloc_workspace(int count);
void bf_free_workspace();

// Divides the used weights by their sum (their maximum for method 2) unless it is
// 0 or 1; r follows so that r = 1/sqrt(w) holds. Stores the divisor in S.
void normalize_weights(int method, int m, double* w, double* r);

// Closed-form solvers of method 0.
int weighted_rigid_fit(int d, double R[3][3], const double* centre, bool scaleWanted);
int det_sign_product(int d, double** U, double** V);
int fit_closed_form();
