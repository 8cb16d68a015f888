#pragma once

// The dense trust-region Levenberg-Marquardt step: lambda >= 0 and s with
// (J^T J + lambda I) s = g and |s| in [sigma delta, delta], or lambda at its floor
// with s inside the region. The minimiser subtracts s from its variables.

struct LmSettings {
  double lambdaMin = 1e-10;
  double sigma = 0.75;
};

LmSettings& lmstep_settings();
void lmstep_preset();        // 1e-10, 0.75: curve fit stage and section fits
void lmstep_preset_loose();  // 1e-10, 0.5: surface fit
void lmstep_preset_tight();  // 1e-12, 0.75

// 0: lambda at its floor and the step inside; 1: step length in the band; -2: zero
// pivot or 30 passes without settling. pred = -sum s_i (lambda s_i + g_i).
// newJacobian forms J^T J again; otherwise the last one is reused.
int lmstep(int m, int n, double** J, const double* g, double* s, const double* unusedScale, double delta,
           double* stepNorm, double* lambda, double* pred, int newJacobian, int firstIteration);
void lmstep_release();
