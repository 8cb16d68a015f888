#pragma once

// Cubic B-spline curve and surface kernels. A curve has control points 0..n in
// separate coordinate arrays and n + 5 non-decreasing knots u; its parameter range
// is [u[3], u[n+1]] and span k (3 <= k <= n) is [u[k], u[k+1]), carried by control
// points k-3..k. Open curves are expected to have fourfold end knots.
//
// Not reentrant: find_span remembers the last span it found.

// k with u[k] <= t < u[k+1] in [lo, hi): t >= u[hi] gives hi-1, t <= u[lo] gives lo.
int find_span(const double* u, double t, int lo, int hi);

// Point at t. Not periodic: t is clamped to the range (and written back), the ends
// give the first or last control point. Periodic: t is wrapped by whole periods.
void bspline_eval3(int n, const double* x, const double* y, const double* z, const double* u, double* t,
                   double* ox, double* oy, double* oz, int periodic);
void bspline_eval2(int n, const double* x, const double* y, const double* u, double* t, double* ox, double* oy,
                   int periodic);
double bspline_eval1(int n, const double* c, const double* u, double t, int periodic);
// Span forms: X4[0..3] are the values of control points k-3..k; no search, no end handling.
void bspline_eval3_span(int k, const double* X4, const double* Y4, const double* Z4, const double* u, double t,
                        double* ox, double* oy, double* oz);
double bspline_eval1_span(int k, const double* C4, const double* u, double t);

// First derivative dC/dt at t (span of t, no end handling).
void bspline_deriv3(const double* x, const double* y, const double* z, int n, const double* u, double t,
                    double* out);
void bspline_deriv2(const double* x, const double* y, int n, const double* u, double t, double* out);
void bspline_deriv3_span(int k, const double* X4, const double* Y4, const double* Z4, const double* u, double t,
                         double* out);

// |dC/dt|; dimension 3 uses z, any other value two coordinates.
double bspline_speed(int n, int dim, const double* x, const double* y, const double* z, const double* u, double t);
// Arc length between t0 and t1 by a 10-point Gauss-Legendre rule (one span).
double bspline_length_span(int n, int dim, const double* x, const double* y, const double* z, const double* u,
                           double t0, double t1);
// Arc length from t0 to t1 (t0 <= t1), span by span.
double bspline_length(int n, int dim, const double* x, const double* y, const double* z, const double* u,
                      double t0, double t1);
// Parameter at arc length L from u[3], Newton from the start value t; clamped to the range.
double bspline_param_at_length(int n, int dim, const double* x, const double* y, const double* z, const double* u,
                               double L, double t);

// The four non-zero cubic basis functions at t on span k.
void bspline_basis(const double* u, int k, double t, double* N);

// Bicubic surface: nets of (nu+1) rows (u) by (nv+1) columns (v), row-pointer
// matrices; U has nu + 5 knots, V nv + 5. u and v are clamped and written back.
void bspline_surf_eval3(int nu, int nv, double** X, double** Y, double** Z, const double* U, const double* V,
                        double* u, double* v, double* ox, double* oy, double* oz, int flag);
// out[c][0] = dS_c/du, out[c][1] = dS_c/dv for c = x, y, z.
void bspline_surf_deriv3(int nu, int nv, double** X, double** Y, double** Z, const double* U, const double* V,
                         double u, double v, double** out, int flag);
