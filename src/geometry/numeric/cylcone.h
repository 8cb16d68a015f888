#pragma once

// Cylinder and cone model of the nonlinear element fits. Parameters: axis point
// x, y, z; axis components ax, ay; p5 (cylinder: radius; cone: offset, so that the
// apex lies at P0 - (p5 / sin theta) a); p6 (cone: half-angle in radians); sign of
// the axis z component. The unit axis is (ax, ay, s sqrt(1 - min(1, ax^2 + ay^2))).
// Points are fitted in cyclically permuted coordinates in which the axis z
// component is the largest.

struct FitElement;

double cylinder_distance(int dim, const double* params, const double* point, double* foot, int flag);
double cone_distance(int dim, const double* params, const double* point, double* foot, int flag);
// Partial derivatives of the distance with respect to the eight parameters. The
// radial distance itself (1e-8 when not positive) stands in their denominators: with
// the radius in its place the rows are right only on the surface.
void cylinder_derivatives(int dim, const double* point, const double* params, double* row);
void cone_derivatives(int dim, const double* point, const double* params, double* row);

// The unit axis and the cone's trigonometry of one parameter vector, taken once for a
// pass over the points.
struct CylConeFrame {
  double p0[3], a[3];
  double p5 = 0, c = 1, s = 0, tanTheta = 0;
  double axz = 0, ayz = 0;   // -d az / d ax and -d az / d ay (0 for a level axis)
  bool cone = false;
};
CylConeFrame cylcone_frame(int type, const double* params);
// Signed distance of a point to the element of the frame, its foot point when foot is
// given and the row of derivatives when row is given: the values of the routines above.
double cylcone_distance_row(const CylConeFrame& frame, const double* point, double* foot, double* row);

// 1 with start values in the element, the points (and the foot matrix, a copy)
// permuted; 0 when the points determine no circle across the axis (all on one line,
// or all one point). The start comes from the whole point set: the axis by kind, then
// centre, radius and half-angle from the algebraic fit across it. kind: 0 the
// direction whose algebraic fit leaves the least residual, 1 and 2 the smallest and
// largest principal axis, 3 the given axis, others the middle principal axis.
int cone_cylinder_start(int n, FitElement* element, double** points, double** foot, const double* givenAxis,
                        int kind);

int choose_axis_permutation(const double* axis);   // 0 x dominant, 1 y dominant, 2 identity
void reset_axis_permutation(int permutation);
int axis_permutation();
void permute_vector(double* v);
void unpermute_vector(double* v);
void permute_points(int n, double** points);
void unpermute_points(int n, double** points);
// Axis point and unit axis back in the caller's frame: un-permute, turn by R^T and
// add the centring point.
void axis_and_point_in_frame(const double* params, double* axisPoint, double* axis, const double* centre,
                             double** rotation);
void unit_axis(const double* params, double* a);
