#pragma once

// Trust-region Levenberg-Marquardt minimiser of a sum of squared residuals shared by
// the curve, section-curve and surface fits. Residuals come from four callbacks
// chosen by a preset. The minimiser owns its Jacobian (dense or sparse), residuals,
// gradient and step; the caller owns the variables and a trial vector of the same
// length. One minimisation at a time.

struct SparseMatrix;

struct TrSettings {
  int maxIter = 200;
  double ftol = 1e-5;
  double gtol = 1e-4;
  double lambda0 = 1e-10;
  double delta = 0.001;   // trust radius; trmin updates it in place
  double shrink = 0.5;
};

// mode digits: 1000 initialise, 100 residuals at x, 10 accept the new foot-point
// parameters, 1 Jacobian at x. Returns the data sum of squares. J is dense unless
// sparse is set (then Js).
using TrObjective = double (*)(int dataCount, int varCount, int regCount, int dim, double** points,
                               double** footPoints, int ctrlVarCount, double* aux, double* x, double* r,
                               double** J, SparseMatrix* Js, int mode, int sparse);
// Writes the regularisation residuals (and, when it reweights, their Jacobian rows)
// after the data rows; returns the regularisation term.
using TrRegulariser = double (*)(int dataCount, int dim, double** J, const double* x, double* r, double dataSSE,
                                 int first, int unused);
// May replace the trial point by a feasible one, then corrects pred and stepNorm.
using TrStepHook = void (*)(int dataCount, int varCount, int ctrlVarCount, double* xTrial, const double* x,
                            double** J, SparseMatrix* Js, const double* g, const double* s, const double* r,
                            double F, double delta, double* pred, double* stepNorm, int sparse);
using TrGradMeasure = double (*)(int varCount, int ctrlVarCount, const double* g, const double* x);

struct TrCallbacks {
  TrObjective objective = nullptr;
  TrRegulariser regulariser = nullptr;
  TrStepHook stepHook = nullptr;
  TrGradMeasure gradMeasure = nullptr;
};

TrSettings& trmin_settings();
TrCallbacks& trmin_callbacks();
void trmin_preset_curve();
void trmin_preset_surface();   // with the surface callbacks (SurfaceRefine.cpp)
void trmin_preset_plain();
void trmin_preset_fine();
void trmin_set_tolerances(double gtol, double ftol);
void trmin_set_start(double lambda0, double delta);
void trmin_set_callbacks(TrStepHook stepHook, TrGradMeasure gradMeasure, TrRegulariser regulariser,
                         TrObjective objective);

// Iterations used (0 when the start already meets the gradient test) or -1 (failed
// step, vanishing predicted change, or maxIter iterations without a stopping test).
int trmin(int dataCount, int varCount, int regCount, int dim, double** points, double** footPoints,
          int ctrlVarCount, double* aux, double* x, double* xTrial, double* outDataSSE, double* lambda,
          double* outGradMeasure, int sparse);
// g = J^T r; returns 2 G / ((|r| + 1) sqrt(m)) with G the callback's measure of g.
double gradmeas(int m, int varCount, int ctrlVarCount, double** J, SparseMatrix* Js, const double* r,
                const double* x, double* g, int sparse);
int trmin_dimension();
void trmin_release(int sparse);
// Euclidean norm (the second argument is ignored).
double vec_norm(int n, const void* unused, const double* x);
// The plain gradient measure: |g|.
double trmin_plain_grad(int varCount, int ctrlVarCount, const double* g, const double* x);
