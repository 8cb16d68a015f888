#pragma once

// Bicubic B-spline surfaces in two coordinates and as a scalar, point and
// derivative at given spans, and the span kernels in two coordinates and as a
// scalar (bspline.h holds the three-coordinate forms and the layout).

// Point and the partial derivatives at (u, v) on the spans ku, kv: du[c] = dS_c/du,
// dv[c] = dS_c/dv, point[c] for c = x, y, z.
void bspline_surf_point_derivs(const double* U, const double* V, double** X, double** Y, double** Z, double u,
                               double v, int ku, int kv, double* du, double* dv, double* point);
void bspline_surf_eval2(int nu, int nv, double** X, double** Y, const double* U, const double* V, double* u,
                        double* v, double* ox, double* oy, int flag);
// out[c][0] = dS_c/du, out[c][1] = dS_c/dv.
void bspline_surf_deriv2(int nu, int nv, double** X, double** Y, const double* U, const double* V, double u,
                         double v, double** out, int flag);
double bspline_surf_eval1(int nu, int nv, double** C, const double* U, const double* V, double* u, double* v,
                          int flag);
void bspline_surf_deriv1(int nu, int nv, double** C, const double* U, const double* V, double u, double v,
                         double* out, int flag);

void bspline_eval2_span(int k, const double* X4, const double* Y4, const double* u, double t, double* ox,
                        double* oy);
void bspline_deriv2_span(int k, const double* X4, const double* Y4, const double* u, double t, double* out);
double bspline_deriv1_span(int k, const double* C4, const double* u, double t);
