#pragma once

// Levenberg-Marquardt minimisation of a sum of squared residuals with a trust
// region, the damped step search levmq over the normal equations (LDL^T), and a
// pivoted-QR variant of the damped step.
//
// Module-wide settings and work areas: not reentrant, one run at a time.

// Objective: (user value, x[n], r[m] out, J[m][n] out, request code) -> SSE.
// Request digits: hundreds = residuals at x (return SSE), units = Jacobian at x.
using LmEvaluate = double (*)(int user, const double* x, double* r, double** J, int code);
// Called before every trial evaluation with the current parameters.
using LmStepHook = void (*)(const double* x);

void lm_set_defaults();
void lm_set_tolerances(double gradientTol, double changeTol);
void lm_get_tolerances(double* gradientTol, double* changeTol);
void lm_set_start(double lambda0, double radius);
void lm_set_max_iterations(int maxIterations);
void lm_set_evaluation(LmEvaluate evaluate);
void lm_set_step_hook(LmStepHook hook);

// Minimises from x (in/out); xt is n doubles of work. Returns 1 when a stopping
// test ended the run, 0 when the iteration limit was reached, -1 at once when the
// limit is 0.
int lm_minimize(int m, int n, int user, double* x, double* xt, double* sse, double* lambda, double* gradient);
// g = J^T r; returns 2 |g| / sqrt(m) / (|r| + 1).
double lm_gradient_measure(int m, int n, double** J, const double* r, double* g);

// One instance of the damped step search with its own work areas and settings.
struct LevmqInstance {
  double beta = 0.75;        // accepted step lengths lie in [beta * radius, radius]
  double lambdaMin = 1e-10;  // damping floor
  bool toSink = false;       // diagnostics to numeric_message instead of stdout
  int order = 0;
  double** JtJ = nullptr;    // lower triangle
  double** W = nullptr;      // lower triangle, damped and factorised
  double* w = nullptr;
};
LevmqInstance& levmq_instance();           // the instance lm_minimize uses
LevmqInstance& levmq_element_instance();   // the instance of the element-fit minimiser
void levmq_set_defaults();                 // beta 0.75, floor 1e-10 for levmq_instance()
void levmq_release(LevmqInstance& inst);

// Solves (J^T J + lambda I) s = g for a step with |s| in [beta radius, radius].
// Returns 1 (in the band, or too long after 30 trials), 0 (damping at the floor and
// the step inside the radius) or -1 (too short after 30 trials). pred receives
// -(g.s + lambda |s|^2).
// The instance's normal matrix J^T J (lower triangle, n x n) for a caller that sums it
// in its own pass over J and then runs levmq without recomputing it.
double** levmq_normal_matrix(LevmqInstance& inst, int n);
int levmq(LevmqInstance& inst, int m, int n, double** J, const double* g, double* s, double radius, double* length,
          double* lambda, double* pred, int recompute);

// In-place L D L^T of a symmetric matrix given by its lower triangle (unit L below
// the diagonal, D on it). Returns 1 on a zero pivot (on any row), else 0.
int ldlt_decomp(int n, double** W);
void ldlt_forward_solve(int n, double** W, double* b);
void ldlt_back_solve(int n, double** W, double* y);
// Factorises W and solves W x = b in place; 1 on a zero pivot (b untouched).
int ldlt_solve(int n, double** W, double* b);

// g = J^T r into a module vector; returns |g| / sqrt(m) / (|r| + 1).
double lsq_gradient_measure(int m, int n, double** J, const double* r);
// Rows 0..m-1 of A and b := J and r when copy is set; rows m..m+n-1 := sqrt(lambda) I and 0.
void build_damped_system(int copy, double** J, int n, int m, double lambda, const double* r, double** A, double* b);
// Damped least-squares step by pivoted QR with |s| in [radius/2, radius]. Returns 1
// in the band, 0 with the damping at its floor and the step inside the radius (then
// *cap := min(*cap, radius) when cap is given). P receives the model's SSE.
int damped_qr_step(int first, int m, int n, double** J, const double* r, double* s, double radius, double* length,
                   double* lambda, double* P, double* cap);
void free_damped_qr_work();
