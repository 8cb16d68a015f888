#pragma once

// Local minimum of a function of one variable on [a, b] (either order) by Brent's
// golden-section and parabolic search. Returns the abscissa; fMin receives its
// value and evaluations the number of calls of f (at most 101: past that a
// message goes to standard error and the best point so far is returned).

double FMIN(double a, double b, double (*f)(double), double tol, double* fMin, int* evaluations);
double FMIN(void* context, double a, double b, double (*f)(double, void*), double tol, double* fMin,
            int* evaluations);
