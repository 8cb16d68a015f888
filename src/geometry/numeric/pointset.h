#pragma once

// Frames of point sets, rotation constructions, a deterministic jitter and the
// circle through three points. A point set is a row-pointer matrix with 2 or 3
// columns (dim 3: three coordinates, any other value two). A frame is an origin,
// a rotation M whose rows are the frame axes in outer coordinates, and a scale s:
// outer to frame q = M (p - origin) / s; frame to outer p = M^T (s q) + origin;
// in two dimensions M is not applied.

void add_to_columns(int rows, int cols, const double* v, double** A);
void subtract_from_columns(int rows, int cols, const double* v, double** A);
// Angle (radians) and unit axis of the rotation that turns nrm onto +z; for nrm
// along +z or -z the axis is nrm itself and the angle 0.
double axis_angle_to_z(const double* nrm, double* axis);
void axis_angle_matrix(const double* axis, double angle, double R[3][3]);
void rotate_points2(int rows, double** P, double angle);
void transform_points(int rows, int dim, const double M[3][3], double** P);
void transform_points_t(int rows, int dim, const double M[3][3], double** P);
void mat_vec_inplace(int n, double** M, double* x);
void to_frame_point(int dim, double* p, const double* origin, const double M[3][3], double s);
void to_frame_points(int rows, int dim, double** P, const double* origin, const double M[3][3], double s);
void from_frame_point(int dim, double* p, const double* origin, const double M[3][3], double s);
void from_frame_points(int rows, int dim, double** P, const double* origin, const double M[3][3], double s);
// Reseeds the run time's generator with 1 and adds amplitude * rand() / 32767 to
// every entry, row by row: the same data always get the same jitter.
void add_noise(int rows, double** P, int cols, double amplitude);
// Radius of the circle through P[0], P[1], P[2], its centre and unit normal; -1
// when the points are collinear.
double circle_3points(int dim, double** P, double* centre, double* normal);
// Centres, jitters and (3-D) turns the set into its plane frame; returns its spread.
double normalize_points(int rows, int dim, double** P, double* mean, double* normal, double R[3][3]);
void denormalize_points(int rows, int dim, double** P, const double* mean, const double R[3][3]);
