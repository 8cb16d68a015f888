#pragma once

// Total-least-squares plane and line fits of point sets through the origin of the
// given coordinates (callers centre their points first), the principal axis in
// the plane, and point projections. The fits share one static workspace; not
// reentrant. A failed decomposition is reported as -1.

// Sum of squared distances to the plane through the origin; the unit normal in
// normal[3]. -1 for fewer than two points or a failed decomposition.
double fit_plane_points(int rows, double** P, double* normal);
// Sum of squared distances to the line through the origin along dir[3]; -1 on failure.
double fit_line_points(int rows, double** P, double* dir);
// 1 when rows <= 2; 0 with the three principal directions and both residuals;
// -1 when the decomposition fails.
int fit_frame_points(int rows, double** P, double* dir, double* normal, double* second, double* lineResidual,
                     double* planeResidual);
// Direction angle (radians) of the best line through the origin of rows x 2 points;
// returns its sum of squared distances.
double principal_axis2(int rows, double** P, double* angle);

void plane_fit_workspace(int rows);
void free_plane_fit_workspace();

// plane: point then unit normal. Returns t = (q - point).normal; out = q - t normal
// when flag is set.
double project_to_plane(void*, void*, const double* plane, const double* q, void*, double* out, int flag);
double project_to_plane3(const double* point, const double* normal, const double* q, double* out, int flag);
// line: point then unit direction (dim each). Distance of q; the foot in out when flag is 1.
double point_line_distance(int dim, const double* line, const double* q, double* out, int flag);
double point_line_distance3(void*, int dim, const double* line, const double* q, void*, double* out, int flag);
