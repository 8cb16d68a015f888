#pragma once

// The curve fits' regulariser (differences of consecutive control values with an
// adaptive weight), the step hook that keeps the interior knots ordered inside the
// parameter range, and the gradient measure with the knot part projected onto that
// range.

struct SparseMatrix;

double curvreg(int offset, int dim, double** J, const double* x, double* r, double dataSSE, int first, int unused);
void curvproj(int dataCount, int varCount, int ctrlVarCount, double* xTrial, const double* x, double** J,
              SparseMatrix* Js, const double* g, const double* s, const double* r, double F, double delta,
              double* pred, double* stepNorm, int sparse);
double curvgrad(int varCount, int ctrlVarCount, const double* g, const double* x);

void curvfit_work_alloc(int dataCount, int varCount, int lastIndex);
void curvfit_work_free();

// Leading values <= lo become lo, trailing values >= hi become hi, and every descent
// between them is pooled forward with the following values below the group's mean.
void monotone_clamp(int n, double* v, double lo, double hi);
