#pragma once

// The minimiser of the nonlinear element fits (cone, cylinder, slot, ellipse): a
// trust-region Levenberg-Marquardt loop over the packed free parameters, its
// evaluation over the element's distance and derivative routines, and the
// module-wide work areas. One element fit at a time.

struct FitElement;

void element_fit_setup(int m, FitElement* element);
void element_fit_release(FitElement* element);

// Returns the iterations done (0 when the start passes the gradient test), or -1
// after more than 100 iterations or a rejected step with the damping above 1e10.
// For cones and cylinders (types 5, 6) with at most 7 free parameters, x and xt hold
// 8 doubles: the sign of the axis z component follows in slot 7.
int element_lm_minimize(int m, int n, int d, const int* freeFlags, double** points, unsigned type, double* x,
                        double* xt, double* sse, double* lambda, double* gradient);
// Request digits: thousands size the foot-point work, hundreds distances (returns
// their sum of squares), tens copy the foot points to the caller, units Jacobian.
double element_fit_evaluate(int m, int n, int d, const int* freeFlags, double** points, unsigned type, double* r,
                            const double* x, double** J, double** foot, int code);
// g = J^T r over the module's Jacobian; 2 |g| / ((|r| + 1) sqrt(M)).
double element_gradient_measure(int M, int n, const double* r, double* g);

// The working 3 x 3 rotation of the element fits (identity when created).
double** element_fit_rotation();
void element_fit_free_rotation();
// Foot points of the last evaluation (m rows of d).
double** element_fit_foot_work();
